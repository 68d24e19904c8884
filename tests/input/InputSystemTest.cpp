/*
 * Checks how several input sources are merged into one state per frame. A scripted source and a
 * value source feed the same InputSystem; the tests change the sources, call Poll with a rising
 * frame number, and only then read axes, buttons and keys. Nothing set on a source shows before
 * the next Poll, and the pressed and released edges come from comparing one poll with the one
 * before. The later tests cover changes scheduled for a frame, removing a source, and the polling
 * a world does by itself.
 */
#include "platform/engine/World.h"
#include "platform/input/InputFrame.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/input/ValueSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace input;

namespace {

// The test keeps shared ownership of both sources, so it can go on changing them after they were
// added.
struct Fixture {
    InputSystem system;
    std::shared_ptr<ScriptedInput> script = std::make_shared<ScriptedInput>();
    std::shared_ptr<ValueSource> widget = std::make_shared<ValueSource>();
    std::int64_t frame = 0;
    Fixture() {
        system.AddSource(script);
        system.AddSource(widget);
    }
    // The number is raised before the poll, so the first Step is frame 1; the frames given to
    // SetAxisAt and its like count the same way.
    void Step() { system.Poll(++frame); }
};

}  // namespace

TEST(InputSystem, AxesOfSeveralSourcesAddAndClamp) {
    struct Case {
        float scripted, widget, expected;
    };
    // The sum is clamped to -1..1: 0.8 + 0.7 = 1.5 gives 1, and -0.9 - 0.6 = -1.5 gives -1. The
    // last case shows that a single source is clamped too.
    const Case cases[] = {{0.25f, 0.5f, 0.75f}, {0.8f, 0.7f, 1.0f}, {-0.9f, -0.6f, -1.0f}, {0.6f, -0.6f, 0.0f},
                          {0.0f, -0.3f, -0.3f}, {3.0f, 0.0f, 1.0f}};
    for (const Case& c : cases) {
        // A new fixture for each case, so no axis value carries over.
        Fixture f;
        f.script->SetAxis("Horizontal1", c.scripted);
        f.widget->SetAxis("Horizontal1", c.widget);
        f.Step();
        EXPECT_FLOAT_EQ(f.system.GetAxis("Horizontal1"), c.expected) << c.scripted << " + " << c.widget;
        EXPECT_FLOAT_EQ(f.system.GetAxis("Horizontal2"), 0.0f);
    }
}

TEST(InputSystem, NonNumbersFromASourceAreDropped) {
    Fixture f;
    // NaN plus 0.5 is NaN, so the bad value has to go before the sum; the other source's 0.5 must
    // come through whole.
    f.script->SetAxis("Vertical1", std::numeric_limits<float>::quiet_NaN());
    f.widget->SetAxis("Vertical1", 0.5f);
    f.Step();
    EXPECT_FLOAT_EQ(f.system.GetAxis("Vertical1"), 0.5f);
}

TEST(InputSystem, ButtonPressedAndReleasedOnlyInTheirFrame) {
    Fixture f;
    f.script->SetButton("Fire1", true);
    f.Step();
    EXPECT_TRUE(f.system.GetButton("Fire1"));
    EXPECT_TRUE(f.system.GetButtonDown("Fire1"));
    EXPECT_FALSE(f.system.GetButtonUp("Fire1"));
    f.Step();
    EXPECT_TRUE(f.system.GetButton("Fire1"));
    EXPECT_FALSE(f.system.GetButtonDown("Fire1"));
    // Another source holding the same button does not press it again.
    f.widget->SetButton("Fire1", true);
    // The widget takes over before the next poll. The button is held as long as one source holds
    // it, so the merged state stays true and gives neither edge.
    f.script->SetButton("Fire1", false);
    f.Step();
    EXPECT_TRUE(f.system.GetButton("Fire1"));
    EXPECT_FALSE(f.system.GetButtonDown("Fire1"));
    EXPECT_FALSE(f.system.GetButtonUp("Fire1"));
    f.widget->SetButton("Fire1", false);
    f.Step();
    EXPECT_FALSE(f.system.GetButton("Fire1"));
    EXPECT_TRUE(f.system.GetButtonUp("Fire1"));
    f.Step();
    EXPECT_FALSE(f.system.GetButtonUp("Fire1"));
}

TEST(InputSystem, TapBetweenTwoPollsIsPressedAndReleasedInOneFrame) {
    Fixture f;
    // A tap leaves nothing held when the poll comes, so a plain comparison of held states would
    // miss it. Both edges are reported in the one frame, while GetKey already reads false.
    f.script->TapKey(Key::Space);
    f.script->TapButton("Jump");
    f.Step();
    EXPECT_TRUE(f.system.GetKeyDown(Key::Space));
    EXPECT_TRUE(f.system.GetKeyUp(Key::Space));
    EXPECT_FALSE(f.system.GetKey(Key::Space));
    EXPECT_TRUE(f.system.GetButtonDown("Jump"));
    EXPECT_TRUE(f.system.GetButtonUp("Jump"));
    f.Step();
    EXPECT_FALSE(f.system.GetKeyDown(Key::Space));
    EXPECT_FALSE(f.system.GetButtonDown("Jump"));
}

