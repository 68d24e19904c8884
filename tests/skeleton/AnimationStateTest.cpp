/*
 * Drives AnimationState with hand-picked time steps and checks track times, queueing, notices and
 * the pose it applies. A typical test builds a state from the shared figure, sets or queues
 * animations by track and name, then calls Update, which moves the tracks and notifies the
 * listeners. Log turns those notices into text so that their exact order can be compared. The
 * numbers rest on Walk lasting 2 s with Step at 0.5 and 1.5, and Shoot lasting 0.5 s with Attack
 * at 0.25. Steps such as 0.25 and 0.375 are exact in binary, and so are their sums.
 */
#include "platform/skeleton/AnimationState.h"

#include "platform/skeleton/Skeleton.h"
#include "tests/skeleton/TestSkeletons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace skeleton {
namespace {

/// Records every notice as one line: "<animation> <what> <track time>".
struct Log {
    std::vector<std::string> lines;

    void Listen(AnimationState& state) {
        // The listeners capture this, so the log must stay at the same address while the state can
        // still notify.
        state.AddEventListener([this](const TrackEntry& entry, const Event& event) {
            // event.time is the key's place in the animation, not the running track time: the
            // first Step reads 50 on each pass of Walk, not 250 on the second.
            lines.push_back(entry.name() + " " + event.name + "@" + Time(event.time) + " " + event.stringValue);
        });
        state.AddEntryListener([this](const TrackEntry& entry, EntryNotice notice) {
            const char* what = notice == EntryNotice::Start ? "start" : notice == EntryNotice::Complete ? "complete" : "end";
            lines.push_back(entry.name() + " " + what);
        });
    }
    static std::string Time(float t) { return std::to_string(static_cast<int>(t * 100)); }
};

TEST(AnimationState, EventsFireOnEveryPassOfALoopInOrder) {
    AnimationState state(testing::Figure());
    Log log;
    log.Listen(state);
    state.SetAnimation(0, "Walk", true);
    for (int i = 0; i < 12; ++i) {
        state.Update(0.25f);  // 3 s: one and a half passes
    }
    // Moves from 3 to 6, so this one call must deliver five notices: Step at 1.5, complete, Step
    // at 0.5, Step at 1.5, complete.
    state.Update(3.0f);  // one step over the rest of pass 2 and all of pass 3
    const std::vector<std::string> expected = {
        "Walk start",
        "Walk Step@50 left", "Walk Step@150 right", "Walk complete",
        "Walk Step@50 left", "Walk Step@150 right", "Walk complete",
        "Walk Step@50 left", "Walk Step@150 right", "Walk complete",
    };
    EXPECT_EQ(log.lines, expected);
    EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 6);
    // Track time 6 is three whole passes of 2 s, and the position wraps to 0 rather than resting
    // at 2.
    EXPECT_FLOAT_EQ(state.current(0)->animationTime(), 0);
}

TEST(AnimationState, ANonLoopingEntryCompletesOnceAndStaysComplete) {
    AnimationState state(testing::Figure());
    Log log;
    log.Listen(state);
    TrackEntry* shoot = state.SetAnimation(1, "Shoot", false);
    ASSERT_NE(shoot, nullptr);
    state.Update(0.25f);  // the Attack key sits exactly at 0.25
    EXPECT_FALSE(shoot->isComplete());
    state.Update(0.25f);
    EXPECT_TRUE(shoot->isComplete());
    // Track time runs on to 1.5, past the 0.5 s length, yet no second complete may be logged.
    state.Update(1.0f);
    EXPECT_TRUE(shoot->isComplete());
    EXPECT_FLOAT_EQ(shoot->animationTime(), 0.5f);  // holds the last pose
    const std::vector<std::string> expected = {"Shoot start", "Shoot Attack@25 ", "Shoot complete"};
    EXPECT_EQ(log.lines, expected);
}

TEST(AnimationState, ALoopingEntryIsCompleteFromItsFirstFullPassOn) {
    AnimationState state(testing::Figure());
    const TrackEntry* walk = state.SetAnimation(0, "Walk", true);
    state.Update(1.99f);
    EXPECT_FALSE(walk->isComplete());
    state.Update(0.01f);
    EXPECT_TRUE(walk->isComplete());
    state.Update(0.5f);
    EXPECT_TRUE(walk->isComplete());
    EXPECT_NEAR(walk->animationTime(), 0.5f, 1e-5f);
}

