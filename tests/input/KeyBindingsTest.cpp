/*
 * Checks which key drives which player action, and what a keyboard makes of it. KeyBindings holds
 * one key for each player and action and swaps keys when a taken one is bound; KeyboardInput reads
 * those bindings and feeds buttons, axes, keys and typed text to an InputSystem. The tests press
 * and release scancodes, step a frame and read the system. Key names and the hint for a bound
 * action are checked as well.
 */
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyNames.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyboardInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

using namespace input;
using input::scancode::Letter;

namespace {

// The keyboard shares the bindings object, so a Bind made in the middle of a test reaches it with
// no further call. The bindings must stay declared before the keys, whose initializer uses them.
struct Keyboard {
    std::shared_ptr<KeyBindings> bindings = std::make_shared<KeyBindings>();
    std::shared_ptr<KeyboardInput> keys = std::make_shared<KeyboardInput>(bindings);
    InputSystem system;
    std::int64_t frame = 0;
    Keyboard() { system.AddSource(keys); }
    void Step() { system.Poll(++frame); }
};

}  // namespace

TEST(KeyBindings, TheDefaultsGiveEveryActionItsOwnKey) {
    const KeyBindings keys;
    // One set for all players: a key that two players share fails just like one that a single
    // player has twice.
    std::set<Scancode> seen;
    for (int player = 1; player <= kKeyboardPlayers; ++player) {
        for (PlayerAction action : AllPlayerActions()) {
            const Scancode code = keys.key(player, action);
            EXPECT_TRUE(KeyBindings::IsBindable(code)) << player << " " << ActionName(action);
            EXPECT_TRUE(seen.insert(code).second) << UsKeyName(code) << " twice";
            // Looking a key up must lead back to the action it came from; the assert keeps the
            // next line from reading an empty slot.
            ASSERT_TRUE(keys.SlotOf(code));
            EXPECT_EQ(*keys.SlotOf(code), (KeyBindings::Slot{player, action}));
        }
    }
    EXPECT_EQ(keys.key(1, PlayerAction::MoveUp), Letter('W'));
    EXPECT_EQ(keys.key(2, PlayerAction::Fire), scancode::kRightControl);
    // A player without keys gets code 0, which Bind does not accept as a key.
    EXPECT_EQ(keys.key(3, PlayerAction::Fire), 0) << "no third keyboard player";
}

TEST(KeyBindings, AKeyInUseIsSwappedWithinAPlayerAndAcrossPlayers) {
    KeyBindings keys;
    // Player 1 takes Q, his own Shop key: Shop gets Fire's Space.
    auto change = keys.Bind(1, PlayerAction::Fire, Letter('Q'));
    ASSERT_TRUE(change.taken);
    ASSERT_TRUE(change.swappedWith);
    EXPECT_EQ(*change.swappedWith, (KeyBindings::Slot{1, PlayerAction::Shop}));
    // `previous` is the key the action had before the call, which is also the key the other action
    // receives.
    EXPECT_EQ(change.previous, scancode::kSpace);
    EXPECT_EQ(keys.key(1, PlayerAction::Fire), Letter('Q'));
    EXPECT_EQ(keys.key(1, PlayerAction::Shop), scancode::kSpace);
    // Player 2 takes player 1's W.
    change = keys.Bind(2, PlayerAction::MoveUp, Letter('W'));
    ASSERT_TRUE(change.swappedWith);
    EXPECT_EQ(*change.swappedWith, (KeyBindings::Slot{1, PlayerAction::MoveUp}));
    // The swap works the same between players: player 2's old key, Up, goes to player 1.
    EXPECT_EQ(keys.key(1, PlayerAction::MoveUp), scancode::kUp);
    // A free key moves without a swap.
    change = keys.Bind(1, PlayerAction::Spell2, Letter('P'));
    EXPECT_TRUE(change.taken);
    EXPECT_FALSE(change.swappedWith);
    EXPECT_FALSE(keys.SlotOf(scancode::k1 + 1)) << "2 is free now";

    // One call takes back all three changes, the swapped actions included.
    keys.ResetToDefaults();
    EXPECT_TRUE(keys.isDefault());
}

TEST(KeyBindings, ReservedKeysAndNonKeysAreRefused) {
    KeyBindings keys;
    // Keys with a fixed meaning, zero, a negative code and the limit itself, which is the first
    // code out of range. A refused Bind must leave Fire on Space.
    for (Scancode code : {scancode::kEscape, scancode::kF1, scancode::kF11, Letter('B'), Letter('H'), Letter('V'), 0, -5,
                          scancode::kLimit}) {
        const auto change = keys.Bind(1, PlayerAction::Fire, code);
        EXPECT_FALSE(change.taken) << code;
        EXPECT_EQ(keys.key(1, PlayerAction::Fire), scancode::kSpace) << code;
    }
    EXPECT_TRUE(keys.Bind(1, PlayerAction::Fire, scancode::kReturn).taken) << "Enter may fire as well as press";
}

