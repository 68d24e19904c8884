/*
 * Tests the two ways an enemy hurts from a distance: a projectile that flies until it touches
 * something or times out, and a blast that hurts everything within its reach. Projectiles are made
 * from a template by Fire and mostly left to the physics, while blasts are mostly set off by a
 * direct call to BoomDamage. Results are read from the heroes' and items' health, their effect
 * times and the objects left in the world. The expected distances rest on frames of 1/60 s.
 */
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/ui/SpriteRenderer.h"
#include "tests/zombies/ZombieTestWorld.h"
#include "zombies/EnemyBoomScr.h"
#include "zombies/EnemyBulletScr.h"

#include <gtest/gtest.h>

#include <cmath>

namespace holdout::zombiestest {
namespace {

/// A projectile template "Shot" with `fields`, a trigger circle of radius 5, and its blast
/// template "Splash" (no components).
engine::TemplateRef ShotTemplate(ZombieTestWorld& w, const std::string& fields = "") {
    w.PutTemplate("Splash", R"({"name": "Splash"})");
    // The comma goes in only when there are fields to follow it; otherwise the JSON would have a
    // stray one.
    const std::string extra = fields.empty() ? "" : ", " + fields;
    return w.PutTemplate("Shot", R"({"name": "Shot", "components": [
        {"type": "CircleCollider2D", "radius": 5, "isTrigger": true},
        {"type": "EnemyBulletScr", "Dmg": 10, "BoomObj": "Splash", "BoomDeltaCoord": [0, -20])" + extra + "}]}");
}

// The angle sets the flight direction: 0 flies along +x, 90 along +y and 180 along -x. The
// reference returned is good only while the projectile lives, so tests that outlast it keep an
// engine::Ref as well.
EnemyBulletScr& Fire(ZombieTestWorld& w, engine::Vector3 at, float degrees, const std::string& fields = "") {
    engine::GameObject& o = w.world->Instantiate(*ShotTemplate(w, fields).get(), at, engine::Quaternion::EulerZ(degrees));
    return *o.GetComponent<EnemyBulletScr>();
}

TEST(EnemyBulletScr, FliesAlongItsRotationAtItsSpeed) {
    ZombieTestWorld w;
    EnemyBulletScr& shot = Fire(w, {0, 0, 0}, 180, R"("Speed": 10)");
    w.Frames(4);
    // Speed 10 gives 10 / 60 * 30 = 5 units a frame, so four frames reach x = -20.
    EXPECT_NEAR(shot.transform().position().x, -4 * 10 * (1.0f / 60) * 30, 1e-3);
    EXPECT_NEAR(shot.transform().position().y, 0, 1e-3);
    shot.Speed = 1000;  // 500 units a frame asked: 100 given
    const float x = shot.transform().position().x;
    w.Frames(1);
    EXPECT_NEAR(shot.transform().position().x, x - 100, 1e-3);
}

