/*
 * Drives the menu navigator with scripted pads and checks where the focus goes and which buttons
 * get clicked. The constructor writes a small scene into memory and opens it, then Tap and Hold
 * feed input and run frames. Results are read back in two ways: Focused asks the navigator, while
 * Clicks reads the audio log, since a button's only action here is to play its own cue. Each test
 * gets a new fixture, so no focus or sound carries over.
 */
#include "menus/MenuNavigatorScr.h"

#include "platform/ui/RectTransform.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// Buttons in a cross round B, each playing its own sound cue when clicked:
///
///        Back(39)
///   A(30)  B(31)  C(32)
///          D(33, not clickable)
///          E(34)
struct MenuNavigatorScrTest : ::testing::Test, MenuTestWorld {
    MenuNavigatorScrTest() : MenuTestWorld(Data::InMemory) {
        auto button = [](const std::string& name, int x, int y, int cue, bool clickable = true) {
            return R"({"name": ")" + name + R"(", "components": [
                {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + ", " + std::to_string(y) +
                   R"(], "sizeDelta": [120, 60]}, {"type": "Image"}, {"type": "Button", "interactable": )" +
                   (clickable ? "true" : "false") + R"(}, {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "GeneralObj",
                 "__Script": "GeneralScr", "___Method": "PlaySound", "____Parametr": ")" + std::to_string(cue) + R"("}]}]})";
        };
        // The frame starts inactive and with no size given, so the place and size the tests read
        // from it come from the navigator. D lies between B and E so that a move down has to pass
        // over a button that cannot be clicked.
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"},
              {"type": "MenuNavigatorScr", "FirstSelected": "Canvas/B", "BackBt": "Canvas/Back", "FocusFrame": "Canvas/Frame",
               "RepeatDelay": 5, "RepeatInterval": 2, "FrameMargin": 10}], "children": [)" +
                                   button("A", -300, 0, 30) + ", " + button("B", 0, 0, 31) + ", " + button("C", 300, 0, 32) +
                                   ", " + button("D", 0, -150, 33, false) + ", " + button("E", 20, -300, 34) + ", " +
                                   button("Back", -40, 250, 39) + R"(,
              {"name": "Frame", "active": false, "components": [{"type": "RectTransform"}]}]})");
        Open("Main_level");
        audio->ClearLog();
    }
    MenuNavigatorScr& navigator() const { return *At("Canvas").GetComponent<MenuNavigatorScr>(); }
    std::string Focused() const {
        const engine::GameObject* o = navigator().focused();
        return o != nullptr ? o->name() : "";
    }
    void Tap(const std::string& button) {
        keys->TapButton(button);
        Frames(1);
    }
    /// Holds the axis for `frames` frames, then lets go.
    void Hold(const std::string& axis, float value, int frames) {
        keys->SetAxis(axis, value);
        Frames(frames);
        keys->SetAxis(axis, 0);
        // A frame with the axis at rest. Without it, a second Hold on the same axis would reach
        // the navigator as one unbroken push.
        Frames(1);
    }
    /// Which of the cues 30 … 39 were heard, in order.
    std::vector<int> Clicks() const {
        std::vector<int> out;
        for (const auto& play : audio->plays()) {
            // Clips are named "cue" plus two digits, so the text from the fourth character on is
            // the number: "cue31" gives 31.
            const int cue = std::stoi(play.clip.substr(3));
            if (cue >= 30 && cue <= 39) out.push_back(cue);
        }
        return out;
    }
};

TEST_F(MenuNavigatorScrTest, TheFirstPressOnlyShowsTheFocus) {
    EXPECT_EQ(world->Find("Frame"), nullptr) << "a pointer player never sees the focus";
    Tap("Fire1");
    EXPECT_TRUE(Clicks().empty());
    EXPECT_EQ(Focused(), "B");
    ASSERT_NE(world->Find("Frame"), nullptr);
    const auto* frame = At("Frame").GetComponent<ui::RectTransform>();
    EXPECT_EQ(frame->anchoredPosition(), (engine::Vector2{0, 0}));
    // FrameMargin 10 is added on both sides of B's 120 by 60: 120 + 20 = 140 and 60 + 20 = 80.
    EXPECT_EQ(frame->sizeDelta(), (engine::Vector2{140, 80}));

    Tap("Fire1");
    EXPECT_EQ(Clicks(), (std::vector<int>{31}));
}

TEST_F(MenuNavigatorScrTest, AnyPlayersDirectionMovesToTheNearestClickableButtonThatWay) {
    Tap("Fire3");
    struct Step {
        const char* axis;
        float value;
        const char* to;
    };
    // Each step starts where the last one ended, beginning at B, so the order matters. The second
    // push right finds nothing beyond C and stays. A tilt of -0.8 moves the focus but -0.3 does
    // not. Going down from B skips D and lands on E.
    const Step steps[] = {{"Horizontal1", 1, "C"},   {"Horizontal1", 1, "C"},  {"Horizontal2", -0.8f, "B"},
                          {"Vertical4", -1, "E"},    {"Vertical2", 1, "B"},    {"Vertical1", 1, "Back"},
                          {"Horizontal3", -0.3f, "Back"}, {"Vertical3", -1, "B"}, {"Horizontal2", -1, "A"}};
    for (const Step& s : steps) {
        Hold(s.axis, s.value, 1);
        EXPECT_EQ(Focused(), s.to) << s.axis << " " << s.value;
        EXPECT_EQ(At("Frame").GetComponent<ui::RectTransform>()->anchoredPosition(),
                  At(s.to).GetComponent<ui::RectTransform>()->anchoredPosition());
    }
    Tap("Fire2");
    EXPECT_EQ(Clicks(), (std::vector<int>{30}));
}

TEST_F(MenuNavigatorScrTest, AHeldDirectionRepeatsAfterItsDelay) {
    Tap("Fire1");
    Hold("Horizontal1", 1, 1);
    ASSERT_EQ(Focused(), "C");
    // The turn to the left moves at once, from C to B, and starts the delay of 5 frames. Four more
    // frames change nothing, and the fifth repeats the move to A.
    keys->SetAxis("Horizontal1", -1);
    Frames(1);
    EXPECT_EQ(Focused(), "B");
    Frames(4);
    EXPECT_EQ(Focused(), "B") << "still within the delay";
    Frames(1);
    EXPECT_EQ(Focused(), "A");
}

TEST_F(MenuNavigatorScrTest, ThePauseButtonGoesBackAndAFocusThatVanishesStartsOver) {
    Tap("Pause");
    EXPECT_EQ(Clicks(), (std::vector<int>{39}));
    Tap("Fire1");
    Hold("Horizontal1", 1, 1);
    ASSERT_EQ(Focused(), "C");
    At("C").SetActive(false);
    // Unlike the very first press, this one both returns the focus to B and clicks it, hence 31
    // after the 39 of the pause button.
    Tap("Fire1");
    EXPECT_EQ(Focused(), "B") << "back to the first button";
    EXPECT_EQ(Clicks(), (std::vector<int>{39, 31}));
}

}  // namespace
}  // namespace holdout