TEST(KeyboardInput, ARebindingMovesTheVirtualControlAndLeavesItsMeaning) {
    Keyboard k;
    // L was free, so D is not handed to another action and later drives nothing.
    k.bindings->Bind(1, PlayerAction::MoveRight, Letter('L'));
    k.keys->Press(Letter('L'));
    k.Step();
    EXPECT_EQ(k.system.GetAxis("Horizontal1"), 1.0f) << "the new key drives the same axis";
    k.keys->Release(Letter('L'));
    k.keys->Press(Letter('D'));
    // L is released and D is down in this frame, so a leftover binding of D would show as 1 here.
    k.Step();
    EXPECT_EQ(k.system.GetAxis("Horizontal1"), 0.0f) << "the old key is free";
    k.keys->Release(Letter('D'));

    // Bound to player 2 as well: nothing else reads it.
    k.bindings->Bind(2, PlayerAction::Fire, Letter('P'));
    k.keys->Press(Letter('P'));
    k.Step();
    EXPECT_TRUE(k.system.GetButtonDown("Fire2"));
    EXPECT_FALSE(k.system.GetButton("Fire1"));
    // The list holds the scancodes that went down in this frame, whatever they are bound to; a
    // settings page could read a new key from it.
    ASSERT_EQ(k.system.scancodesDown().size(), 1u);
    EXPECT_EQ(k.system.scancodesDown().front(), Letter('P'));
    k.Step();
    EXPECT_TRUE(k.system.GetButton("Fire2"));
    EXPECT_TRUE(k.system.scancodesDown().empty()) << "held is not pressed again";
}

TEST(KeyboardInput, FixedKeysAndTapsBetweenFrames) {
    Keyboard k;
    k.keys->Press(scancode::kReturn);
    // Enter is already up when the frame is polled; Escape stays down, so the two show the
    // difference in the next frame.
    k.keys->Release(scancode::kReturn);
    k.keys->Press(scancode::kEscape);
    k.Step();
    EXPECT_TRUE(k.system.GetButtonDown("Submit")) << "a tap between two frames counts";
    EXPECT_TRUE(k.system.GetButtonDown("Pause"));
    EXPECT_TRUE(k.system.GetKeyDown(Key::Enter));
    k.Step();
    EXPECT_FALSE(k.system.GetButton("Submit"));
    EXPECT_TRUE(k.system.GetButton("Pause"));
    // Lets go of Escape without a Release of its own.
    k.keys->ReleaseAll();
    k.Step();
    EXPECT_FALSE(k.system.GetButton("Pause"));
}

TEST(KeyNames, UsNamesStandInWithoutALayout) {
    EXPECT_EQ(UsKeyName(Letter('Q')), "Q");
    // The digit codes run on from 1, so k1 + 8 is 9, and the F keys run on from F1 in the same
    // way.
    EXPECT_EQ(UsKeyName(scancode::k1 + 8), "9");
    EXPECT_EQ(UsKeyName(scancode::kRightControl), "Right Ctrl");
    EXPECT_EQ(UsKeyName(scancode::kKeypad2), "Keypad 2");
    EXPECT_EQ(UsKeyName(scancode::kF1 + 11), "F12");
    // A code without a name of its own shows its number, so a hint is never blank for it.
    EXPECT_EQ(UsKeyName(300), "Key 300");
}

TEST(KeyNames, AHintShowsTheKeyBoundNow) {
    engine::World world(std::make_shared<engine::Registry>(), engine::DataFiles(), 1);
    // The world has no KeyBindings service yet, so the name comes from a default set; after
    // SetService the live one counts.
    EXPECT_EQ(KeyNames::NameOfAction(world, 2, PlayerAction::Shop), "Insert") << "the defaults without bindings";
    auto live = std::make_shared<KeyBindings>();
    world.SetService(live);
    live->Bind(2, PlayerAction::Shop, Letter('O'));
    EXPECT_EQ(KeyNames::NameOfAction(world, 2, PlayerAction::Shop), "O");
}

TEST(KeyboardInput, ATextFieldTakesTheKeyboardForAFrameAtATime) {
    Keyboard k;
    // Asked before the poll it is meant for, and good for that poll only. A text field has to ask
    // again for each frame.
    k.system.HoldTyping();
    // One key for each kind of control: walking, building, firing, submitting and pausing. None is
    // released, which the second half of the test needs.
    for (Scancode code : {Letter('W'), Letter('B'), scancode::kSpace, scancode::kReturn, scancode::kEscape}) k.keys->Press(code);
    // Text comes in apart from the key presses, so the four characters need no keys of their own.
    k.keys->Type("ab.1");
    k.Step();
    EXPECT_TRUE(k.system.typing());
    EXPECT_EQ(k.system.textTyped(), "ab.1");
    EXPECT_EQ(k.system.GetAxis("Vertical1"), 0) << "W types, it does not walk";
    for (const char* quiet : {"Fire1", "Submit", "ConstructShop"}) EXPECT_FALSE(k.system.GetButton(quiet)) << quiet;
    EXPECT_TRUE(k.system.GetButtonDown("Pause")) << "Escape still leaves the field";
    EXPECT_TRUE(k.system.GetKeyDown(Key::Enter)) << "the field reads its keys itself";
    EXPECT_TRUE(k.system.GetKeyDown(Key::W));

    // Nobody asked again: the same keys held are the players' controls once more.
    k.Step();
    EXPECT_FALSE(k.system.typing());
    EXPECT_EQ(k.system.textTyped(), "");
    EXPECT_GT(k.system.GetAxis("Vertical1"), 0);
    // Still held since the first frame, so GetButton is asked here.
    EXPECT_TRUE(k.system.GetButton("Submit"));
    EXPECT_TRUE(k.system.GetButton("ConstructShop"));
}
