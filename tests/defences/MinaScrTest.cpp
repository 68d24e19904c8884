/*
 * Tests a mine that looks for zombies every half second, explodes when one is close, and explodes
 * by itself after a minute. The mine spawns its blast from a template and hands over its own
 * damage and reach. The blast also comes when the mine's item is worn down, but not when the mine
 * is cleared away after the level's director. Blasts stay in the scene, so the tests can count
 * them.
 */
#include "tests/defences/DevicesTestWorld.h"

#include <gtest/gtest.h>

namespace holdout::herotest {
namespace {

constexpr engine::Vector3 kMineAt{300, -220, 0};

TEST(MinaScr, GoesOffWhenAZombieComesStrictlyWithinItsRadius) {
    struct Case {
        float distance;
        bool goesOff;
    };
    // At exactly 60, the Radius in the mine's template, the zombie is still outside.
    for (const Case c : {Case{59.9f, true}, Case{60, false}}) {
        SCOPED_TRACE(c.distance);
        DevicesTestWorld w;
        auto& mine = w.Place<MinaScr>(w.mine, kMineAt);
        engine::Ref<engine::GameObject> keep(&mine.gameObject());
        w.AddZombie(kMineAt + engine::Vector3{0, c.distance, 0});
        // 0.45 s is before the first check at 0.5 s, and the further 0.15 s takes the mine just
        // past it.
        w.Seconds(0.45f);
        EXPECT_TRUE(keep) << "the first check comes half a second after the start";
        w.Seconds(0.15f);
        EXPECT_EQ(!keep, c.goesOff);
        const auto blasts = w.Named("Blast(Clone)");
        ASSERT_EQ(blasts.size(), c.goesOff ? 1u : 0u);
        if (c.goesOff) {
            EXPECT_EQ(blasts[0]->transform().position(), kMineAt);
        }
    }
}

TEST(MinaScr, ItsBlastIsAHeroBlastOfItsLevelAndReach) {
    DevicesTestWorld w;
    auto& mine = w.Place<MinaScr>(w.mine, kMineAt);
    mine.Level = 3;
    // The reach is given squared, and its root is about 360.6. The zombie at 350 (122500) is
    // therefore inside and the one at 361 (130321) outside.
    mine.BoomRadiusSqr = 130000;
    ZombieScr& onTop = w.AddZombie(kMineAt);
    ZombieScr& far = w.AddZombie(kMineAt + engine::Vector3{350, 0, 0});
    ZombieScr& beyond = w.AddZombie(kMineAt + engine::Vector3{361, 0, 0});
    w.Seconds(0.7f);
    engine::GameObject* blast = w.world->Find("Blast(Clone)");
    ASSERT_NE(blast, nullptr);
    const HeroBoomScr* boom = blast->GetComponent<HeroBoomScr>();
    // Level 3 makes the damage 90, in place of the 20 written in the blast's template.
    EXPECT_EQ(boom->Dmg, 90);
    EXPECT_EQ(boom->SqrtDistance, 130000);
    EXPECT_TRUE(boom->exploded());
    EXPECT_EQ(onTop.Hp, 1000 - 90);
    EXPECT_EQ(far.Hp, 1000 - 6) << "ceiling of 90 x (1 - 122500 / 130000)";
    EXPECT_EQ(beyond.Hp, 1000);
}

TEST(MinaScr, WhateverRemovesItDuringTheLevelLeavesItsBlast) {
    DevicesTestWorld w;
    // The director stands for a running level; without it, a mine removed by something else leaves
    // no blast, as the last test shows.
    w.AddDirector();
    auto& mine = w.Place<MinaScr>(w.mine, kMineAt);
    engine::Ref<engine::GameObject> keep(&mine.gameObject());
    w.Frames(1);
    // The template gives the item 10 health, so this takes it to zero.
    mine.gameObject().GetComponent<ItemScr>()->Hp -= 10;  // worn down by zombies
    w.Frames(1);
    EXPECT_FALSE(keep);
    EXPECT_EQ(w.Named("Blast(Clone)").size(), 1u);
    EXPECT_EQ(w.Played(19), 1) << "the item's own farewell comes too";
}

TEST(MinaScr, GoesOffByItselfAfterAMinute) {
    DevicesTestWorld w;
    auto& mine = w.Place<MinaScr>(w.mine, kMineAt);
    engine::Ref<engine::GameObject> keep(&mine.gameObject());
    w.Seconds(59.9f);
    EXPECT_TRUE(keep);
    w.Seconds(0.2f);
    EXPECT_FALSE(keep);
    EXPECT_EQ(w.Named("Blast(Clone)").size(), 1u);
}

TEST(MinaScr, OnAClientItNeitherTriggersNorRunsOut) {
    for (const bool server : {true, false}) {
        SCOPED_TRACE(server);
        DevicesTestWorld w;
        w.PlayOnTwoDevices(server);
        auto& mine = w.Place<MinaScr>(w.mine, kMineAt);
        engine::Ref<engine::GameObject> keep(&mine.gameObject());
        w.AddZombie(kMineAt);
        // 61 s covers both ways of going off: the zombie on top of the mine and the minute running
        // out. The client's mine outlasts both.
        w.Seconds(61);
        EXPECT_EQ(static_cast<bool>(keep), !server);
    }
}

TEST(MinaScr, SweptAwayWithItsLevelItLeavesNoBlast) {
    DevicesTestWorld w;
    GameManagerScr& director = w.AddDirector();
    auto& mine = w.Place<MinaScr>(w.mine, kMineAt);
    w.Frames(1);
    // The director is destroyed before the mine, so the level is already over when the mine goes.
    w.world->Destroy(&director.gameObject());
    w.world->Destroy(&mine.gameObject());
    w.Frames(2);
    EXPECT_TRUE(w.Named("Blast(Clone)").empty());
}

}  // namespace
}  // namespace holdout::herotest
