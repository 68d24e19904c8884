/*
 * Presses two scaled buttons through the event system, one clickable and one not, and reads back
 * their local scale while the pointer is down and after it is up. The two halves of the touch are
 * sent separately, since a full click would hide the held state between them.
 */
#include "menus/ButtonScr.h"

#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

struct ButtonScrTest : ::testing::Test, MenuTestWorld {
    ButtonScrTest() : MenuTestWorld(Data::InMemory) {
        auto button = [](const std::string& name, int x, bool clickable) {
            // A scale other than 1 shows that the button returns to its own size and not to a
            // fixed 1.
            return R"({"name": ")" + name + R"(", "scale": [2, 2, 1], "components": [
                {"type": "RectTransform", "anchoredPosition": [)" + std::to_string(x) + R"(, 0], "sizeDelta": [100, 60]},
                {"type": "Image"}, {"type": "Button", "interactable": )" + (clickable ? "true" : "false") + R"(},
                {"type": "ButtonScr"}]})";
        };
        PutScene("Main_level", GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)" +
                                   button("Live", -300, true) + ", " + button("Dead", 300, false) + "]}");
        Open("Main_level");
    }
    void Touch(const std::string& name, bool down) {
        const auto at = At(name).GetComponent<ui::RectTransform>()->ScreenCentre();
        ASSERT_TRUE(at);
        auto* events = world->service<ui::EventSystem>();
        if (down) events->PointerDown(0, *at);
        else events->PointerUp(0, *at);
    }
    engine::Vector3 Scale(const std::string& name) const { return At(name).transform().localScale(); }
};

TEST_F(ButtonScrTest, AClickableButtonShrinksWhileHeldAndAReleaseAlwaysRestoresIt) {
    struct Case {
        const char* button;
        engine::Vector3 held;
    };
    // Live is held at nine tenths of its scale on each axis: 2 becomes 1.8 and 1 becomes 0.9. Dead
    // keeps its 2, 2, 1.
    const Case cases[] = {{"Live", {1.8f, 1.8f, 0.9f}}, {"Dead", {2, 2, 1}}};
    for (const Case& c : cases) {
        Touch(c.button, true);
        EXPECT_EQ(Scale(c.button), c.held) << c.button;
        Touch(c.button, false);
        EXPECT_EQ(Scale(c.button), (engine::Vector3{2, 2, 1})) << c.button;
    }
    // A release restores the size even when the button was made unclickable while held.
    Touch("Live", true);
    // At this point Live is at 1.8, and it would stay there if the release first asked whether the
    // button is clickable.
    At("Live").GetComponent<ui::Button>()->interactable = false;
    Touch("Live", false);
    EXPECT_EQ(Scale("Live"), (engine::Vector3{2, 2, 1}));
}

}  // namespace
}  // namespace holdout