TEST(InputSystem, KeysWentDownThisFrameByEnumAndByName) {
    Fixture f;
    f.script->SetKey(Key::Enter, true);
    f.Step();
    EXPECT_TRUE(f.system.GetKeyDown(Key::Enter));
    // "return" and "Enter" name the same key. An unknown name reads as not pressed instead of
    // failing.
    EXPECT_TRUE(f.system.GetKeyDown("return"));
    EXPECT_TRUE(f.system.GetKeyDown("Enter"));
    EXPECT_FALSE(f.system.GetKeyDown("space"));
    EXPECT_FALSE(f.system.GetKeyDown("no such key"));
    f.Step();
    EXPECT_TRUE(f.system.GetKey(Key::Enter));
    EXPECT_FALSE(f.system.GetKeyDown(Key::Enter));
}

TEST(InputSystem, KeyNamesReadBack) {
    const std::pair<const char*, Key> cases[] = {{"a", Key::A},          {"Alpha1", Key::Num1}, {"7", Key::Num7},
                                                 {"LeftArrow", Key::Left}, {"esc", Key::Escape}, {"F12", Key::F12},
                                                 {"SPACE", Key::Space}};
    for (const auto& [name, key] : cases) {
        ASSERT_EQ(KeyFromName(name), key) << name;
        // The name need not be the spelling that was read, but it must lead back to the same key.
        EXPECT_EQ(KeyFromName(KeyName(key)), key) << name;
    }
    EXPECT_FALSE(KeyFromName("Alpha"));
    EXPECT_FALSE(KeyFromName(""));
}

TEST(ScriptedInput, ChangesAtGivenFramesApplyFromThatFrameOn) {
    Fixture f;
    // Frame 3 is scheduled before frame 2 on purpose: the frame number decides, not the order of
    // the calls. Entry i of the lists below is frame i + 1, so Fire1 goes down at index 1, is
    // still held at index 2 and is up from index 3.
    f.script->SetAxisAt(3, "Horizontal1", -0.5f);
    f.script->SetButtonAt(2, "Fire1", true);
    f.script->SetButtonAt(4, "Fire1", false);
    f.script->TapKeyAt(3, Key::P);
    std::vector<float> axis;
    std::vector<bool> down, held, keyDown;
    for (int i = 0; i < 5; ++i) {
        f.Step();
        axis.push_back(f.system.GetAxis("Horizontal1"));
        down.push_back(f.system.GetButtonDown("Fire1"));
        held.push_back(f.system.GetButton("Fire1"));
        keyDown.push_back(f.system.GetKeyDown(Key::P));
    }
    EXPECT_EQ(axis, (std::vector<float>{0, 0, -0.5f, -0.5f, -0.5f}));
    EXPECT_EQ(down, (std::vector<bool>{false, true, false, false, false}));
    EXPECT_EQ(held, (std::vector<bool>{false, true, true, false, false}));
    EXPECT_EQ(keyDown, (std::vector<bool>{false, false, true, false, false}));
    // Changes that were applied leave the queue.
    EXPECT_EQ(f.script->pendingCount(), 0u);
}

TEST(ScriptedInput, ChangesForAPassedFrameApplyAtTheNextPoll) {
    Fixture f;
    f.Step();
    f.Step();
    // Frame 1 is over after two polls; the change is not dropped but takes effect in frame 3.
    f.script->SetAxisAt(1, "Vertical1", 1.0f);
    f.Step();
    EXPECT_FLOAT_EQ(f.system.GetAxis("Vertical1"), 1.0f);
}

TEST(InputSystem, RemovedSourceNoLongerCounts) {
    Fixture f;
    f.widget->SetAxis("Horizontal1", 0.4f);
    f.Step();
    // The source is found by its address. The fixture still owns it and its axis is still 0.4, so
    // the zero below comes from the removal alone.
    f.system.RemoveSource(f.widget.get());
    f.Step();
    EXPECT_FLOAT_EQ(f.system.GetAxis("Horizontal1"), 0.0f);
    EXPECT_EQ(f.system.sourceCount(), 1u);
}

TEST(InputSystem, PollsAtTheStartOfEachWorldFrame) {
    auto registry = std::make_shared<engine::Registry>();
    engine::World world(registry, engine::DataFiles{});
    world.clock().setFixedDeltaTime(1.0f / 60);
    auto system = InputSystem::Install(world);
    // Install also registers the system as a service of the world, and it must be the same object
    // that it returns.
    ASSERT_EQ(world.service<InputSystem>(), system.get());
    auto script = std::make_shared<ScriptedInput>();
    system->AddSource(script);
    script->SetButtonAt(2, "Fire1", true);
    // No Poll is called here: each world frame polls once, so the press set for frame 2 shows in
    // the second Frame and not in the first.
    world.Frame();
    EXPECT_FALSE(system->GetButton("Fire1"));
    world.Frame();
    EXPECT_TRUE(system->GetButtonDown("Fire1"));
}