TEST(AnimationState, AQueuedEntryStartsWhenTheCurrentOneEnds) {
    AnimationState state(testing::Figure());
    Log log;
    log.Listen(state);
    state.SetAnimation(1, "Shoot", false);
    state.AddAnimation(1, "Walk", true);
    EXPECT_EQ(state.queued(1), 1);
    state.Update(0.375f);
    EXPECT_EQ(state.current(1)->name(), "Shoot");
    state.Update(0.375f);
    ASSERT_EQ(state.current(1)->name(), "Walk");
    EXPECT_FLOAT_EQ(state.current(1)->trackTime(), 0.25f);  // the time left over after Shoot's end carries on
    EXPECT_EQ(state.queued(1), 0);
    // Shoot's complete and end must both come before Walk's start; Walk only reaches 0.25, short
    // of its first Step.
    const std::vector<std::string> expected = {"Shoot start", "Shoot Attack@25 ", "Shoot complete", "Shoot end",
                                               "Walk start"};
    EXPECT_EQ(log.lines, expected);
}

TEST(AnimationState, QueuingOnALoopWaitsForTheEndOfThePassThenTheDelay) {
    AnimationState state(testing::Figure());
    state.SetAnimation(0, "Walk", true);
    state.Update(2.5f);  // into the second pass, which ends at 4
    state.AddAnimation(0, "Shoot", false, 0.5f);
    // The start is due at 4 + 0.5 = 4.5: this step reaches 4.375, still Walk, and the next reaches
    // 4.625, which leaves Shoot at 0.125.
    state.Update(1.875f);
    EXPECT_EQ(state.current(0)->name(), "Walk");
    state.Update(0.25f);
    ASSERT_EQ(state.current(0)->name(), "Shoot");
    EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 0.125f);
}

TEST(AnimationState, AddingToAnEmptyTrackStartsAtOnceOrAfterTheDelay) {
    AnimationState state(testing::Figure());
    ASSERT_NE(state.AddAnimation(1, "Shoot", false), nullptr);
    EXPECT_EQ(state.current(1)->name(), "Shoot");

    // The entry stays at time 0 while its delay counts down from 1 to 0.25. The next step of 0.5
    // uses up that 0.25, and the other 0.25 becomes track time.
    TrackEntry* late = state.AddAnimation(2, "Walk", true, 1.0f);
    state.Update(0.75f);
    EXPECT_FLOAT_EQ(late->trackTime(), 0);
    EXPECT_FLOAT_EQ(late->delay(), 0.25f);
    state.Update(0.5f);
    EXPECT_FLOAT_EQ(late->trackTime(), 0.25f);
}

TEST(AnimationState, SetAnimationReplacesAtOnceAndDropsTheQueue) {
    AnimationState state(testing::Figure());
    Log log;
    log.Listen(state);
    state.SetAnimation(0, "Walk", true);
    state.AddAnimation(0, "Fade", false);
    state.Update(0.25f);
    state.SetAnimation(0, "Shoot", false);
    EXPECT_EQ(state.current(0)->name(), "Shoot");
    EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 0);
    EXPECT_EQ(state.queued(0), 0);
    // Walk is cut short, so it gets an end without a complete; Fade never started, so dropping it
    // from the queue brings no notice.
    const std::vector<std::string> expected = {"Walk start", "Walk end", "Shoot start"};
    EXPECT_EQ(log.lines, expected);
}

TEST(AnimationState, TimeScaleSpeedsUpOrFreezesEveryTrack) {
    AnimationState state(testing::Figure());
    state.SetAnimation(0, "Walk", true);
    state.SetAnimation(1, "Shoot", false);
    state.SetTimeScale(2);
    state.Update(0.125f);
    EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 0.25f);
    EXPECT_FLOAT_EQ(state.current(1)->trackTime(), 0.25f);
    state.SetTimeScale(0);
    state.Update(1);
    EXPECT_FLOAT_EQ(state.current(0)->trackTime(), 0.25f);
    state.SetTimeScale(-3);  // nonsense freezes rather than running backwards
    EXPECT_FLOAT_EQ(state.timeScale(), 0);
}

