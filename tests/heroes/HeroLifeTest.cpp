/*
 * Checks what happens to a hero from frame to frame: death and revival, movement and facing,
 * animations, healing and timed effects. Tests set fields or stick axes, run frames and read the
 * hero's state back. In most cases one frame runs right after the hero is added, so that he has
 * started before his fields are changed. Animation track 0 carries the whole-body state such as
 * standing, running or dying, and track 1 carries the shot.
 */
#include "tests/heroes/HeroTestWorld.h"

#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout::herotest {
namespace {

TEST(HeroLife, DeathIsSeenNextFrameAndThePauseBetweenWavesRevivesAtOnce) {
    struct DeathCase {
        const char* name;
        std::int32_t timeToWave;
        bool lost, won;
        bool revived;
    };
    // Only a running pause with the level neither lost nor won revives.
    const DeathCase cases[] = {
        {"wave running", 0, false, false, false},
        {"pause between waves", 5, false, false, true},
        {"pause, level lost", 5, true, false, false},
        {"pause, level won", 5, false, true, false},
    };
    for (const DeathCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroTestWorld w;
        GameManagerScr& director = w.AddDirector();
        director.TimeToWave = c.timeToWave;
        director.isDef = c.lost;
        director.isWin = c.won;
        HeroScr& hero = w.AddHero();
        w.Frames(1);
        hero.Weapon = 3;
        hero.IceTime = 300;
        hero.Hp = 0;
        w.Frames(1);
        EXPECT_EQ(hero.isDie, !c.revived);
        EXPECT_FLOAT_EQ(hero.Hp, c.revived ? 100 : 0);
        // Death clears the freeze whether or not the hero is revived.
        EXPECT_EQ(hero.IceTime, 0);
        // The death animation is chosen by the weapon and is set even when the hero comes back in
        // the same frame.
        EXPECT_EQ(UniScrs::GetAnimNameSet(&hero.gameObject(), 0), "Die_Vintovka");
    }
}

TEST(HeroLife, ADeadHeroNeitherMovesNorShootsButIsStillPushed) {
    HeroTestWorld w;
    // With no pause running, the hero is not revived and stays dead for the rest of the test.
    w.AddDirector().TimeToWave = 0;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    // Health below zero counts as dead just like zero.
    hero.Hp = -5;
    w.Frames(1);
    ASSERT_TRUE(hero.isDie);
    const float x = hero.transform().position().x;
    w.Axis(1, 1, 0);
    hero.ShootStart();
    // A target is in front of him, so the missing shot sound is not for want of a zombie.
    w.AddZombie({300, -200, 0});
    w.Frames(5);
    EXPECT_FLOAT_EQ(hero.transform().position().x, x);
    EXPECT_EQ(w.Played(30), 0);
    // A push moves the hero by its full amount in one frame, dead or not.
    hero.DmgPowerGet = {10, 0, 0};
    w.Frames(1);
    EXPECT_FLOAT_EQ(hero.transform().position().x, x + 10);
}

TEST(HeroLife, LocomotionSwitchesBetweenStandRunAndWalk) {
    struct LocoCase {
        const char* name;
        const char* before;
        float h;
        std::int32_t ice;
        const char* after;
        float timeScale;
    };
    // The time scale while moving is 0.4 times the stick's deflection, so half deflection gives
    // 0.2. Being frozen picks the walk only when leaving the stand: a run already playing goes on.
    const LocoCase cases[] = {
        {"still with run", "Run_Revolver", 0, 0, "Stand_Revolver", 1},
        {"still with walk", "Walk_Revolver", 0, 0, "Stand_Revolver", 1},
        {"moving from stand", "Stand_Revolver", 1, 0, "Run_Revolver", 0.4f},
        {"half deflection", "Stand_Revolver", 0.5f, 0, "Run_Revolver", 0.2f},
        {"moving while frozen", "Stand_Revolver", 1, 300, "Walk_Revolver", 0.4f},
        {"moving keeps a run", "Run_Revolver", 1, 300, "Run_Revolver", 0.4f},
    };
    for (const LocoCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroTestWorld w;
        HeroScr& hero = w.AddHero();
        w.Frames(1);
        engine::GameObject* me = &hero.gameObject();
        UniScrs::SetAnim(me, c.before, true, 1);
        hero.IceTime = c.ice;
        w.Axis(1, c.h, 0);
        w.Frames(1);
        EXPECT_EQ(UniScrs::GetAnimNameSet(me, 0), c.after);
        EXPECT_NEAR(UniScrs::GetAnimState(me)->timeScale(), c.timeScale, 1e-5f);
    }
}

TEST(HeroLife, FacingFollowsTheStickAndAcidTurnsItAround) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    engine::GameObject* me = &hero.gameObject();
    w.Axis(1, -1, 0);
    w.Frames(1);
    EXPECT_FALSE(hero.IsRight);
    EXPECT_TRUE(UniScrs::GetAnimFlipX(me));
    // With no sideways input the hero turns left; acid reverses the stick, so the same input then
    // turns him right.
    w.Axis(1, 0, 1);  // straight up turns left
    w.Frames(1);
    EXPECT_FALSE(hero.IsRight);
    hero.AcidTime = 100;
    w.Frames(1);  // straight up under acid turns right
    EXPECT_TRUE(hero.IsRight);
    EXPECT_FALSE(UniScrs::GetAnimFlipX(me));
}

