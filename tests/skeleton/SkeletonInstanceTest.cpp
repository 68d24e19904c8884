/*
 * Checks how a skeleton instance plays animations on numbered tracks and turns the resulting pose
 * into a mesh. Each test builds its own figure from the shared test data, sets or queues
 * animations, advances time, and then reads track state, slots or mesh vertices. Posing and mesh
 * building are separate steps: after a change the owner either calls RebuildMesh or calls
 * RequestMesh, which puts the build off until the mesh is read or something it shows is about to
 * change. The last test swaps the data under a live instance and sorts what survives from what is
 * reset.
 */
#include "platform/skeleton/SkeletonInstance.h"

#include "tests/skeleton/TestSkeletons.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace skeleton {
namespace {

constexpr float kInstanceEps = 1e-4f;

// Walk loops every 2 s, so after 3 s it is still current and yet counts as complete: one finished
// pass is enough. A track that was never used reads as an empty name and as not complete.
TEST(SkeletonInstance, AnEmptyTrackReadsAsNothingPlaying) {
    SkeletonInstance figure(testing::Figure());
    figure.SetAnimation(0, "Walk", true);
    figure.Advance(3);
    EXPECT_EQ(figure.CurrentName(0), "Walk");
    EXPECT_TRUE(figure.IsComplete(0));
    EXPECT_EQ(figure.CurrentName(1), "");
    EXPECT_FALSE(figure.IsComplete(1));
}

TEST(SkeletonInstance, ResettingAnEmptyTrackChangesNothing) {
    SkeletonInstance figure(testing::Figure());
    int notices = 0;
    figure.state().AddEntryListener([&](const TrackEntry&, EntryNotice) { ++notices; });
    const TrackEntry* walk = figure.SetAnimation(0, "Walk", true);
    figure.Advance(0.5f);
    // Drops any notices from starting and advancing Walk, so the count below covers ResetTrack
    // alone.
    notices = 0;
    figure.ResetTrack(1);
    EXPECT_EQ(notices, 0);
    EXPECT_EQ(figure.state().current(0), walk);
    EXPECT_FLOAT_EQ(walk->trackTime(), 0.5f);
    EXPECT_EQ(figure.state().current(1), nullptr);
}

TEST(SkeletonInstance, ResettingATrackRewindsItsEntryThenRemovesIt) {
    SkeletonInstance figure(testing::Figure());
    // No track time in this test is negative, so -1 left here would mean that the End notice never
    // came.
    float timeAtEnd = -1;
    figure.state().AddEntryListener([&](const TrackEntry& entry, EntryNotice notice) {
        if (notice == EntryNotice::End) {
            timeAtEnd = entry.trackTime();
        }
    });
    figure.SetAnimation(0, "Walk", true);
    figure.SetAnimation(1, "Shoot", false);
    figure.Advance(0.5f);
    EXPECT_EQ(figure.skeleton().FindSlot("arm")->attachment->name, "fist");
    figure.ResetTrack(1);
    // The entry had played 0.5 s, so reading 0 inside the End notice shows that the rewind comes
    // before the removal.
    EXPECT_FLOAT_EQ(timeAtEnd, 0);
    EXPECT_EQ(figure.CurrentName(1), "");
    EXPECT_EQ(figure.CurrentName(0), "Walk");
    // Advancing by 0 moves no time but poses the skeleton again from the tracks that remain, which
    // brings the setup attachment back.
    figure.Advance(0);
    EXPECT_EQ(figure.skeleton().FindSlot("arm")->attachment->name, "hand");  // track 0 shows alone
}

// Shoot starts while the scale is 2, and the scale returns to 1 before any time passes. Both
// tracks then move 0.25 s; a scale captured when the entry started would put track 1 at 0.5.
TEST(SkeletonInstance, TheLastTimeScaleSetGovernsEveryTrack) {
    SkeletonInstance figure(testing::Figure());
    figure.SetAnimation(0, "Walk", true);
    figure.SetTimeScale(2);
    figure.SetAnimation(1, "Shoot", false);
    figure.SetTimeScale(1);
    figure.Advance(0.25f);
    EXPECT_FLOAT_EQ(figure.timeScale(), 1);
    EXPECT_FLOAT_EQ(figure.state().current(0)->trackTime(), 0.25f);
    EXPECT_FLOAT_EQ(figure.state().current(1)->trackTime(), 0.25f);
}

struct ProgressCase {
    float played;
    float maxPercent;
    int expected;
};

TEST(SkeletonInstance, ProgressOfTrackZeroIsTruncatedAndRestartsEachPass) {
    const ProgressCase cases[] = {
        {1.0f, 100, 50}, {1.99f, 100, 99}, {2.5f, 100, 25}, {0.5f, 10, 2}, {0, 100, 0},
    };
    for (const ProgressCase& c : cases) {
        SCOPED_TRACE(c.played);
        SkeletonInstance figure(testing::Figure());
        figure.SetAnimation(0, "Walk", true);  // 2 s, looping
        figure.Advance(c.played);
        EXPECT_EQ(figure.Progress(c.maxPercent), c.expected);
    }
    SkeletonInstance idle(testing::Figure());
    EXPECT_EQ(idle.Progress(100), 0);  // nothing on track 0
}

// Shoot lasts 0.5 s. At 0.25 s it still holds the track and Fade waits; at 0.75 s it has run out
// and Fade has taken over. Walk on track 0 is not disturbed by the queue on track 1.
TEST(SkeletonInstance, QueuedAnimationFollowsTheCurrentOne) {
    SkeletonInstance figure(testing::Figure());
    figure.SetAnimation(0, "Walk", true);
    figure.AddAnimation(1, "Shoot", false);  // track 1 is empty: starts at once
    EXPECT_EQ(figure.CurrentName(1), "Shoot");
    figure.AddAnimation(1, "Fade", false);
    figure.Advance(0.25f);
    EXPECT_EQ(figure.CurrentName(1), "Shoot");
    figure.Advance(0.5f);
    EXPECT_EQ(figure.CurrentName(1), "Fade");
    EXPECT_EQ(figure.CurrentName(0), "Walk");
}

TEST(SkeletonInstance, FlipTintAndSkinShowInTheNextMesh) {
    SkeletonInstance figure(testing::Figure());
    // Vertices 0 to 5 are the torso's two triangles, so 6 is the first corner of the hand. Both
    // values are copied before the changes because the rebuild below alters the mesh. A new
    // instance already has a mesh to read.
    const float handX = figure.mesh().vertices()[6].x;
    const Color armColour = figure.mesh().vertices()[6].color;

    figure.SetFlipX(true);
    figure.SetColor({1, 0.2f, 0.2f, 1});
    EXPECT_TRUE(figure.flipX());
    EXPECT_EQ(figure.color(), (Color{1, 0.2f, 0.2f, 1}));
    ASSERT_TRUE(figure.SetSkin("armored"));
    EXPECT_EQ(figure.skinName(), "armored");
    figure.Advance(0);
    figure.RebuildMesh();

    const auto v = figure.mesh().vertices();
    // The armored skin has nothing for the arm, so the default hand still fills vertex 6 and can
    // be compared with its earlier values. Its green goes from 0.5 × 0.5 = 0.25 to 0.05 under the
    // tint.
    EXPECT_NEAR(v[6].x, -handX, kInstanceEps);
    EXPECT_NEAR(v[6].color.g, armColour.g * 0.2f, kInstanceEps);
    EXPECT_EQ(figure.mesh().pieces()[0].sprite, "armor");
    EXPECT_NEAR(v[0].color.r, 0, kInstanceEps);  // white slot × tint × the armour's blue
    EXPECT_NEAR(v[0].color.b, 0.2f, kInstanceEps);

    // An unknown skin is refused with false and the current one stays.
    EXPECT_FALSE(figure.SetSkin("gold"));
    EXPECT_EQ(figure.skinName(), "armored");
}

// A bare Skeleton keeps its old attachments after SetSkin until its slots are set again. The
// instance must do that step itself, or the rebuild here would still draw the old torso.
TEST(SkeletonInstance, SkinSwitchShowsWithoutAnAdvance) {
    SkeletonInstance figure(testing::Figure());
    ASSERT_TRUE(figure.SetSkin("armored"));
    figure.RebuildMesh();
    EXPECT_EQ(figure.mesh().pieces()[0].sprite, "armor");
}

TEST(SkeletonInstance, TheMeshChangesOnlyWhenTheOwnerRebuildsIt) {
    SkeletonInstance figure(testing::Figure());
    figure.SetAnimation(0, "Walk", true);
    const float before = figure.mesh().bounds().minX;
    figure.Advance(1);  // body turned by 90 degrees: the arm now reaches to the left
    EXPECT_FLOAT_EQ(figure.mesh().bounds().minX, before);
    figure.RebuildMesh();
    // At 1 s the arm starts at (0, 15) and points left with length 4, so the hand reaches x = -4,
    // beyond the torso's edge at -1.
    EXPECT_NEAR(figure.mesh().bounds().minX, -4, kInstanceEps);
}

TEST(SkeletonInstance, ARequestedMeshIsTheSkeletonAsItStoodAtTheRequest) {
    // The same figure rebuilt at once, for comparison.
    auto positions = [](const SkeletonMesh& mesh) {
        std::vector<std::pair<float, float>> out;
        for (const auto& v : mesh.vertices()) out.emplace_back(v.x, v.y);
        return out;
    };
    SkeletonInstance eager(testing::Figure()), lazy(testing::Figure());
    for (SkeletonInstance* f : {&eager, &lazy}) {
        f->SetAnimation(0, "Walk", true);
        f->Advance(0.5f);
    }
    eager.RebuildMesh();
    const auto atRequest = positions(eager.mesh());
    // Counts are compared with this baseline, since building the instance may already have added
    // to the counter.
    const std::uint64_t builds = lazy.meshBuilds();
    lazy.RequestMesh();
    EXPECT_EQ(lazy.meshBuilds(), builds) << "nothing built until somebody reads it";
    // Setting a value that is already in place must not count as a change, or it would force the
    // owed build for nothing.
    lazy.SetFlipX(false);  // no change
    lazy.SetColor(lazy.color());
    EXPECT_EQ(lazy.meshBuilds(), builds) << "settings that change nothing build nothing";

    // Each change to what the mesh shows builds the requested mesh first.
    struct Change {
        const char* what;
        void (*apply)(SkeletonInstance&);
    };
    const Change changes[] = {
        {"advanced", [](SkeletonInstance& f) { f.Advance(0.5f); }},
        {"flipped", [](SkeletonInstance& f) { f.SetFlipX(true); }},
        {"tinted", [](SkeletonInstance& f) { f.SetColor({1, 0, 0, 1}); }},
        {"reskinned", [](SkeletonInstance& f) { f.SetSkin("armored"); }},
    };
    for (const Change& c : changes) {
        SkeletonInstance f(testing::Figure());
        f.SetAnimation(0, "Walk", true);
        f.Advance(0.5f);
        f.RequestMesh();
        c.apply(f);
        // The mesh read after the change must still show Walk at 0.5 s, unflipped and in the
        // default skin. That holds only if each setter builds the owed mesh before it touches the
        // skeleton.
        EXPECT_EQ(positions(f.mesh()), atRequest) << c.what << " after the request";
        EXPECT_EQ(f.mesh().pieces()[0].sprite, eager.mesh().pieces()[0].sprite) << c.what;
    }

    // An owner that requests again before anything is drawn skips the mesh owed from before.
    lazy.SkipRequestedMesh();
    lazy.Advance(0.5f);
    EXPECT_EQ(lazy.meshBuilds(), builds) << "skipped";
    eager.Advance(0.5f);
    eager.RebuildMesh();
    lazy.RequestMesh();
    EXPECT_EQ(positions(lazy.mesh()), positions(eager.mesh())) << "the new pose";
    // The first read of mesh() did the one build; the second read below finds it done and must not
    // add another.
    EXPECT_EQ(lazy.meshBuilds(), builds + 1);
    EXPECT_EQ(positions(lazy.mesh()), positions(eager.mesh()));
    EXPECT_EQ(lazy.meshBuilds(), builds + 1) << "built once, read twice";
}

// Reinit drops the tracks, the flip and the skin, while the time scale and the listeners on the
// state carry over. The new data has Walk under the name Crawl and lacks the armored skin, so
// leftovers of the old data would show.
TEST(SkeletonInstance, ReinitRebuildsFromOtherDataAndKeepsListeners) {
    nlohmann::json other = testing::FigureJson();
    other["animations"]["Crawl"] = other["animations"]["Walk"];
    other["animations"].erase("Walk");
    other["skins"].erase("armored");
    const auto crawler = std::make_shared<const SkeletonData>(SkeletonDataLoader::FromJson(other, "crawler.json"));

    SkeletonInstance figure(testing::Figure());
    int steps = 0;
    figure.state().AddEventListener([&](const TrackEntry&, const Event& e) { steps += e.name == "Step"; });
    figure.SetAnimation(0, "Walk", true);
    figure.SetFlipX(true);
    figure.SetSkin("armored");
    figure.SetTimeScale(2);
    figure.Reinit(crawler);

    EXPECT_EQ(&figure.data(), crawler.get());
    EXPECT_EQ(figure.CurrentName(0), "");
    EXPECT_FALSE(figure.flipX());
    EXPECT_EQ(figure.skinName(), "default");
    EXPECT_FLOAT_EQ(figure.timeScale(), 2);
    EXPECT_FALSE(figure.mesh().vertices().empty());
    // Walk no longer exists in the new data, and asking for an unknown animation gives null.
    EXPECT_EQ(figure.SetAnimation(0, "Walk", true), nullptr);
    ASSERT_NE(figure.SetAnimation(0, "Crawl", true), nullptr);
    figure.Advance(0.5f);  // 1 s of animation at double speed
    // One second of Crawl passes the Step event at 0.5 but not the one at 1.5. The listener was
    // added before Reinit, so a count of 1 shows that it is still attached.
    EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace skeleton