TEST(EnemyBulletScr, HurtsTheFirstHeroItTouchesAndEndsThere) {
    struct Case {
        const char* name;
        int type;
        bool ice, acid, shield, dead, resist;
        float hp;
        int iceTime, acidTime;
    };
    // Health starts at 100 and a hit takes 10, so 90 marks a hit and 100 none. A resistance
    // removes only the lasting effect, not the damage, while the shield and death stop both.
    const Case cases[] = {
        {"plain", 1, false, false, false, false, false, 90, 0, 0},
        {"ice", 2, true, false, false, false, false, 90, 400, 0},
        {"ice on the ice-proof kind", 2, true, false, false, false, true, 90, 0, 0},
        {"acid", 1, false, true, false, false, false, 90, 0, 400},
        {"acid on the acid-proof kind", 1, false, true, false, false, true, 90, 0, 0},
        {"shield", 2, true, true, true, false, false, 100, 0, 0},
        {"dead hero", 1, true, false, false, true, false, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZombieTestWorld w;
        // Both rows are set together, so a resist case differs from the plain ice or acid case of
        // the same type by these upgrades alone.
        w.general->HeroUpgrades[1][6] = c.resist ? 1 : 0;
        w.general->HeroUpgrades[0][6] = c.resist ? 1 : 0;
        TestHero& hero = w.AddHero(1, {60, 0, 0}, c.type);
        hero.IsShieldOn = c.shield;
        hero.isDie = c.dead;
        // A width of 20 around x = 60 puts the near edge at 50. The shot's circle of radius 5
        // meets it with its centre at 45, nine frames out, so the twelve frames below leave some
        // room.
        hero.gameObject().AddComponent<physics::BoxCollider2D>().size = {20, 100};
        EnemyBulletScr& shot = Fire(w, {0, 0, 0}, 0, std::string(R"("isIce": )") + (c.ice ? "true" : "false") +
                                                          R"(, "isAcid": )" + (c.acid ? "true" : "false"));
        // Taken while the shot exists; `shot` itself must not be used once the frames have run.
        const engine::Ref<engine::GameObject> o = &shot.gameObject();
        w.Frames(12);  // 5 units a frame: touches the hero's edge at x = 50
        EXPECT_FALSE(o) << "every contact ends the projectile";
        EXPECT_FLOAT_EQ(hero.Hp, c.hp);
        EXPECT_EQ(hero.IceTime, c.iceTime);
        EXPECT_EQ(hero.AcidTime, c.acidTime);
        EXPECT_EQ(hero.isMig, c.hp < 100);
        // The blast is left even where the hero took no harm.
        EXPECT_EQ(w.Count("Splash(Clone)"), 1);
    }
}

TEST(EnemyBulletScr, HurtsItemsOnlyWhereTheSimulationRuns) {
    struct Case {
        bool multiplayer, server;
        float hp;
    };
    // One device alone and the server of two both take 10 from the item; the client leaves its
    // health at 100.
    for (const Case c : {Case{false, false, 90}, Case{true, true, 90}, Case{true, false, 100}}) {
        ZombieTestWorld w;
        w.general->isMultiplayer = c.multiplayer;
        w.general->isServer = c.server;
        TestItem& item = w.AddItem({0, 0, 0});
        EnemyBulletScr& shot = Fire(w, {0, 0, 0}, 0);
        // One frame lets the projectile start before contacts are handed to it directly.
        w.Frames(1);
        shot.OnTriggerEnter2D(item);
        shot.OnTriggerEnter2D(item);  // a second contact in the same frame changes nothing
        EXPECT_FLOAT_EQ(item.Hp, c.hp);
        // Spent in the client's case too, so the contact counts there even without damage.
        EXPECT_TRUE(shot.hitEnemy);
    }
}

TEST(EnemyBulletScr, ATouchlessProjectileEndsAfterThreeSecondsAndLeavesItsBlast) {
    ZombieTestWorld w;
    EnemyBulletScr& shot = Fire(w, {0, 0, 0}, 90, R"("Speed": 1)");
    const engine::Ref<engine::GameObject> o = &shot.gameObject();
    // Three seconds are 180 frames: after 179 it must still fly, and after two more it must be
    // gone.
    w.Frames(179);
    ASSERT_TRUE(o);
    // Copied now, because the projectile will no longer exist when the blast is compared with it.
    const engine::Vector3 last = shot.transform().position();
    EXPECT_EQ(w.Count("Splash(Clone)"), 0);
    w.Frames(2);
    EXPECT_FALSE(o);
    engine::GameObject* splash = w.world->Find("Splash(Clone)");
    ASSERT_NE(splash, nullptr);
    // At speed 1 it climbs 0.5 a frame, and BoomDeltaCoord lowers the blast by 20. The tolerance
    // of 1 allows for the exact frame on which it ends.
    EXPECT_NEAR(splash->transform().position().y, last.y + 0.5f - 20, 1.0f);
}

TEST(EnemyBulletScr, StaysHiddenForItsVisibleOnTime) {
    ZombieTestWorld w;
    w.PutTemplate("Spark", R"({"name": "Spark", "components": [{"type": "SpriteRenderer"},
        {"type": "EnemyBulletScr", "VisibleOnTime": 0.5, "Speed": 0}]})");
    engine::GameObject& o = w.world->Instantiate(*w.world->templates().Get("Spark"), {}, {});
    auto* sprite = o.GetComponent<ui::SpriteRenderer>();
    // Hidden after the first frame; after 31 frames, about 0.52 s, the half second is over and the
    // sprite shows.
    w.Frames(1);
    EXPECT_FALSE(sprite->enabled());
    w.Frames(30);
    EXPECT_TRUE(sprite->enabled());
}

