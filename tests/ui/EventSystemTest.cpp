/*
 * Feeds pointer presses, moves and releases to the event system and checks which button handlers
 * run, in what order. The Buttons fixture writes each handler call to a log, so one comparison
 * covers both the receiver and the sequence. Pointers carry a number, and a press ties that
 * pointer to a button until its release or cancel. Further tests cover handlers named in scene
 * data and listeners tied to an owner.
 */
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/ui/UiFixture.h"

#include <gtest/gtest.h>

using engine::Vector2;
using uitest::UiFixture;

namespace {

/// A canvas with two overlapping buttons: A at x −100 … 100, then B (a later sibling) at x 0 … 200.
struct Buttons : UiFixture {
    // Members are initialised in the order declared, so the canvas must stay above the buttons,
    // which are placed on it.
    ui::Canvas& canvas = MakeCanvas();
    ui::EventSystem& events = *world->service<ui::EventSystem>();
    ui::Button& a = MakeButton("A", {0, 0});
    ui::Button& b = MakeButton("B", {100, 0});
    // Constructed after the buttons, which is fine because their listeners touch it only when an
    // event fires. The listeners hold this, so the fixture must not move.
    std::vector<std::string> log;

    ui::Button& MakeButton(const std::string& name, Vector2 at) {
        auto& rt = Element(name, canvas.transform(), at, {200, 100});
        // The image gives the button an area that the pointer can hit.
        rt.gameObject().AddComponent<ui::Image>();
        auto& button = rt.gameObject().AddComponent<ui::Button>();
        button.onClick.AddListener([this, name] { log.push_back(name + ".click"); });
        button.onPointerDown.AddListener([this, name] { log.push_back(name + ".down"); });
        button.onPointerUp.AddListener([this, name] { log.push_back(name + ".up"); });
        return button;
    }
    /// Canvas units to window pixels (the canvas is 1:1 with a 1280 × 720 window).
    static Vector2 Px(Vector2 canvasPoint) { return {640 + canvasPoint.x, 360 - canvasPoint.y}; }
    void Tap(Vector2 at, int pointer = ui::EventSystem::kMousePointer) {
        events.PointerDown(pointer, Px(at));
        events.PointerUp(pointer, Px(at));
    }
};

using Log = std::vector<std::string>;

}  // namespace

TEST(EventSystem, ClickGoesToTheTopmostButton) {
    Buttons f;
    f.Tap({50, 0});  // both are under it; B was added later
    // The release is reported before the click.
    EXPECT_EQ(f.log, (Log{"B.down", "B.up", "B.click"}));
    f.log.clear();
    f.Tap({-80, 20});
    EXPECT_EQ(f.log, (Log{"A.down", "A.up", "A.click"}));
    f.log.clear();
    // x 400 is outside both buttons, so no handler runs.
    f.Tap({400, 0});
    EXPECT_TRUE(f.log.empty());
}

TEST(EventSystem, ButtonThatIsNotClickableGetsThePressButNoClick) {
    Buttons f;
    f.b.interactable = false;
    f.Tap({50, 0});
    // The press and release still reach B (press feedback decides for itself); it blocks A.
    EXPECT_EQ(f.log, (Log{"B.down", "B.up"}));
}

TEST(EventSystem, OnlyRaycastTargetsCatchThePointer) {
    for (bool blocks : {false, true}) {
        // A new fixture for each pass, so the log starts empty.
        Buttons f;
        // Added after the buttons and covering both, so it is hit first whenever its image is a
        // raycast target; otherwise the tap falls through to A.
        auto& cover = f.Element("Cover", f.canvas.transform(), {0, 0}, {1000, 500});
        cover.gameObject().AddComponent<ui::Image>().raycastTarget = blocks;
        f.Tap({-80, 0});
        EXPECT_EQ(f.log, blocks ? Log{} : (Log{"A.down", "A.up", "A.click"})) << blocks;
    }
}

TEST(EventSystem, PressOnAChildLabelGoesToItsButton) {
    Buttons f;
    auto& label = f.Element("Label", f.b.transform(), {0, 0}, {50, 20});
    label.gameObject().AddComponent<ui::Text>().text = "Buy";
    // The point is inside the label at B's centre. The label has no handlers, so the press passes
    // up to its parent button.
    f.Tap({100, 5});
    EXPECT_EQ(f.log, (Log{"B.down", "B.up", "B.click"}));
}