TEST(AnimationState, UnknownNamesAndTracksAreRefusedWithoutChangingAnything) {
    AnimationState state(testing::Figure());
    const TrackEntry* walk = state.SetAnimation(0, "Walk", true);
    EXPECT_EQ(state.SetAnimation(0, "Run", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "Run", true), nullptr);
    // The two refused track numbers lie just outside the valid range, one on either side.
    EXPECT_EQ(state.SetAnimation(-1, "Walk", true), nullptr);
    EXPECT_EQ(state.SetAnimation(AnimationState::kMaxTracks, "Walk", true), nullptr);
    EXPECT_EQ(state.current(0), walk);
    EXPECT_EQ(state.queued(0), 0);
    EXPECT_EQ(state.current(5), nullptr);
}

TEST(AnimationState, ListenersMayChangeTracksWhileNoticesAreDelivered) {
    AnimationState state(testing::Figure());
    std::vector<std::string> seen;
    state.AddEntryListener([&](const TrackEntry& entry, EntryNotice notice) {
        seen.push_back(entry.name() + (notice == EntryNotice::End ? " end" : ""));
        if (notice == EntryNotice::Complete && entry.name() == "Shoot") {
            // Shoot's end notice is still to come after this replacement, so its entry has to stay
            // readable until that is delivered.
            state.SetAnimation(1, "Walk", true);  // replaces the entry being reported
            state.ClearTrack(0);
        }
    });
    state.SetAnimation(0, "Fade", true);
    state.SetAnimation(1, "Shoot", false);
    state.Update(0.5f);
    EXPECT_EQ(state.current(1)->name(), "Walk");
    EXPECT_EQ(state.current(0), nullptr);
    // Fade lasts 1 s and has run for only 0.5, so it gets no complete, just its start and the end
    // caused by ClearTrack.
    const std::vector<std::string> expected = {"Fade", "Shoot", "Shoot", "Shoot end", "Walk", "Fade end"};
    EXPECT_EQ(seen, expected);
}

TEST(AnimationState, RemovedListenersHearNothingMore) {
    AnimationState state(testing::Figure());
    int heard = 0;
    const int id = state.AddEventListener([&](const TrackEntry&, const Event&) { ++heard; });
    state.SetAnimation(0, "Walk", true);
    state.Update(1);
    state.RemoveListener(id);
    // This second holds the Step at 1.5, which would raise the count to 2 if the listener were
    // still attached.
    state.Update(1);
    EXPECT_EQ(heard, 1);
}

TEST(AnimationState, ApplyPosesFromTheSetupPoseWithHigherTracksOnTop) {
    const auto data = testing::Figure();
    AnimationState state(data);
    Skeleton skeleton(data);
    state.SetAnimation(0, "Walk", true);
    state.SetAnimation(1, "Shoot", false);
    // Shoot is exactly at its end here and still applies its pose: x 4 and the fist lie over
    // Walk's rotation of 45.
    state.Update(0.5f);
    ASSERT_TRUE(state.Apply(skeleton));
    EXPECT_FLOAT_EQ(skeleton.FindBone("body")->rotation, 45);
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 4);
    EXPECT_EQ(skeleton.FindSlot("arm")->attachment->name, "fist");

    state.ClearTrack(1);  // the overlay leaves no trace once cleared
    // Apply starts again from the setup pose, so x returns to 5 and the attachment to hand without
    // any undo step.
    ASSERT_TRUE(state.Apply(skeleton));
    EXPECT_FLOAT_EQ(skeleton.FindBone("arm")->x, 5);
    EXPECT_EQ(skeleton.FindSlot("arm")->attachment->name, "hand");

    Skeleton stranger(testing::Figure());  // equal data, but not the same
    EXPECT_FALSE(state.Apply(stranger));
}

TEST(AnimationState, SetTrackTimeRewindsAndEventsFireAgain) {
    AnimationState state(testing::Figure());
    int attacks = 0;
    state.AddEventListener([&](const TrackEntry&, const Event& e) { attacks += e.name == "Attack"; });
    TrackEntry* shoot = state.SetAnimation(0, "Shoot", false);
    state.Update(0.5f);
    // Going back before 0.25 lets Attack be crossed again, and isComplete turns false at once,
    // without an Update.
    shoot->SetTrackTime(0);
    EXPECT_FALSE(shoot->isComplete());
    state.Update(0.5f);
    EXPECT_EQ(attacks, 2);
}

}  // namespace
}  // namespace skeleton
