/*
 * Steps a small test level frame by frame and compares the hero's position before and after, so
 * the movement rules are pinned as units per frame. Where a test changes the state of a running
 * hero, it first runs one frame for start-up, then sets public fields or scripted axes, then runs
 * the frame that is measured. Axis input, the limits of the field and knock-back are each checked
 * alone, and the last test looks at what start-up does to values given in the template.
 */
#include "tests/heroes/HeroTestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace holdout::herotest {
namespace {

// One row of the table: setUp runs on a hero that has already started, dx is the signed change of
// x in the next frame with the horizontal axis at 1.
struct MoveCase {
    const char* name;
    std::function<void(HeroTestWorld&, HeroScr&)> setUp;
    float dx;
    bool facesRight;
};

TEST(HeroMovement, OneFrameOfFullDeflectionMovesByTheRules) {
    const MoveCase cases[] = {
        {"plain", [](HeroTestWorld&, HeroScr&) {}, 4, true},
        {"frozen", [](HeroTestWorld&, HeroScr& h) { h.IceTime = 400; }, 1.2f, true},
        {"two zombies near",
         [](HeroTestWorld& w, HeroScr& h) {
             // The two zombies stand 30 and about 28.3 units away, both inside the 44.7 limit
             // probed further down; the step drops to a third, 4 / 3.
             const engine::Vector3 p = h.transform().position();
             w.AddZombie({p.x - 30, p.y, 0});
             w.AddZombie({p.x - 20, p.y + 20, 0});
         },
         4.0f / 3, true},
        {"zombies near, slow-down switched off for all",
         [](HeroTestWorld& w, HeroScr& h) {
             w.general->SpellsArray[3] = 1;
             w.AddZombie(h.transform().position() - engine::Vector3{30, 0, 0});
         },
         4, true},
        {"zombies near, hero's own upgrade",
         [](HeroTestWorld& w, HeroScr& h) {
             w.general->HeroUpgrades[0][4] = 1;
             w.AddZombie(h.transform().position() - engine::Vector3{30, 0, 0});
         },
         4, true},
        {"zombie just outside 44.7 units",
         [](HeroTestWorld& w, HeroScr& h) { w.AddZombie(h.transform().position() - engine::Vector3{45, 0, 0}); },
         4, true},
        {"speed upgrade", [](HeroTestWorld& w, HeroScr&) { w.general->HeroUpgrades[0][2] = 1; }, 6, true},
        {"acid reverses, no upgrade bonus",
         [](HeroTestWorld& w, HeroScr& h) {
             // The upgrade alone gives 6 to the right. Under acid the result is -4, so the
             // direction turns and the bonus is dropped as well.
             w.general->HeroUpgrades[0][2] = 1;
             h.AcidTime = 400;
         },
         -4, false},
        {"paused on one device", [](HeroTestWorld& w, HeroScr&) { w.general->isPaused = true; }, 0, true},
        {"paused in a two-device game",
         [](HeroTestWorld& w, HeroScr&) {
             w.general->isPaused = true;
             w.general->isMultiplayer = true;
         },
         4, true},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroTestWorld w;
        HeroScr& hero = w.AddHero();
        // Must come before setUp: the general controller loads the stored upgrades when it starts,
        // which could overwrite values set earlier.
        w.Frames(1);
        c.setUp(w, hero);
        const float x0 = hero.transform().position().x;
        w.Axis(1, 1, 0);
        w.Frames(1);
        EXPECT_NEAR(hero.transform().position().x - x0, c.dx, 1e-4f);
        EXPECT_EQ(hero.IsRight, c.facesRight);
    }
}

TEST(HeroMovement, EachPlayerReadsItsOwnAxes) {
    HeroTestWorld w;
    HeroScr& one = w.AddHero(1);
    HeroScr& two = w.AddHero(2, nlohmann::json::object(), {100, -200, 0});
    w.Axis(2, 0, 1);
    w.Frames(1);
    EXPECT_EQ(two.HorizontalAxis, "Horizontal2");
    EXPECT_EQ(two.VerticalAxis, "Vertical2");
    // Up is positive y: -200 plus one step of 4. Hero one, whose axes were not touched, stays at
    // -200.
    EXPECT_FLOAT_EQ(two.transform().position().y, -196);
    EXPECT_FLOAT_EQ(one.transform().position().y, -200);
}

TEST(HeroMovement, TheFieldKeepsTheHeroIn) {
    struct Push {
        engine::Vector3 to;
        engine::Vector3 kept;
    };
    HeroTestWorld w;
    // With these limits the hero is held between y = -400, which is 50 below MapYMin, and y =
    // -100, which is MapYMax itself.
    w.general->MapYMin = -350;
    w.general->MapYMax = -100;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    for (const Push& p : {Push{{3200, -200, 5}, {3000, -200, 0}}, Push{{-2000, -200, 0}, {-1040, -200, 0}},
                          Push{{100, -900, -3}, {100, -400, 0}}, Push{{100, 50, 0}, {100, -100, 0}}}) {
        // No axis is set, so any change of position after this line comes from the limits. A z of
        // 5 or -3 must also return to 0.
        hero.transform().setPosition(p.to);
        w.Frames(1);
        const engine::Vector3 at = hero.transform().position();
        EXPECT_FLOAT_EQ(at.x, p.kept.x);
        EXPECT_FLOAT_EQ(at.y, p.kept.y);
        EXPECT_FLOAT_EQ(at.z, 0);
    }
}

TEST(HeroMovement, KnockBackMovesThenDecaysByAFactorOf1Point1) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    // Each frame moves the hero by the current value and then divides it by 1.1: 110, 100, 90.909.
    // What remains after three frames is 110 / 1.331, about 82.645.
    hero.DmgPowerGet = {110, 0, 0};
    float x = hero.transform().position().x;
    for (float step : {110.0f, 100.0f, 90.909f}) {
        w.Frames(1);
        EXPECT_NEAR(hero.transform().position().x - x, step, 1e-3f);
        x = hero.transform().position().x;
    }
    EXPECT_NEAR(hero.DmgPowerGet.x, 110 / std::pow(1.1f, 3.0f), 1e-3f);
}

TEST(HeroMovement, StartResetsKnockBackAndHealthAndFillsClipsAndReserves) {
    HeroTestWorld w;
    // Knock-back and reserves given in the template must not survive the start: the reserves 1 to
    // 6 are replaced by WeaponMaxAmmo and the clips are filled from WeaponClipMaxAmmo, while Hp
    // takes the MaxHp of 250.
    HeroScr& hero = w.AddHero(1, {{"MaxHp", 250}, {"DmgPowerGet", {5, 5, 0}}, {"WeaponAmmo", {1, 2, 3, 4, 5, 6}}});
    w.Frames(1);
    EXPECT_FLOAT_EQ(hero.Hp, 250);
    EXPECT_EQ(hero.DmgPowerGet, engine::Vector3{});
    EXPECT_EQ(hero.WeaponClipAmmo, (std::vector<std::int32_t>{12, 10, 10, 10, 10, 10}));
    EXPECT_EQ(hero.WeaponAmmo, (std::vector<std::int32_t>{99, 50, 50, 50, 50, 50}));
}

}  // namespace
}  // namespace holdout::herotest
