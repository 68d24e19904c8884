/*
 * Exercises a tower that zaps the zombies within its reach twice a second until its time runs out.
 * Each test places the tower from its template and sets its level fields before the first frame,
 * because that frame turns them into reach, damage, health and lifetime. Zombies start with 1000
 * health, so lost health shows how often and how hard they were hit. Waits end slightly before or
 * after a multiple of half a second to stay clear of the exact moment of a zap.
 */
#include "tests/defences/DevicesTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout::herotest {
namespace {

constexpr engine::Vector3 kTowerAt{0, -200, 0};

TEST(ElectricTowerScr, ZapsOnlyZombiesStrictlyInsideItsReach) {
    struct Case {
        std::int32_t levelRadius;
        float distance;
        bool zapped;
    };
    // Level 1 reaches 200 units, level 3 reaches 200 x 1.6 = 320 (squared 102400).
    for (const Case c : {Case{1, 199.9f, true}, Case{1, 200, false}, Case{3, 319.9f, true}, Case{3, 320, false}}) {
        SCOPED_TRACE(std::to_string(c.levelRadius) + " at " + std::to_string(c.distance));
        DevicesTestWorld w;
        auto& tower = w.Place<ElectricTowerScr>(w.tower, kTowerAt);
        tower.LevelRadius = c.levelRadius;
        // Below the tower: the reach is measured in x and y alike.
        ZombieScr& zombie = w.AddZombie(kTowerAt + engine::Vector3{0, -c.distance, 0});
        // Just past the first zap at 0.5 s and well before the second at 1 s.
        w.Seconds(0.55f);
        // Radius holds the squared reach after the start: 200 x 200 = 40000 and 320 x 320 =
        // 102400.
        EXPECT_FLOAT_EQ(tower.Radius, c.levelRadius == 1 ? 40000 : 102400);
        EXPECT_EQ(zombie.Hp < 1000, c.zapped);
        EXPECT_EQ(zombie.isMig, c.zapped) << "a zap is a hit";
        // The ring grows with the reach: its template scale of 2 times 1.6 is 3.2 at level 3.
        const float ring = c.levelRadius == 1 ? 2 : 3.2f;
        EXPECT_FLOAT_EQ(tower.transform().GetChild(0)->localScale().x, ring);
        EXPECT_FLOAT_EQ(tower.transform().GetChild(0)->localScale().y, ring);
    }
}

TEST(ElectricTowerScr, ZapsTwiceASecondForItsDamageLevel) {
    DevicesTestWorld w;
    auto& tower = w.Place<ElectricTowerScr>(w.tower, kTowerAt);
    tower.LevelDmg = 3;
    ZombieScr& near = w.AddZombie(kTowerAt + engine::Vector3{120, 0, 0});
    ZombieScr& other = w.AddZombie(kTowerAt + engine::Vector3{-50, 30, 0});
    w.Seconds(0.45f);
    EXPECT_EQ(near.Hp, 1000) << "the first zap comes half a second after the start";
    w.Seconds(0.1f);
    EXPECT_EQ(near.Hp, 997);
    EXPECT_EQ(other.Hp, 997);
    w.Seconds(1.1f);
    // By 1.65 s the zaps at 0.5, 1.0 and 1.5 s have landed, and 3 x 3 = 9 is gone from 1000. Both
    // zombies are hit by the same zap.
    EXPECT_EQ(near.Hp, 991);
    EXPECT_EQ(tower.Dmg, 3);
}

TEST(ElectricTowerScr, EnduranceMultipliesItsHealthAndStretchesItsTime) {
    struct Case {
        std::int32_t levelHp;
        float healthTimes;
        float seconds;
    };
    // A level below 1 counts as 1 rather than leaving a tower without health.
    for (const Case c : {Case{1, 1, 6}, Case{5, 5, 13.2f}, Case{0, 1, 6}}) {
        SCOPED_TRACE(c.levelHp);
        DevicesTestWorld w;
        auto& tower = w.Place<ElectricTowerScr>(w.tower, kTowerAt);
        tower.LevelHp = c.levelHp;
        engine::Ref<engine::GameObject> keep(&tower.gameObject());
        // The tower raises its item's health in its first frame, and the item has to end up full
        // at the new maximum.
        w.Frames(1);
        const ItemScr* item = keep->GetComponent<ItemScr>();
        EXPECT_FLOAT_EQ(item->MaxHp, 50 * c.healthTimes);
        EXPECT_FLOAT_EQ(item->Hp, item->MaxHp);
        w.Seconds(c.seconds - 0.1f);
        EXPECT_TRUE(keep);
        w.Seconds(0.2f);
        EXPECT_FALSE(keep) << "its time is up and its item is gone";
    }
}

TEST(ElectricTowerScr, ZapsAndRunsOutOnlyWhereTheGameIsSimulated) {
    struct Case {
        bool twoDevices;
        bool server;
        bool simulated;
    };
    // A game on one device simulates itself; with two devices the server does, and the client only
    // shows the tower.
    for (const Case c : {Case{false, false, true}, Case{true, true, true}, Case{true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.twoDevices) + std::to_string(c.server));
        DevicesTestWorld w;
        if (c.twoDevices) w.PlayOnTwoDevices(c.server);
        auto& tower = w.Place<ElectricTowerScr>(w.tower, kTowerAt);
        engine::Ref<engine::GameObject> keep(&tower.gameObject());
        ZombieScr& zombie = w.AddZombie(kTowerAt + engine::Vector3{50, 0, 0});
        w.Seconds(1.1f);
        EXPECT_EQ(zombie.Hp < 1000, c.simulated);
        // Brings the total to 7.1 s, past the 6 s a level 1 tower lasts.
        w.Seconds(6);
        EXPECT_EQ(static_cast<bool>(keep), !c.simulated) << "a client's tower waits for the server's word";
    }
}

TEST(ElectricTowerScr, AZombieGoneSinceTheLastRefreshIsSkipped) {
    DevicesTestWorld w;
    auto& tower = w.Place<ElectricTowerScr>(w.tower, kTowerAt);
    ZombieScr& gone = w.AddZombie(kTowerAt + engine::Vector3{20, 0, 0});
    ZombieScr& stays = w.AddZombie(kTowerAt + engine::Vector3{40, 0, 0});
    // One frame fills the tower's list with both zombies.
    w.Frames(1);
    ASSERT_EQ(tower.Zombies.size(), 2u);
    w.world->Destroy(&gone.gameObject());
    // Called directly, with no frame in between, so the list still holds the destroyed zombie. One
    // bolt and one wounded zombie show that the entry was passed over.
    tower.HitZombie();
    EXPECT_EQ(stays.Hp, 999);
    EXPECT_EQ(w.Named("Zap(Clone)").size(), 1u);
}

TEST(ElectricTowerScr, EachZapShowsABoltFromTheOrbToTheZombie) {
    DevicesTestWorld w;
    auto& tower = w.Place<ElectricTowerScr>(w.tower, kTowerAt);
    // The orb sits 100 above the tower's origin at -200, which puts the start of the bolt at (0,
    // -100).
    tower.ZapFrom = {0, 100, 0};
    // The length of the bolt picture in its own units, so its far end is the local point (50, 0,
    // 0).
    tower.ZapLength = 50;
    // The bolt aims above the zombie's feet: from (0, -100) to (100, -200 + aim height).
    w.AddZombie({100, -200 - ElectricTowerScr::kZapAimHeight, 0});
    w.Seconds(0.55f);
    const auto bolts = w.Named("Zap(Clone)");
    ASSERT_EQ(bolts.size(), 1u);
    const engine::Transform& bolt = bolts[0]->transform();
    EXPECT_EQ(bolt.position(), (engine::Vector3{0, -100, 0}));
    // Mapping the local end into the world checks turn and stretch together: the way to (100,
    // -200) is about 141.4 units, some 2.83 times the picture's 50.
    const engine::Vector3 tip = bolt.TransformPoint({50, 0, 0});
    EXPECT_NEAR(tip.x, 100, 1e-3);
    EXPECT_NEAR(tip.y, -200, 1e-3);
}

}  // namespace
}  // namespace holdout::herotest
