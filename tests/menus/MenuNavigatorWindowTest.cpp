/*
 * Checks that an open window keeps the navigator's focus to itself and gives it back once it is
 * gone. The scene puts Play on the canvas and two buttons inside an object tagged "Windows", and
 * the single test walks through it in order: show the focus, move it, destroy the window, show it
 * again.
 */
#include "menus/MenuNavigatorScr.h"

#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

/// Play on the canvas, and a window (tag "Windows") over it with Ok and Later.
struct MenuNavigatorWindowTest : ::testing::Test, MenuTestWorld {
    MenuNavigatorWindowTest() : MenuTestWorld(Data::InMemory) {
        auto button = [](const std::string& name, int x, int y) {
            return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchoredPosition": [)" +
                   std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [120, 60]}, {"type": "Image"},
                   {"type": "Button"}]})";
        };
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"},
              {"type": "MenuNavigatorScr", "FirstSelected": "Canvas/Play"}], "children": [)" +
                                   button("Play", 0, 200) + R"(, {"name": "Window", "tag": "Windows", "components": [
              {"type": "RectTransform", "sizeDelta": [600, 300]}], "children": [)" +
                                   button("Later", -150, 0) + ", " + button("Ok", 150, 0) + "]}]}");
        Open("Main_level");
    }
    std::string Focused() const {
        const engine::GameObject* o = At("Canvas").GetComponent<MenuNavigatorScr>()->focused();
        return o != nullptr ? o->name() : "";
    }
    // The second frame, with the axis back at 0, ends the push, so the next Step counts as a new
    // one.
    void Step(const std::string& axis, float value) {
        keys->SetAxis(axis, value);
        Frames(1);
        keys->SetAxis(axis, 0);
        Frames(1);
    }
};

TEST_F(MenuNavigatorWindowTest, WhileAWindowIsUpTheFocusStaysInIt) {
    keys->TapButton("Fire1");
    Frames(1);
    EXPECT_EQ(Focused(), "Later") << "the menu's first button is behind the window";
    Step("Horizontal1", 1);
    EXPECT_EQ(Focused(), "Ok");
    Step("Vertical1", 1);
    EXPECT_EQ(Focused(), "Ok") << "Play is behind the window";

    // With the window gone the next press starts over at FirstSelected, so Play takes the focus it
    // was refused above.
    world->Destroy(&At("Window"));
    Frames(1);
    keys->TapButton("Fire1");
    Frames(1);
    EXPECT_EQ(Focused(), "Play");
}

}  // namespace
}  // namespace holdout
