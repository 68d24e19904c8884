#include "menus/ShowFps.h"

#include "platform/ui/Text.h"
#include "tests/menus/MenuTestWorld.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

using menutest::MenuTestWorld;

TEST(ShowFpsTest, ASteadyThirtyFramesASecondSettlesOnALabelOfThirty) {
    MenuTestWorld menu(MenuTestWorld::Data::InMemory);
    menu.world->clock().setFixedDeltaTime(1.0f / 30);
    menu.PutScene("Main_level", MenuTestWorld::GeneralObject() + R"(, {"name": "Canvas", "components": [{"type": "Canvas"}],
        "children": [{"name": "FpsTx", "components": [{"type": "RectTransform"}, {"type": "Text"}, {"type": "ShowFps"}]}]})");
    menu.Open("Main_level");  // one frame
    const auto& label = menu.At("FpsTx").GetComponent<ui::Text>()->text;
    // The smoothed frame time starts at 0 and moves a tenth of the way each frame.
    EXPECT_EQ(label, "300");
    menu.Frames(1);
    EXPECT_EQ(label, "158");
    menu.Frames(200);
    EXPECT_EQ(label, "30");
    EXPECT_NEAR(menu.At("FpsTx").GetComponent<ShowFps>()->deltaTime, 1.0f / 30, 1e-6f);
}

}  // namespace
}  // namespace holdout
