/*
 * Checks firing, reloading, ammunition and damage of a hero's weapons in a small test level. Tests
 * either let frames pass, so that automatic fire and timers run, or call Shoot directly and look
 * at the outcome before another frame can move the bullets. Which weapon fired is read from the
 * recorded cue and from the bullet's damage, as both differ between weapons. Weapon numbers start
 * at 1, whereas the ammunition arrays start at 0, so weapon 2 is entry 1.
 */
#include "tests/heroes/HeroTestWorld.h"

#include "heroes/BulletScr.h"
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

#include <vector>

namespace holdout::herotest {
namespace {

/// Kind-1 cues: weapon 1 sounds 30, weapon 2 31, weapon 4 29.
constexpr int kCueSidearm = 30;
constexpr int kCueWeapon2 = 31;
constexpr int kCueWeapon4 = 29;

/// Game seconds of every play of `cue`.
std::vector<double> PlayTimes(const HeroTestWorld& w, int cue) {
    // Times come out in the order of the recorded plays, so differences between neighbours are the
    // intervals between shots.
    std::vector<double> times;
    for (const auto& p : w.audio->plays()) {
        if (p.clip == "cue" + std::to_string(cue)) times.push_back(p.time);
    }
    return times;
}

// ChangeWeapon must follow the assignment, since it brings the dependent values along: after
// Hold(hero, 2) the ReloadTime is 0.3.
void Hold(HeroScr& hero, std::int32_t weapon) {
    hero.Weapon = weapon;
    hero.ChangeWeapon();
}

TEST(HeroWeapons, AZombieInSightOnTheFacingSideStartsAutomaticFire) {
    struct SightCase {
        const char* name;
        float zombieX;
        float left, right;  // the general controller's camera boards
        bool fires;
    };
    // A zombie 600 ahead counts even with both boards at 0. At 700 it has to lie strictly between
    // the boards, so 700 against a right board of 700 fails. The one behind lies within the boards
    // and still does not count, because the hero faces right.
    const SightCase cases[] = {
        {"600 ahead", 600, 0, 0, true},
        {"600 behind", -600, -1000, 1000, false},
        {"700 ahead, outside the boards", 700, 0, 650, false},
        {"700 ahead, inside the boards", 700, -100, 800, true},
        {"700 ahead, on the right board", 700, -100, 700, false},
    };
    for (const SightCase& c : cases) {
        SCOPED_TRACE(c.name);
        HeroTestWorld w;
        w.general->CameraLeftBoard = c.left;
        w.general->CameraRightBoard = c.right;
        HeroScr& hero = w.AddHero(1, nlohmann::json::object(), {0, -200, 0});
        w.Frames(1);
        // Added after the hero's start, so the single frame below has to do everything: see the
        // zombie, start shooting and fire the first bullet.
        w.AddZombie({c.zombieX, -200, 0});
        w.Frames(1);
        EXPECT_EQ(hero.IsSeeEnemy, c.fires);
        EXPECT_EQ(hero.StartShoot, c.fires);
        EXPECT_EQ(w.Played(kCueSidearm), c.fires ? 1 : 0);
        EXPECT_EQ(w.world->CountObjectsNamed("Bullet(Clone)"), c.fires ? 1 : 0);
    }
}

TEST(HeroWeapons, HeldFireRepeatsEveryIntervalAndTheUpgradeHalvesTheFirstWait) {
    for (bool upgrade : {false, true}) {
        SCOPED_TRACE(upgrade ? "interval upgrade" : "no upgrade");
        HeroTestWorld w;
        HeroScr& hero = w.AddHero();
        w.Frames(1);  // the general controller's start loads the stored upgrades
        if (upgrade) w.general->HeroUpgrades[0][3] = 1;
        Hold(hero, 2);
        ASSERT_FLOAT_EQ(hero.ReloadTime, 0.3f);
        hero.ShootStart();
        w.Seconds(1.0f);
        const auto times = PlayTimes(w, kCueWeapon2);
        // One second holds four shots either way: at about 0, 0.3, 0.6 and 0.9 s, or with the
        // upgrade at 0, 0.15, 0.45 and 0.75 s.
        ASSERT_GE(times.size(), 4u);
        // The tolerance of 0.02 s is a little more than one frame of 1/60 s, the finest step in
        // which a shot can happen.
        EXPECT_NEAR(times[1] - times[0], upgrade ? 0.15 : 0.3, 0.02);
        EXPECT_NEAR(times[2] - times[1], 0.3, 0.02);
        EXPECT_NEAR(times[3] - times[2], 0.3, 0.02);
        hero.ShootEnd();
        // Longer than one interval of 0.3 s, so a wait already under way can run out before
        // StartShoot is checked.
        w.Seconds(0.5f);
        EXPECT_FALSE(hero.StartShoot);
        const std::size_t fired = PlayTimes(w, kCueWeapon2).size();
        w.Seconds(1.0f);
        EXPECT_EQ(PlayTimes(w, kCueWeapon2).size(), fired);
    }
}

TEST(HeroWeapons, AnEmptyClipReloadsInTwoSecondsFromTheReserveUnlessItIsUnlimited) {
    for (bool unlimited : {false, true}) {
        SCOPED_TRACE(unlimited ? "unlimited reserve of weapon 2" : "plain reserve");
        HeroTestWorld w;
        HeroScr& hero = w.AddHero();
        w.Frames(1);
        if (unlimited) w.general->SpellsArray[2] = 1;
        Hold(hero, 2);
        hero.WeaponClipAmmo[1] = 1;
        hero.WeaponAmmo[1] = 40;
        // Fires the only cartridge. The next call finds the clip empty, so it makes no shot sound
        // and starts the reload.
        hero.Shoot();
        EXPECT_EQ(hero.WeaponClipAmmo[1], 0);
        EXPECT_EQ(w.Played(kCueWeapon2), 1);
        hero.Shoot();
        EXPECT_EQ(w.Played(kCueWeapon2), 1);
        EXPECT_TRUE(hero.Reloading);
        w.Seconds(1.9f);
        EXPECT_TRUE(hero.Reloading);
        // A shot in the middle of the reload must be ignored. By then 114 frames have passed; the
        // 9 below bring the total to 2.05 s, just past the two seconds.
        hero.Shoot();
        EXPECT_EQ(w.Played(kCueWeapon2), 1);
        w.Seconds(0.15f);
        EXPECT_FALSE(hero.Reloading);
        EXPECT_EQ(hero.WeaponClipAmmo[1], 10);
        // Filling the empty clip takes 10 from the reserve, 40 to 30; with the unlimited reserve
        // the clip fills and the 40 stays.
        EXPECT_EQ(hero.WeaponAmmo[1], unlimited ? 40 : 30);
        EXPECT_EQ(w.Played(21), 1);
        EXPECT_EQ(hero.Weapon, 2);
    }
}

TEST(HeroWeapons, TheLastCartridgeIsFiredAsTheSidearm) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    Hold(hero, 4);
    // One cartridge in the clip and none in reserve: the switch to weapon 1 happens before the
    // bullet is made. The shot therefore has the sidearm's sound and its damage of 11 instead of
    // 14, and the hero is left with its 0.5 s interval.
    hero.WeaponClipAmmo[3] = 1;
    hero.WeaponAmmo[3] = 0;
    hero.Shoot();
    EXPECT_EQ(hero.Weapon, 1);
    EXPECT_EQ(hero.FakeWeapon, 1);
    EXPECT_EQ(w.Played(kCueSidearm), 1);
    EXPECT_EQ(w.Played(kCueWeapon4), 0);
    engine::GameObject* bullet = w.world->Find("Bullet(Clone)");
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->GetComponent<BulletScr>()->Dmg, 11);
    EXPECT_FLOAT_EQ(hero.ReloadTime, 0.5f);
}

