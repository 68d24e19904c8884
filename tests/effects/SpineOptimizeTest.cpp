/*
 * Runs the component that advances many skeletons in batches inside a small test world, and judges
 * it from outside, by which track times change from one frame to the next. A shared struct builds
 * the world, the optimiser and a number of registered walkers; the tests then run frames and
 * compare samples. A helper waits for a cycle to begin and records on which frame each skeleton
 * moved. The fifty-skeleton tests first run 200 frames, so that interval and batch count have
 * settled before a cycle is watched.
 */
#include "tests/effects/EffectsWorld.h"

#include "effects/SpineOptimize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

using holdout::SpineOptimize;

// The pointers lead to objects made in fx.world and do not follow their fate: a test that destroys
// a walker must also erase its entry before it calls Times() again.
struct Optimised {
    explicit Optimised(int figures, float frameSeconds = 1.0f / 60) : fx(frameSeconds) {
        optimiser = &fx.world->CreateObject("SpineOptimizerObj").AddComponent<SpineOptimize>();
        for (int i = 0; i < figures; ++i) {
            engine::GameObject& o = fx.Walker("Z" + std::to_string(i));
            EXPECT_TRUE(optimiser->Call("AddSpineObject", &o));
            walkers.push_back(&o);
        }
    }
    std::vector<float> Times() const {
        std::vector<float> t;
        for (engine::GameObject* o : walkers) t.push_back(effectstest::EffectsWorld::TrackTime(*o));
        return t;
    }

    effectstest::EffectsWorld fx;
    SpineOptimize* optimiser = nullptr;
    std::vector<engine::GameObject*> walkers;
};

TEST(SpineOptimize, TakesOverTheSkeletonsAndKeepsThemInStepWithTheClock) {
    Optimised o(5);
    for (engine::GameObject* w : o.walkers) {
        EXPECT_TRUE(w->GetComponent<skeleton::SkeletonAnimation>()->manualUpdate) << "no longer advances itself";
    }
    o.fx.Frames(120);
    // Few skeletons at 60 frames a second: one batch, every tick (1/30 s).
    EXPECT_EQ(o.optimiser->FramesBetween, 1);
    EXPECT_NEAR(o.optimiser->timeBetweenFrames, 1.0f / 30, 1e-6f);
    int ticks = 0;
    for (int frame = 0; frame < 30; ++frame) {
        const auto before = o.Times();
        o.fx.Frames(1);
        const auto after = o.Times();
        const bool moved = after[0] != before[0];
        ticks += moved;
        for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(after[i] != before[i], moved) << "all together";
    }
    // Thirty frames of 1/60 s make half a second, which holds 15 ticks of 1/30 s; the lower bound
    // leaves room for ticks that come a frame late.
    EXPECT_GE(ticks, 12);
    EXPECT_LE(ticks, 15);
    const float clock = static_cast<float>(o.fx.world->clock().time());
    for (float t : o.Times()) EXPECT_NEAR(t, clock, 1.0f / 30 + 1e-4f) << "behind the clock by at most a tick";
}

/// Runs frames until a cycle starts (the first skeleton moves) and through its `frames` frames; gives for every
/// skeleton the frame of the cycle in which it moved (-1: not at all, -2: more than once) and how far.
struct Cycle {
    std::vector<int> frameOf;
    std::vector<float> moved;
};
Cycle WatchCycle(Optimised& o, int frames) {
    const std::size_t n = o.walkers.size();
    Cycle c{std::vector<int>(n, -1), std::vector<float>(n, 0)};
    auto last = o.Times();
    // Forty frames are over three cycles of 0.2 s at 58 frames a second, so a missing start ends
    // the wait instead of hanging the test. On a break, last still holds the times from before the
    // first move.
    for (int guard = 0; guard < 40; ++guard) {
        o.fx.Frames(1);
        const auto now = o.Times();
        if (now[0] != last[0]) break;
        last = now;
    }
    for (int frame = 0; frame < frames; ++frame) {
        // The frame that ended the wait already is frame 0, so it is compared without running
        // another.
        if (frame > 0) o.fx.Frames(1);
        const auto now = o.Times();
        for (std::size_t i = 0; i < n; ++i) {
            if (now[i] == last[i]) continue;
            // A second move turns the recorded frame into -2, and -2 stays, so a value of 0 or
            // more means exactly one frame with a move.
            c.frameOf[i] = c.frameOf[i] == -1 ? frame : -2;
            c.moved[i] += now[i] - last[i];
        }
        last = now;
    }
    return c;
}

