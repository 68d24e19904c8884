// The on-screen sticks and fire buttons of a level follow the device in use: hidden for keys and pads,
// shown from a touch, always on a phone.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "hud/TouchControlsScr.h"
#include "platform/engine/PlatformInfo.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace touchcontrols {

// Runs Game_level on a chosen platform kind and checks when the sticks and fire buttons of both
// players are on screen. Level passes through Main_level to set two players, loads the level and
// then adds a scripted input source. The tests feed key taps and pointer presses, let time pass
// with RunFor and read the result with Shown. Time is the world's clock, so the 10 s limit is met
// by stepping frames and not by waiting.
struct Level {
    explicit Level(engine::PlatformKind kind = engine::PlatformKind::Desktop) : game("Main_level") {
        // Set before the first frame, so that scripts asking for the platform from then on get the
        // kind under test.
        game.world().SetService(std::make_shared<engine::PlatformInfo>(kind));
        game.Frames(1);
        auto* general = game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        // Must be set before Game_level loads: Shown looks up Joystick1 and Joystick2 and uses
        // both without a null check.
        general->PlayersCount = 2;
        game.world().LoadScene("Game_level");
        // The scene is only requested above; these frames let it become active and its objects
        // start.
        game.Frames(3);
        // keys already exists here, since the member initialisers run before the constructor body.
        game.world().service<input::InputSystem>()->AddSource(keys);
    }
    engine::World& world() { return game.world(); }
    ui::EventSystem& events() { return *world().service<ui::EventSystem>(); }
    /// Every stick and fire button of the two players shows (true), hides (false), or they differ.
    std::optional<bool> Shown() {
        std::optional<bool> all;
        for (int n = 1; n <= 2; ++n) {
            engine::GameObject* stick = world().Find("Joystick" + std::to_string(n));
            const bool fire = stick->transform().Find("Fire" + std::to_string(n) + "Bt")->gameObject().activeSelf();
            const bool image = stick->GetComponent<ui::Image>()->enabled();
            const bool joystick = stick->GetComponent<ui::Joystick>()->enabled();
            const bool knob = stick->transform().Find("Knob")->gameObject().activeSelf();
            // An empty result equals neither true nor false, so a half-hidden set fails whichever
            // state a test expects.
            if (fire != image || fire != joystick || fire != knob) return std::nullopt;
            if (all.has_value() && *all != fire) return std::nullopt;
            all = fire;
        }
        return all;
    }
    // Stops at the first frame that reaches the time, so it can overshoot by part of a frame.
    void RunFor(double seconds) {
        const double until = world().clock().time() + seconds;
        while (world().clock().time() < until) game.Frames(1);
    }
    /// A point of the road, on no element of the interface.
    engine::Vector2 Field() { return {640, 560}; }
    // Press and release come at one point with no frame between them; the frame after lets the
    // controls react.
    void Touch(int finger, engine::Vector2 at) {
        events().PointerDown(finger, at);
        events().PointerUp(finger, at);
        game.Frames(1);
    }
    gametest::GameFixture game;
    std::shared_ptr<input::ScriptedInput> keys = std::make_shared<input::ScriptedInput>();
};

TEST(TouchControls, HiddenInTheWindowUntilATouchAndHiddenAgainTenSecondsAfterKeys) {
    Level level;
    EXPECT_EQ(level.Shown(), false) << "a desktop level starts for keys and pads";
    level.keys->TapButton("Shop1");
    level.RunFor(12);
    EXPECT_EQ(level.Shown(), false) << "keys alone never show them";

    level.Touch(3, level.Field());
    EXPECT_EQ(level.Shown(), true) << "a touch shows them";
    level.RunFor(12);
    EXPECT_EQ(level.Shown(), true) << "without keys they stay";

    // The last touch is already 12 s old, so this key has no wait left to run.
    level.keys->TapButton("Shop1");
    level.game.Frames(2);
    EXPECT_EQ(level.Shown(), false) << "keys after more than 10 s without touch hide them at once";

    level.Touch(3, level.Field());
    ASSERT_EQ(level.Shown(), true);
    level.keys->TapButton("Shop1");
    level.RunFor(5);
    EXPECT_EQ(level.Shown(), true) << "less than 10 s since the last touch";
    level.Touch(4, level.Field());
    level.keys->TapButton("Shop1");
    // 14 s after the first touch but 9 s after the second: the controls would be gone had the
    // second not restarted the count.
    level.RunFor(9);
    EXPECT_EQ(level.Shown(), true) << "a new touch starts the 10 s again";
    // Now 10.5 s after the touch. No new key is tapped, so the one before the wait still counts.
    level.RunFor(1.5);
    EXPECT_EQ(level.Shown(), false) << "10 s without touch after a key hide them";

    // A finger holding the stick counts as touching all along.
    level.Touch(5, level.Field());
    // The touch before this brought the stick back on screen, so that it can be pressed at its
    // centre.
    const auto stick = *level.world().Find("Joystick1")->GetComponent<ui::RectTransform>()->ScreenCentre();
    level.events().PointerDown(6, stick);
    level.keys->TapButton("Shop1");
    level.RunFor(15);
    EXPECT_EQ(level.Shown(), true) << "the stick is held";
    level.events().PointerUp(6, stick);
}

TEST(TouchControls, AMousePressOnTheFieldShowsThemAndOtherButtonsStayClickable) {
    Level level;
    ASSERT_EQ(level.Shown(), false);
    engine::Transform& panel = level.world().Find("PlayerPanel1")->transform();
    const auto shop = panel.Find("ShopBt")->gameObject().GetComponent<ui::RectTransform>()->ScreenCentre();
    ASSERT_TRUE(shop.has_value());
    level.Touch(ui::EventSystem::kMousePointer, *shop);
    EXPECT_EQ(level.Shown(), false) << "a click on a button is no touch";
    // Shows that the click did reach the button, so the hidden controls above are not due to a
    // miss.
    EXPECT_TRUE(panel.Find("BuyWeaponBt")->gameObject().activeSelf()) << "the shop opened";
    level.Touch(ui::EventSystem::kMousePointer, level.Field());
    EXPECT_EQ(level.Shown(), true) << "a press on the field asks for the touch controls";
}

TEST(TouchControls, APhoneAlwaysShowsThem) {
    Level level(engine::PlatformKind::Phone);
    EXPECT_EQ(level.Shown(), true);
    // The same key and 12 s wait that go with hidden controls on a desktop.
    level.keys->TapButton("Shop1");
    level.RunFor(12);
    EXPECT_EQ(level.Shown(), true);
}

}  // namespace touchcontrols