TEST(HeroLife, AFinishedBodyAnimationGoesBackToStand) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    engine::GameObject* me = &hero.gameObject();
    hero.Shoot();
    EXPECT_TRUE(hero.isShooting);
    EXPECT_EQ(UniScrs::GetAnimNameSet(me, 1), "Shoot_Revolver");
    w.Axis(1, 1, 0);
    w.Seconds(0.5f);
    ASSERT_EQ(UniScrs::GetAnimNameSet(me, 0), "Run_Revolver");
    // Moving slows the shot on track 1 as well, so it needs this long to finish; only then does
    // isShooting drop.
    w.Seconds(2.6f);  // one full pass at time scale 0.4
    EXPECT_FALSE(hero.isShooting);
    // An empty name means that nothing plays on the track.
    EXPECT_EQ(UniScrs::GetAnimNameSet(me, 1), "");
}

TEST(HeroLife, RegenerationAddsOnePercentEveryTwoSecondsFromOneSecond) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero(1, {{"TypeOfHero", 4}, {"MaxHp", 250}});
    w.Frames(1);
    // The upgrade is read on start, after the controller's own start loaded the table.
    w.general->HeroUpgrades[3][11] = 1;
    // Row 3 belongs to hero type 4. The first hero has already started without the upgrade, so he
    // serves as the comparison that must not heal.
    HeroScr& regen = w.AddHero(2, {{"TypeOfHero", 4}, {"MaxHp", 250}}, {50, -200, 0});
    w.Frames(1);
    regen.Hp = 100;
    hero.Hp = 100;
    // Healing falls at 1, 3 and 5 seconds; the checks at about 0.9, 1.1, 2.9 and 3.1 stand on both
    // sides of the first two.
    w.Seconds(0.9f);
    EXPECT_FLOAT_EQ(regen.Hp, 100);
    w.Seconds(0.2f);
    // One percent of the maximum of 250 is 2.5, whatever the current health.
    EXPECT_FLOAT_EQ(regen.Hp, 102.5f);
    w.Seconds(1.8f);
    EXPECT_FLOAT_EQ(regen.Hp, 102.5f);
    w.Seconds(0.2f);
    EXPECT_FLOAT_EQ(regen.Hp, 105);
    EXPECT_FLOAT_EQ(hero.Hp, 100);
    regen.Hp = 249;
    w.Seconds(2);
    // 249 + 2.5 would be 251.5, but health stops at the maximum.
    EXPECT_FLOAT_EQ(regen.Hp, 250);
}

TEST(HeroLife, AHitFlashesRedForThreeTenthsOfASecond) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    engine::GameObject* me = &hero.gameObject();
    hero.ZombieHit();
    EXPECT_TRUE(hero.isMig);
    EXPECT_EQ(UniScrs::GetAnimColor(me), (engine::Color{1, 0.2f, 0.2f, 1}));
    // The checks at 0.25 and 0.35 seconds lie on both sides of the flash's end.
    w.Seconds(0.25f);
    EXPECT_TRUE(hero.isMig);
    w.Seconds(0.1f);
    EXPECT_FALSE(hero.isMig);
    EXPECT_EQ(UniScrs::GetAnimColor(me), engine::Color::white());
}

TEST(HeroLife, TheShieldBlinksUntilItEnds) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero(1, {{"TypeOfHero", 4}});
    w.Frames(1);
    // Child 5 of the hero is the shield.
    engine::GameObject* shield = &hero.transform().GetChild(5)->gameObject();
    hero.IsShieldOn = true;
    shield->SetActive(true);
    // The first call hides the shield at once; after that it switches about every 0.15 seconds, so
    // it is shown at 0.16 and hidden at 0.31.
    hero.MigShield();
    EXPECT_FALSE(shield->activeSelf());
    w.Seconds(0.16f);
    EXPECT_TRUE(shield->activeSelf());
    w.Seconds(0.15f);
    EXPECT_FALSE(shield->activeSelf());
    hero.EndShield();
    EXPECT_FALSE(hero.IsShieldOn);
    // A second is several blink steps: ending the shield must also stop the blinking, or it would
    // show up again.
    w.Seconds(1);
    EXPECT_FALSE(shield->activeSelf());
}

TEST(HeroLife, FreezeAndAcidShowTheirEffectsWhileTheyLast) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    // Children 0 and 1 show the freeze, 2 and 3 the acid.
    auto child = [&](int i) { return hero.transform().GetChild(i)->gameObject().activeSelf(); };
    // Both times count down in frames, not seconds.
    hero.IceTime = 3;
    hero.AcidTime = 2;
    w.Frames(1);
    EXPECT_TRUE(child(0) && child(1) && child(2) && child(3));
    w.Frames(2);
    EXPECT_EQ(hero.AcidTime, 0);
    EXPECT_FALSE(child(2) || child(3));
    // The freeze effect outlasts its counter by a frame: 3 is used up by the third frame and the
    // children go off in the fourth.
    EXPECT_TRUE(child(0));
    w.Frames(1);
    EXPECT_FALSE(child(0) || child(1));
}

}  // namespace
}  // namespace holdout::herotest