TEST(EventSystem, ClickOnlyWhenReleasedOverThePressedButton) {
    Buttons f;
    f.events.PointerDown(1, Buttons::Px({-80, 0}));
    f.events.PointerUp(1, Buttons::Px({150, 0}));  // over B
    // The release goes to A, which was pressed, even though the pointer is over B; B hears nothing
    // and nobody gets a click.
    EXPECT_EQ(f.log, (Log{"A.down", "A.up"}));
    f.log.clear();

    f.events.PointerDown(1, Buttons::Px({-80, 0}));
    f.events.PointerMove(1, Buttons::Px({500, 300}));
    f.events.PointerMove(1, Buttons::Px({-90, 10}));
    f.events.PointerUp(1, Buttons::Px({-90, 10}));
    // Leaving the button and coming back still counts as a click: what matters is where the
    // release happens.
    EXPECT_EQ(f.log, (Log{"A.down", "A.up", "A.click"}));
    f.log.clear();

    f.events.PointerDown(2, Buttons::Px({-80, 0}));
    f.events.PointerCancel(2);
    // Cancelling releases the button, so it gets its up event, but without a click.
    EXPECT_EQ(f.log, (Log{"A.down", "A.up"}));
}

TEST(EventSystem, HigherCanvasIsOnTop) {
    Buttons f;
    // The second canvas is created later and would cover the whole window, so only this higher
    // order keeps A and B on top of it.
    f.canvas.sortingOrder = 5;
    auto& under = f.MakeCanvas("Under");
    auto& rt = f.Element("Big", under.transform(), {0, 0}, {1280, 720});
    rt.gameObject().AddComponent<ui::Image>();
    auto& big = rt.gameObject().AddComponent<ui::Button>();
    int bigClicks = 0;
    big.onClick.AddListener([&] { ++bigClicks; });
    f.Tap({-80, 0});
    f.Tap({-500, 0});
    EXPECT_EQ(f.log, (Log{"A.down", "A.up", "A.click"}));
    // The tap at −80 is caught by A; the one at −500 misses both small buttons and reaches the big
    // one.
    EXPECT_EQ(bigClicks, 1);
}

TEST(EventSystem, PressedButtonTintsItsImage) {
    Buttons f;
    EXPECT_EQ(f.a.tint(), f.a.normalColor);
    f.events.PointerDown(0, Buttons::Px({-80, 0}));
    EXPECT_TRUE(f.a.pressed());
    EXPECT_EQ(f.a.tint(), f.a.pressedColor);
    f.events.PointerUp(0, Buttons::Px({-80, 0}));
    EXPECT_EQ(f.a.tint(), f.a.normalColor);
    f.a.interactable = false;
    // The disabled colour applies without any pointer event.
    EXPECT_EQ(f.a.tint(), f.a.disabledColor);
}

TEST(EventSystem, DataBoundHandlersCallByName) {
    UiFixture f;
    f.world->files().Put("scenes/Menu.json", R"({"objects": [
      {"name": "Receiver", "components": [{"type": "Recorder"}]},
      {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "FireBt", "components": [{"type": "RectTransform", "sizeDelta": [100, 100]}, {"type": "Image"},
          {"type": "Button",
           "onPointerDown": [{"target": "Receiver", "component": "Recorder", "method": "Hit"}],
           "onClick": [{"target": "Receiver", "component": "Recorder", "method": "Say", "argument": "2"},
                       {"target": "Receiver", "component": "Recorder", "method": "NoSuchMethod"}]}]}]}]})");
    f.world->LoadSceneNow("Menu");
    auto& events = *f.world->service<ui::EventSystem>();
    events.PointerDown(0, {640, 360});
    // The release is 5 and 2 pixels off the press but still within the 100 × 100 button at the
    // window's centre, so it clicks.
    events.PointerUp(0, {645, 362});
    auto* rec = f.world->Find("Receiver")->GetComponent<uitest::Recorder>();
    EXPECT_EQ(rec->calls, (Log{"Hit", "Say:2"}));
}

TEST(UiEvent, OwnedListenersGoWithTheirOwner) {
    UiFixture f;
    auto& owner = f.world->CreateObject("Owner").AddComponent<uitest::Recorder>();
    ui::UiEvent event;
    int free = 0, owned = 0;
    event.AddListener([&] { ++free; });
    event.AddListener(owner, [&] { ++owned; });
    event.Invoke();
    // No frame is run after this: the listener must be gone by the very next Invoke. The listener
    // without an owner stays, so it counts 2 and the owned one 1.
    f.world->Destroy(&owner.gameObject());
    event.Invoke();
    EXPECT_EQ(free, 2);
    EXPECT_EQ(owned, 1);
    EXPECT_EQ(event.listenerCount(), 1u);
    event.RemoveAllListeners();
    event.Invoke();
    EXPECT_EQ(free, 2);
}