/// A blast of Dmg 20 and reach 300 (squared 90000) at the origin.
EnemyBoomScr& Blast(ZombieTestWorld& w) {
    engine::GameObject& o = w.world->CreateObject("Boom");
    auto& boom = o.AddComponent<EnemyBoomScr>();
    // Lets the blast start. Its own delay has not run out after one frame, so the test's call to
    // BoomDamage is the one that counts.
    w.Frames(1);
    return boom;
}

TEST(EnemyBoomScr, ItemsTakeLessWithDistanceButAtLeastOne) {
    ZombieTestWorld w;
    TestItem& centre = w.AddItem({0, 0, 0});
    TestItem& half = w.AddItem({std::sqrt(45000.0f), 0, 0});
    TestItem& edge = w.AddItem({0, -300, 0});
    TestItem& beyond = w.AddItem({301, 0, 0});
    EnemyBoomScr& boom = Blast(w);
    boom.BoomDamage();
    // Damage falls with the squared distance: at 45000 of 90000 half of the 20 is left. At exactly
    // 300 nothing would be left, so the minimum of 1 applies, and 301 (squared 90601) is out of
    // reach.
    EXPECT_FLOAT_EQ(centre.Hp, 80);
    EXPECT_FLOAT_EQ(half.Hp, 90);
    EXPECT_FLOAT_EQ(edge.Hp, 99);
    EXPECT_FLOAT_EQ(beyond.Hp, 100);
    EXPECT_TRUE(edge.flashing());
    EXPECT_FALSE(beyond.flashing());
}

TEST(EnemyBoomScr, PlayerOnesHeroIsPushedHurtAndTheBlastProofKindTakesATenth) {
    struct Case {
        int type;
        bool upgrade, shield;
        float hp;
    };
    // The upgrade cuts 20 to 2 for type 3 only; type 1 with the same upgrade set still takes the
    // full 20.
    for (const Case c : {Case{3, true, false, 98}, Case{3, false, false, 80}, Case{1, true, false, 80},
                         Case{3, false, true, 100}}) {
        ZombieTestWorld w;
        w.general->HeroUpgrades[2][11] = c.upgrade ? 1 : 0;
        // Practically at the centre, so the damage is full, yet a little above it, which gives the
        // push a direction: straight up.
        TestHero& hero = w.AddHero(1, {0, 0.001f, 0}, c.type);
        hero.IsShieldOn = c.shield;
        Blast(w).BoomDamage();
        EXPECT_FLOAT_EQ(hero.Hp, c.hp);
        EXPECT_NEAR(hero.DmgPowerGet.y, c.shield ? 0 : 12, 1e-4);
    }
}

TEST(EnemyBoomScr, GoesOffByItselfAfterItsDelayAndOnlyOnce) {
    ZombieTestWorld w;
    TestItem& item = w.AddItem({0, 0, 0});
    auto& boom = w.world->CreateObject("Boom").AddComponent<EnemyBoomScr>();
    boom.BoomDelay = 0.5f;
    // Twenty frames are 0.33 s, short of the delay of 0.5 s; forty are 0.67 s, past it.
    w.Frames(20);
    EXPECT_FLOAT_EQ(item.Hp, 100) << "not before its moment";
    w.Frames(20);
    EXPECT_FLOAT_EQ(item.Hp, 80);
    boom.BoomDamage();
    EXPECT_FLOAT_EQ(item.Hp, 80) << "a second call finds it spent";
}

TEST(EnemyBoomScr, ShakesTheCameraAndPlaysItsSound) {
    ZombieTestWorld w;
    // The camera is in the world before the blast is made, so the blast can find it from its start
    // on.
    auto& camera = w.world->CreateObject("Main Camera").AddComponent<TestCamera>();
    EnemyBoomScr& boom = Blast(w);
    boom.NumOfSound = 31;
    boom.BoomDamage();
    EXPECT_FLOAT_EQ(camera.shaken, 10);
    EXPECT_EQ(w.Heard(31), 1u);
}

}  // namespace
}  // namespace holdout::zombiestest
