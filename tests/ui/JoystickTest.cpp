/*
 * Drives on-screen sticks through pointer events and checks the values that reach the input
 * system's axes. A press ties a stick to one pointer; that pointer's moves set the stick's value
 * and knob, and a frame is run before the axes are read. Release, or hiding the stick, returns it
 * to zero. The fixture has two sticks, for players 1 and 2, so a test can show that they do not
 * disturb each other.
 */
#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using engine::Vector2;
using uitest::UiFixture;

namespace {

// Members are initialised in the order declared: the input system and the canvas have to exist
// before the sticks are made.
struct Sticks : UiFixture {
    std::shared_ptr<input::InputSystem> inputs = input::InputSystem::Install(*world);
    ui::Canvas& canvas = MakeCanvas();
    ui::EventSystem& events = *world->service<ui::EventSystem>();
    ui::Joystick& left = MakeStick("Joystick1", {-400, -200}, 1);
    ui::Joystick& right = MakeStick("Joystick2", {400, -200}, 2);

    ui::Joystick& MakeStick(const std::string& name, Vector2 at, int player) {
        // At 200 units wide, the stick has a reach of 100 units, the divisor behind the expected
        // values below.
        auto& rt = Element(name, canvas.transform(), at, {200, 200});
        rt.gameObject().AddComponent<ui::Image>();
        auto& stick = rt.gameObject().AddComponent<ui::Joystick>();
        stick.playerNumber = player;
        stick.handle = &Element("Knob", rt.transform(), {0, 0}, {60, 60});
        return stick;
    }
    static Vector2 Px(Vector2 canvasPoint) { return {640 + canvasPoint.x, 360 - canvasPoint.y}; }
};

void ExpectNear(Vector2 got, Vector2 want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

}  // namespace

TEST(Joystick, DragFromTheCentreGivesClampedAxes) {
    Sticks f;
    struct Case {
        Vector2 pointer;  // canvas units
        Vector2 value;
    };
    // The value is the offset from the centre over 100, with its length limited to 1. The pointer
    // 60 below gives −0.6 and 300 below gives −1; (100, 100) is about 141 long, so it shrinks to
    // 0.707 on both axes.
    const Case cases[] = {
        {{-400, -200}, {0, 0}},
        {{-350, -200}, {0.5f, 0}},
        {{-400, -260}, {0, -0.6f}},
        {{-400, -500}, {0, -1}},
        {{-300, -100}, {0.70710678f, 0.70710678f}},
        {{-1000, -200}, {-1, 0}},
    };
    // Pressed at the centre once; later points may lie outside the stick, as the pointer stays
    // tied to it.
    f.events.PointerDown(7, Sticks::Px(cases[0].pointer));
    for (const Case& c : cases) {
        f.events.PointerMove(7, Sticks::Px(c.pointer));
        f.Frames(1);
        const std::string what = std::to_string(c.pointer.x) + "," + std::to_string(c.pointer.y);
        ExpectNear(f.left.value(), c.value, what);
        EXPECT_NEAR(f.inputs->GetAxis("Horizontal1"), c.value.x, 1e-4f) << what;
        EXPECT_NEAR(f.inputs->GetAxis("Vertical1"), c.value.y, 1e-4f) << what;
        // The knob follows the limited value, not the finger, so it stays within 100 units of the
        // centre.
        ExpectNear(f.left.handle->anchoredPosition(), c.value * 100, what + " knob");
    }
    // A release far outside the stick still lets it go.
    f.events.PointerUp(7, Sticks::Px({-1000, -200}));
    f.Frames(1);
    EXPECT_FALSE(f.left.held());
    ExpectNear(f.left.value(), {0, 0}, "released");
    EXPECT_EQ(f.inputs->GetAxis("Horizontal1"), 0.0f);
    ExpectNear(f.left.handle->anchoredPosition(), {0, 0}, "knob back");
}

TEST(Joystick, TwoThumbsDriveTwoSticks) {
    Sticks f;
    f.events.PointerDown(1, Sticks::Px({-400, -200}));
    f.events.PointerDown(2, Sticks::Px({400, -200}));
    f.events.PointerMove(1, Sticks::Px({-450, -200}));
    f.events.PointerMove(2, Sticks::Px({400, -150}));
    // A third finger on a held stick does not take it over.
    f.events.PointerDown(3, Sticks::Px({-400, -290}));
    f.events.PointerMove(3, Sticks::Px({-400, -300}));
    f.Frames(1);
    EXPECT_NEAR(f.inputs->GetAxis("Horizontal1"), -0.5f, 1e-4f);
    // Stays zero although finger 3 sits 100 units below the centre: only the finger that took the
    // stick moves it.
    EXPECT_EQ(f.inputs->GetAxis("Vertical1"), 0.0f);
    EXPECT_EQ(f.inputs->GetAxis("Horizontal2"), 0.0f);
    EXPECT_NEAR(f.inputs->GetAxis("Vertical2"), 0.5f, 1e-4f);
    f.events.PointerUp(3, Sticks::Px({-400, -300}));
    // Lifting the ignored finger must not release the stick either.
    EXPECT_TRUE(f.left.held());
    f.events.PointerUp(2, Sticks::Px({400, -150}));
    f.Frames(1);
    EXPECT_NEAR(f.inputs->GetAxis("Horizontal1"), -0.5f, 1e-4f);
    // Only the second stick returns to zero; the first keeps its −0.5.
    EXPECT_EQ(f.inputs->GetAxis("Vertical2"), 0.0f);
}

TEST(Joystick, HidingAHeldStickLetsGo) {
    Sticks f;
    f.events.PointerDown(1, Sticks::Px({-400, -200}));
    f.events.PointerMove(1, Sticks::Px({-300, -200}));
    f.Frames(1);
    EXPECT_NEAR(f.inputs->GetAxis("Horizontal1"), 1.0f, 1e-4f);
    f.left.gameObject().SetActive(false);
    f.Frames(1);
    EXPECT_FALSE(f.left.held());
    EXPECT_EQ(f.inputs->GetAxis("Horizontal1"), 0.0f);
    f.events.PointerMove(1, Sticks::Px({-200, -200}));  // the finger is still down
    f.Frames(1);
    // Hiding broke the tie to pointer 1, so its further moves change nothing.
    EXPECT_EQ(f.inputs->GetAxis("Horizontal1"), 0.0f);
}

TEST(Joystick, NamedAxesOverrideThePlayerNumber) {
    Sticks f;
    // Only the horizontal name is replaced; the vertical one is still built from the player
    // number.
    f.right.horizontalAxis = "Turn";
    EXPECT_EQ(f.right.horizontalAxisName(), "Turn");
    EXPECT_EQ(f.right.verticalAxisName(), "Vertical2");
    f.events.PointerDown(1, Sticks::Px({400, -200}));
    f.events.PointerMove(1, Sticks::Px({420, -200}));
    f.Frames(1);
    // 20 units of 100 give 0.2, written to the named axis instead of Horizontal2.
    EXPECT_NEAR(f.inputs->GetAxis("Turn"), 0.2f, 1e-4f);
    EXPECT_EQ(f.inputs->GetAxis("Horizontal2"), 0.0f);
}
