/*
 * Checks that a keyboard shortcut clicks the button on its own object. Each test button plays a
 * different cue through GeneralScr, so the audio log tells which one was clicked and how often.
 * The fixture opens the scene and then clears the log, so the tests count only their own key
 * presses.
 */
#include "menus/WebButtonScr.h"

#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// Buttons with shortcuts, each playing its own cue: A on "1" (cue 30), Locked on "2" (cue 31,
/// not clickable), Odd on a key that does not exist (cue 32), Plain without a button.
struct WebButtonScrTest : ::testing::Test, MenuTestWorld {
    WebButtonScrTest() : MenuTestWorld(Data::InMemory) {
        // The cue number is the only trace a click leaves, so it must differ from button to
        // button.
        auto button = [](const std::string& name, const std::string& key, int cue, bool clickable) {
            return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform"}, {"type": "Button",
                "interactable": )" + (clickable ? "true" : "false") + R"(}, {"type": "WebButtonScr", "Key": ")" + key +
                   R"("}, {"type": "ExecuteScriptScr", "exestruct": [{"_Object": "GeneralObj", "__Script": "GeneralScr",
                "___Method": "PlaySound", "____Parametr": ")" + std::to_string(cue) + R"("}]}]})";
        };
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                   button("A", "Alpha1", 30, true) + ", " + button("Locked", "2", 31, false) + ", " +
                                   button("Odd", "NoSuchKey", 32, true) +
                                   R"(, {"name": "Plain", "components": [{"type": "WebButtonScr", "Key": "3"}]}]})");
        Open("Main_level");
        audio->ClearLog();
    }
};

TEST_F(WebButtonScrTest, AKeyGoingDownClicksItsButtonOnce) {
    keys->SetKey(input::Key::Num1, true);
    // The key stays down for five frames and still has to give one click; only after its release
    // does the next tap count as the second.
    Frames(5);
    keys->SetKey(input::Key::Num1, false);
    Frames(1);
    EXPECT_EQ(Heard(30).size(), 1u) << "held keys do not repeat";
    keys->TapKey(input::Key::Num1);
    Frames(1);
    EXPECT_EQ(Heard(30).size(), 2u);
}

TEST_F(WebButtonScrTest, ALockedButtonAnUnknownKeyAndAMissingButtonDoNothing) {
    // Num2 belongs to the locked button, Num3 to the object without a Button, and Space to none of
    // them, so it must not set off the one with the unknown key name. Cue 30 is checked too, since
    // these keys must not reach A.
    for (const input::Key key : {input::Key::Num2, input::Key::Num3, input::Key::Space}) {
        keys->TapKey(key);
        Frames(1);
    }
    for (int cue : {30, 31, 32}) EXPECT_TRUE(Heard(cue).empty()) << cue;
}

}  // namespace
}  // namespace holdout