TEST(SpineOptimize, FiftySkeletonsAreAdvancedInNineBatchesEveryFifthOfASecond) {
    Optimised o(50, 1.0f / 58);
    o.fx.Frames(200);  // the frame time smoothing settles
    EXPECT_NEAR(o.optimiser->timeBetweenFrames, 0.2f, 1e-6f);
    EXPECT_EQ(o.optimiser->FramesBetween, 10);
    EXPECT_EQ(o.optimiser->FramesCalcInterval, 8);
    const Cycle c = WatchCycle(o, 11);  // 9 batches, the closing frame, and one more before the next tick
    for (std::size_t i = 0; i < 50; ++i) {
        // Skeletons 0 to 5 give 0, 6 to 11 give 1, and the last two, 48 and 49, give 8, the ninth
        // batch.
        EXPECT_EQ(c.frameOf[i], static_cast<int>(i) / 6) << "skeleton " << i << ": batches of 6 on successive frames";
        EXPECT_NEAR(c.moved[i], 0.2f, 0.02f) << "skeleton " << i;
    }
}

TEST(SpineOptimize, ADestroyedSkeletonIsDroppedAndNoOtherMissesItsTurn) {
    Optimised o(50, 1.0f / 58);
    o.fx.Frames(200);
    o.fx.world->Destroy(o.walkers[3]);
    o.fx.world->Destroy(o.walkers[7]);
    o.fx.Frames(1);
    // The higher index goes first; erasing 3 before 7 would shift the second destroyed walker to
    // index 6 and leave its dead pointer in the list.
    o.walkers.erase(o.walkers.begin() + 7);
    o.walkers.erase(o.walkers.begin() + 3);
    const Cycle c = WatchCycle(o, 11);
    EXPECT_EQ(o.optimiser->components.size(), 48u);
    for (std::size_t i = 0; i < c.frameOf.size(); ++i) {
        EXPECT_GE(c.frameOf[i], 0) << o.walkers[i]->name() << " moved exactly once in the cycle";
    }
}

TEST(SpineOptimize, WithNoTimeBetweenTicksTheSkeletonsStandInTheirFirstPose) {
    Optimised o(0);
    o.optimiser->timeBetweenFrames = 0;
    engine::GameObject& w = o.fx.Walker("Still");
    o.optimiser->AddSpineObject(&w);
    o.fx.Frames(60);
    EXPECT_EQ(effectstest::EffectsWorld::TrackTime(w), 0);
    EXPECT_FALSE(w.GetComponent<skeleton::SkeletonAnimation>()->instance()->mesh().vertices().empty()) << "but shown";
}

TEST(SpineOptimize, IgnoresNothingAndRepeatedRegistrations) {
    Optimised o(1);
    o.optimiser->AddSpineObject(nullptr);
    o.optimiser->AddSpineObject(o.walkers[0]);
    EXPECT_EQ(o.optimiser->components.size(), 1u);
    o.fx.Frames(60);
    EXPECT_NEAR(effectstest::EffectsWorld::TrackTime(*o.walkers[0]), static_cast<float>(o.fx.world->clock().time()),
                1.0f / 30 + 1e-4f)
        << "advanced once per tick, not twice";
}

TEST(SpineOptimize, SkeletonsListedInTheSceneAreTakenOverOnStart) {
    effectstest::EffectsWorld fx;
    engine::GameObject& w = fx.Walker("Listed");
    auto& optimiser = fx.world->CreateObject("SpineOptimizerObj").AddComponent<SpineOptimize>();
    // Put straight into the list, without AddSpineObject and before the first frame, as scene data
    // would leave it.
    optimiser.components.emplace_back(&w);
    fx.Frames(31);
    EXPECT_TRUE(w.GetComponent<skeleton::SkeletonAnimation>()->manualUpdate);
    EXPECT_GT(effectstest::EffectsWorld::TrackTime(w), 0.4f);
}

}  // namespace

TEST(SpineOptimize, MeshesAreBuiltOnlyForFramesThatAreDrawn) {
    Optimised o(20);
    auto builds = [&] {
        std::uint64_t n = 0;
        for (engine::GameObject* w : o.walkers) n += w->GetComponent<skeleton::SkeletonAnimation>()->instance()->meshBuilds();
        return n;
    };
    o.fx.Frames(5);
    const std::uint64_t before = builds();
    o.fx.Frames(120);
    EXPECT_EQ(builds(), before) << "two seconds of headless frames mesh nothing";
    EXPECT_GT(effectstest::EffectsWorld::TrackTime(*o.walkers[0]), 1.5f) << "though the skeletons move on";
    for (engine::GameObject* w : o.walkers) {
        const auto* figure = w->GetComponent<skeleton::SkeletonAnimation>();
        // drawnMesh() is what brings the build about. It is called twice for each walker, yet the
        // count below allows one build, so the second call must reuse the mesh.
        ASSERT_NE(figure->drawnMesh(), nullptr);
        EXPECT_FALSE(figure->drawnMesh()->vertices().empty()) << "a drawn frame gets its mesh";
    }
    EXPECT_EQ(builds(), before + o.walkers.size()) << "one mesh each, when drawn";
}
