// Supply boxes in a level are drawn by their place like the figures: in front of what stands
// behind them, behind what stands in front, with their parachute and icon just around the box.

#include "tests/game/LevelPlay.h"

#include "effects/DrawOrders.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using holdout::DrawOrders;

TEST(SupplyBoxOrder, EveryBoxIsDrawnBetweenTheFiguresBehindAndInFrontOfIt) {
    gametest::LevelPlay level("Game_level");
    engine::GameObject& behind = level.Spawn("Zombie1", {300, -150, 0});
    engine::GameObject& before = level.Spawn("Zombie1", {300, -340, 0});
    for (int kind = 1; kind <= 10; ++kind) {
        const std::string name = "Box" + std::to_string(kind);
        SCOPED_TRACE(name);
        engine::GameObject& box = level.Spawn(name, {360, -250, 0});
        level.game.Frames(2);
        const std::int32_t order = DrawOrders::OrderOf(box, false);
        EXPECT_GT(order, DrawOrders::OrderOf(behind, true));
        EXPECT_LT(order, DrawOrders::OrderOf(before, true));
        ASSERT_EQ(box.transform().childCount(), 2);
        EXPECT_LT(DrawOrders::OrderOf(box.transform().GetChild(0)->gameObject(), false), order) << "the parachute";
        EXPECT_GT(DrawOrders::OrderOf(box.transform().GetChild(1)->gameObject(), false), order) << "the icon";
        level.world().Destroy(&box);
    }
}

}  // namespace