TEST(HeroWeapons, TheSidearmAndBotsNeverSpendCartridges) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    HeroScr& bot = w.AddHero(2, {{"IsBot", true}}, {50, -200, 0});
    w.Frames(1);
    Hold(bot, 3);
    // Thirty shots exceed both clips, 12 and 10, so a weapon that spent cartridges would show it.
    for (int i = 0; i < 30; ++i) {
        hero.Shoot();
        bot.Shoot();
    }
    EXPECT_EQ(hero.WeaponClipAmmo[0], 12);
    EXPECT_EQ(bot.WeaponClipAmmo[2], 10);
}

TEST(HeroWeapons, AFanFiresThreeBulletsTenDegreesApartWithOneDamage) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    Hold(hero, 3);
    hero.Shoot();
    std::vector<float> angles;
    for (engine::GameObject* o : w.world->objects()) {
        if (o->name() != "Bullet(Clone)") continue;
        angles.push_back(o->transform().localRotation().eulerZ());
        EXPECT_FLOAT_EQ(o->GetComponent<BulletScr>()->Dmg, 13);
        // No frame runs after Shoot, so the three bullets are still at the muzzle: (0 + 20, -200 +
        // 10).
        EXPECT_FLOAT_EQ(o->transform().position().x, 20);
        EXPECT_FLOAT_EQ(o->transform().position().y, -190);
    }
    ASSERT_EQ(angles.size(), 3u);
    EXPECT_NEAR(angles[0], 0, 1e-3f);
    EXPECT_NEAR(angles[1], 10, 1e-3f);
    // The third bullet is turned by -10 degrees, which eulerZ reports as 350.
    EXPECT_NEAR(angles[2], 350, 1e-3f);
}

