// What the client's placements and the other hero's shots do in the first level, with the shipped
// templates.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "twodevice/IDScr.h"
#include "twodevice/MessageReceiver.h"

#include <gtest/gtest.h>

namespace twodevicelevel {
namespace {

using holdout::MessageReceiver;

struct ServerLevel {
    ServerLevel() : game("Game_level") {
        game.Frames(2);
        general = world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        general->isMultiplayer = true;
        general->isServer = true;
    }
    engine::World& world() { return game.world(); }
    int Count(const char* name) { return world().CountObjectsNamed(name); }
    gametest::GameFixture game;
    holdout::GeneralScr* general = nullptr;
};

TEST(TwoDeviceLevel, APlacementBuildsTheBarricadeOnTheGroundWithItsIdentifier) {
    ServerLevel level;
    const int before = level.Count("Barricade1(Clone)");
    ASSERT_TRUE(MessageReceiver::Apply(*level.general, {4, 1, 0x20, 0x0E, 0x20, 0x07}));  // offsets 3616, 1824
    level.game.Frames(1);
    ASSERT_EQ(level.Count("Barricade1(Clone)"), before + 1);
    engine::GameObject* built = nullptr;
    for (engine::GameObject* o : level.world().FindGameObjectsWithTag("Items")) {
        if (o->name() == "Barricade1(Clone)") built = o;
    }
    ASSERT_NE(built, nullptr);
    const engine::Vector2 c = level.general->CenterXY;
    EXPECT_EQ(built->transform().position(), (engine::Vector3{c.x + 3616, c.y + 1824, 0}));
    EXPECT_NE(built->GetComponent<holdout::IDScr>()->ID, 0);
    EXPECT_EQ(level.Count("Puff(Clone)"), 1);

    // A barricade the hero does not have is not built.
    EXPECT_FALSE(MessageReceiver::Apply(*level.general, {4, 3, 0x20, 0x0E, 0x20, 0x07}));
    EXPECT_FALSE(MessageReceiver::Apply(*level.general, {4, 255, 0x20, 0x0E, 0x20, 0x07}));
    level.game.Frames(1);
    EXPECT_EQ(level.Count("Barricade1(Clone)") + level.Count("Barricade2(Clone)"), before + 1);
}

TEST(TwoDeviceLevel, AShotFiresFromTheOtherHerosCopy) {
    ServerLevel level;
    ASSERT_TRUE(MessageReceiver::Apply(*level.general, {3, 0x00, 0x0E, 0x00, 0x07, 1, 0}));
    ASSERT_NE(level.general->HeroB.get(), nullptr);
    const int bullets = level.Count("Bullet(Clone)");
    EXPECT_TRUE(MessageReceiver::Apply(*level.general, {2, 3, 0, 0}));  // weapon 3: three bullets
    EXPECT_EQ(level.Count("Bullet(Clone)"), bullets + 3);
    EXPECT_TRUE(MessageReceiver::Apply(*level.general, {2, 1, 45, 0}));
    EXPECT_EQ(level.Count("Bullet(Clone)"), bullets + 4);
    EXPECT_FALSE(MessageReceiver::Apply(*level.general, {2, 7, 0, 0}));
    EXPECT_FALSE(MessageReceiver::Apply(*level.general, {2, 0, 0, 0}));
    EXPECT_EQ(level.Count("Bullet(Clone)"), bullets + 4);
}

}  // namespace
}  // namespace twodevicelevel
