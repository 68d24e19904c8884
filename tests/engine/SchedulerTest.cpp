#include "tests/engine/EngineFixture.h"
#include "tests/engine/TestComponents.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::EngineFixture;
using enginetest::Probe;
using Lines = std::vector<std::string>;

namespace {

/// Schedules calls from its hooks to pin when delay-0 calls run.
class Caller : public Component {
public:
    int step = 0;
    void Update() override {
        if (step++ == 0) {
            Invoke("First", 0);
            world().service<enginetest::Log>()->Add("update");
        }
    }
    void LateUpdate() override { world().service<enginetest::Log>()->Add("late"); }
    void First() {
        world().service<enginetest::Log>()->Add("first@" + std::to_string(world().clock().frameCount()));
        Invoke("Second", 0);  // made during the delayed-call phase: next frame's
    }
    void Second() { world().service<enginetest::Log>()->Add("second@" + std::to_string(world().clock().frameCount())); }
    void Stop() { CancelInvoke("Tick"); }
    void Tick() { world().service<enginetest::Log>()->Add("tick@" + std::to_string(world().clock().frameCount())); }
};

struct SchedFixture : EngineFixture {
    SchedFixture() {
        registry->Add<Caller>("Caller")
            .method("First", &Caller::First)
            .method("Second", &Caller::Second)
            .method("Tick", &Caller::Tick)
            .method("Stop", &Caller::Stop);
        world->clock().setFixedDeltaTime(0.25f);  // exact in binary: due times compare exactly
    }
};

}  // namespace

TEST(Scheduler, DelayZeroRunsInThisFramesPhaseAndOneMadeThereInTheNext) {
    SchedFixture f;
    f.world->CreateObject("c").AddComponent<Caller>();
    f.Frames(2);
    EXPECT_EQ(f.log->Take(), (Lines{"update", "first@1", "late", "second@2", "late"}));
}

TEST(Scheduler, RepeatingCallsKeepTheirPeriodUntilCancelled) {
    SchedFixture f;
    auto& c = f.world->CreateObject("c").AddComponent<Caller>();
    c.step = 1;  // no delay-0 call
    c.InvokeRepeating("Tick", 0.5f, 0.5f);  // frames are 0.25 s: due at frames 2, 4, 6
    EXPECT_TRUE(c.IsInvoking("Tick"));
    EXPECT_FALSE(c.IsInvoking("Second"));
    f.Frames(5);
    c.Invoke("Stop", 0.25f);  // due with the third tick, but scheduled after it
    f.Frames(4);
    Lines lines = f.log->Take();
    lines.erase(std::remove(lines.begin(), lines.end(), "late"), lines.end());
    EXPECT_EQ(lines, (Lines{"tick@2", "tick@4", "tick@6"}));
    EXPECT_FALSE(c.IsInvoking("Tick"));
}

TEST(Scheduler, ACallKeepsTheTimeItHadLeftWhenTheClockIsRestored) {
    // Either way, forward to a later run's clock or back: the repeating tick neither bunches up nor stalls,
    // the one-shot call comes as late after the jump as it was due before it.
    for (const double restoredTo : {1000.0, 0.25}) {
        SchedFixture f;
        auto& c = f.world->CreateObject("c").AddComponent<Caller>();
        c.step = 1;
        f.Frames(4);  // the clock at 1 s
        c.InvokeRepeating("Tick", 0.5f, 0.5f);  // due at 1.5, 2, ...: two frames after and every two frames
        c.Invoke("First", 0.75f);                // three frames after
        f.world->RestoreClock(restoredTo, 400);
        EXPECT_EQ(f.world->clock().time(), restoredTo);
        EXPECT_EQ(f.world->clock().frameCount(), 400);
        f.Frames(4);
        Lines lines = f.log->Take();
        lines.erase(std::remove(lines.begin(), lines.end(), "late"), lines.end());
        EXPECT_EQ(lines, (Lines{"tick@402", "first@403", "second@404", "tick@404"})) << "restored to " << restoredTo;
    }
}

TEST(Scheduler, CallsDieWithTheirComponent) {
    SchedFixture f;
    GameObject& o = f.world->CreateObject("c");
    auto& c = o.AddComponent<Caller>();
    c.step = 1;
    c.InvokeRepeating("Tick", 0, 0.25f);
    c.Invoke("Second", 1.0f);
    f.Frames(1);
    f.world->Destroy(&o);
    f.Frames(8);
    Lines lines = f.log->Take();
    lines.erase(std::remove(lines.begin(), lines.end(), "late"), lines.end());
    EXPECT_EQ(lines, (Lines{"tick@1"}));
    EXPECT_EQ(f.world->scheduler().pending(), 0u);
}

TEST(Scheduler, DueCallsRunInDueTimeThenSchedulingOrder) {
    SchedFixture f;
    GameObject& o = f.world->CreateObject("p");
    auto& a = o.AddComponent<Probe>();
    a.label = "a";
    auto& b = o.AddComponent<Probe>();
    b.label = "b";
    b.Invoke("Ping", 0.5f);
    a.Invoke("Ping", 0.25f);
    a.Invoke("Ping", 0.5f);
    f.log->Take();
    f.Frames(1);  // 0.25 and 0.5 are due only at frames 1 and 2
    f.Frames(1);
    Lines lines = f.log->Take();
    Lines pings;
    for (auto& l : lines) {
        if (l.find("Ping") != std::string::npos) pings.push_back(l);
    }
    EXPECT_EQ(pings, (Lines{"a.Ping", "b.Ping", "a.Ping"}));
}

TEST(Scheduler, CallsRunWhateverTheObjectsActiveState) {
    SchedFixture f;
    GameObject& o = f.world->CreateObject("p");
    auto& p = o.AddComponent<Probe>();
    p.Invoke("Ping", 0.25f);
    o.SetActive(false);
    f.log->Take();
    f.Frames(1);
    EXPECT_EQ(f.log->Take(), (Lines{"p.Ping"}));
}

TEST(Scheduler, PendingCallsStayWithTheirOwnerWhenOwnersComeAndGo) {
    // An owner whose calls are all gone leaves its list to be reused by the next owner.
    SchedFixture f;
    GameObject& o = f.world->CreateObject("c");
    auto& first = o.AddComponent<Caller>();
    auto& second = o.AddComponent<Caller>();
    auto& third = o.AddComponent<Caller>();
    first.step = second.step = third.step = 1;
    first.Invoke("Tick", 0.25f);
    f.Frames(2);  // first's only call ran: its list is free
    ASSERT_FALSE(first.IsInvoking());
    second.Invoke("Tick", 1.0f);
    third.Invoke("Second", 1.0f);
    EXPECT_FALSE(first.IsInvoking());
    EXPECT_TRUE(second.IsInvoking("Tick"));
    EXPECT_FALSE(second.IsInvoking("Second"));
    EXPECT_TRUE(third.IsInvoking("Second"));
    second.CancelInvoke();
    EXPECT_FALSE(second.IsInvoking());
    EXPECT_TRUE(third.IsInvoking()) << "cancelling one owner leaves the others";
    f.world->Destroy(&third);  // forgotten at the flush: its list is free again
    f.Frames(1);
    first.Invoke("Second", 0.25f);
    EXPECT_TRUE(first.IsInvoking("Second"));
    f.log->Take();
    f.Frames(8);
    Lines lines = f.log->Take();
    lines.erase(std::remove(lines.begin(), lines.end(), "late"), lines.end());
    EXPECT_EQ(lines, (Lines{"second@4"})) << "only first's call was left to run";
}