TEST(HeroWeapons, FacingLeftMirrorsTheMuzzleAndTheFlight) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    hero.IsRight = false;
    hero.Shoot();
    engine::GameObject* bullet = w.world->Find("Bullet(Clone)");
    ASSERT_NE(bullet, nullptr);
    // Only the x of the offset is mirrored, 20 to -20, and the bullet is turned by half a circle
    // to fly left.
    EXPECT_FLOAT_EQ(bullet->transform().position().x, -20);
    EXPECT_NEAR(bullet->transform().localRotation().eulerZ(), 180, 1e-3f);
}

TEST(HeroWeapons, TheBurstHurtsZombiesCloseInFrontOnly) {
    HeroTestWorld w;
    HeroScr& hero = w.AddHero(1, {{"TypeOfHero", 2}}, {0, -200, 0});
    w.Frames(1);
    hero.Weapon = 5;
    // Both stand 100 above the hero, 300 and 320 ahead, so the edge of the burst's reach lies
    // between them. The third is much closer but on the other side.
    ZombieScr& near = w.AddZombie({300, -100, 0});
    ZombieScr& far = w.AddZombie({320, -100, 0});
    ZombieScr& behind = w.AddZombie({-100, -200, 0});
    hero.Shoot();
    EXPECT_FLOAT_EQ(near.Hp, 1000 - 15);
    EXPECT_FLOAT_EQ(far.Hp, 1000);
    EXPECT_FLOAT_EQ(behind.Hp, 1000);
    EXPECT_EQ(w.Played(35), 1);
    // The burst takes Hp away within the call to Shoot and creates no bullets.
    EXPECT_EQ(w.world->CountObjectsNamed("Bullet(Clone)"), 0);
    // Mirrored, the same burst reaches behind.
    UniScrs::SetAnimFlipX(&hero.gameObject(), true);
    hero.Shoot();
    // Only the skeleton was flipped and IsRight was left alone, so the side of the burst follows
    // the animation. The first zombie keeps its 985, as it is now behind.
    EXPECT_FLOAT_EQ(behind.Hp, 1000 - 15);
    EXPECT_FLOAT_EQ(near.Hp, 1000 - 15);
}

TEST(HeroWeapons, AddAmmoIsCappedAndAnEmptyWeaponFallsBack) {
    HeroTestWorld w;
    // Raises the limit of weapon 2 from 50 to 99, so 90 + 50 = 140 has to be cut to 99.
    HeroScr& hero = w.AddHero(1, {{"WeaponMaxAmmo", {99, 99, 50, 50, 50, 50}}});
    w.Frames(1);
    Hold(hero, 2);
    hero.WeaponAmmo[1] = 90;
    hero.AddAmmo(50);
    EXPECT_EQ(hero.WeaponAmmo[1], 99);
    // Reserve and clip are both emptied before the check, which then puts the hero back on weapon
    // 1.
    hero.WeaponAmmo[1] = 0;
    hero.WeaponClipAmmo[1] = 0;
    hero.CheckWeaponImageObj();
    EXPECT_EQ(hero.Weapon, 1);
    EXPECT_GE(w.Played(25), 2);
}

}  // namespace
}  // namespace holdout::herotest
