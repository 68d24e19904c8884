/*
 * Checks when a hero standing near a box takes it, and what the hero has afterwards. A box is
 * placed near a hero, a frame is run, and the box's disappearance is compared with the hero's
 * weapon, ammunition, health or barricade preview. A taken box also leaves a puff and a sound,
 * which separates a pickup from a box that merely vanished. Box types 1 to 3 give barricades, 4 to
 * 8 weapons, 9 first aid and 10 ammunition.
 */
#include "tests/defences/PickupsTestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace holdout::herotest {
namespace {

// One row of the table: `before` alters a hero that has already run a frame, `taken` is the
// expected fate of the box, and `after` checks the hero once the box had its chance.
struct PickupCase {
    const char* name;
    std::int32_t type;
    std::function<void(HeroScr&)> before;
    bool taken;
    std::function<void(const HeroScr&)> after;
};

TEST(BoxPickup, ABoxIsTakenOnlyWhenItHelps) {
    const auto weapon4 = [](std::int32_t clip) {
        return [clip](HeroScr& h) {
            h.Weapon = 4;
            h.ChangeWeapon();
            // Clips are indexed by weapon number minus one, so weapon 4 uses entry 3.
            h.WeaponClipAmmo[3] = clip;
        };
    };
    // A weapon box of type t holds weapon t - 2, so type 5 gives weapon 3. A better weapon blocks
    // a lesser one while its clip is full at 10; a single missing round, 9, lets the box through.
    // The sidearm's ammunition is refused even with 3 rounds left.
    const PickupCase cases[] = {
        {"weapon 3 over a full weapon 4", 5, weapon4(10), false,
         [](const HeroScr& h) { EXPECT_EQ(h.Weapon, 4); }},
        {"weapon 3 over a weapon 4 one short", 5, weapon4(9), true,
         [](const HeroScr& h) {
             EXPECT_EQ(h.Weapon, 3);
             EXPECT_EQ(h.WeaponClipAmmo[2], 10);
             EXPECT_FLOAT_EQ(h.ReloadTime, 0.3f);
         }},
        {"weapon 6 over a full sidearm", 8, [](HeroScr&) {}, true,
         [](const HeroScr& h) { EXPECT_EQ(h.Weapon, 6); }},
        {"weapon 2 over a full weapon 2", 4, [](HeroScr& h) { h.Weapon = 2; }, false,
         [](const HeroScr& h) { EXPECT_EQ(h.Weapon, 2); }},
        {"ammunition for the sidearm", 10, [](HeroScr& h) { h.WeaponClipAmmo[0] = 3; }, false,
         [](const HeroScr& h) { EXPECT_EQ(h.WeaponClipAmmo[0], 3); }},
        {"ammunition for a clip that is short", 10,
         [](HeroScr& h) {
             h.Weapon = 2;
             h.WeaponClipAmmo[1] = 3;
         },
         true, [](const HeroScr& h) { EXPECT_EQ(h.WeaponClipAmmo[1], 10); }},
        {"first aid when hurt", 9, [](HeroScr& h) { h.Hp = 80; }, true,
         [](const HeroScr& h) { EXPECT_FLOAT_EQ(h.Hp, 100); }},
        {"first aid at full health", 9, [](HeroScr&) {}, false,
         [](const HeroScr& h) { EXPECT_FLOAT_EQ(h.Hp, 100); }},
        {"a barricade box for a hero without previews", 2, [](HeroScr&) {}, false,
         [](const HeroScr& h) { EXPECT_TRUE(h.CheckConstruct()); }},
        {"an unknown box", 11, [](HeroScr&) {}, false, [](const HeroScr&) {}},
    };
    for (const PickupCase& c : cases) {
        SCOPED_TRACE(c.name);
        PickupsTestWorld w;
        HeroScr& hero = w.AddHero();
        w.Frames(1);
        c.before(hero);
        // Counted after `before`, so sounds played while the case was being set up do not enter
        // the comparison.
        const int clicks = w.Played(25);
        engine::Ref<engine::GameObject> box(&w.AddBox(c.type, {50, -250, 0}).gameObject());
        w.Frames(1);
        EXPECT_EQ(!box, c.taken);
        // The hero notes the type of the box even when it is refused, the unknown type 11
        // included.
        EXPECT_EQ(hero.GetBoxType, c.type);
        EXPECT_EQ(w.world->CountObjectsNamed("Puff(Clone)"), c.taken ? 1 : 0);
        EXPECT_EQ(w.Played(19), c.taken ? 1 : 0);
        // Sound 25 comes with a weapon box; first aid and ammunition, types 9 and 10, are taken
        // without it.
        EXPECT_EQ(w.Played(25), clicks + (c.taken && c.type <= 8 ? 1 : 0));
        c.after(hero);
    }
}

TEST(BoxPickup, ABarricadeBoxGivesAFreePreviewOfItsKindUnlessOneIsPending) {
    for (std::int32_t type = 1; type <= 3; ++type) {
        SCOPED_TRACE(type);
        PickupsTestWorld w;
        HeroScr& hero = w.AddBuilder(2);
        w.Frames(1);
        engine::Ref<engine::GameObject> box(&w.AddBox(type, {50, -250, 0}).gameObject());
        w.Frames(1);
        EXPECT_FALSE(box);
        // Types count from 1 and construct indices from 0, so box type 3 selects index 2 and
        // "Preview2".
        EXPECT_EQ(hero.ConstructIndex, type - 1);
        ASSERT_NE(hero.PendingPreview(), nullptr);
        EXPECT_EQ(hero.PendingPreview()->name(), "Preview" + std::to_string(type - 1) + "(Clone)");
        EXPECT_EQ(hero.SpendedMoney, 0) << "free: nothing to refund";
        EXPECT_TRUE(w.ConfirmShown(2));
        EXPECT_FALSE(w.ConfirmShown(1));

        // The second box is near enough to be taken, so the pending preview is what holds it back.
        engine::Ref<engine::GameObject> second(&w.AddBox(1, {-50, -250, 0}).gameObject());
        w.Frames(2);
        EXPECT_TRUE(second) << "a preview is pending: the box stays";
        EXPECT_EQ(hero.ConstructIndex, type - 1);
        // The previews hang under the hero's fifth child; one child there means the refused box
        // added none.
        EXPECT_EQ(hero.gameObject().transform().GetChild(4)->childCount(), 1);
    }
}

TEST(BoxPickup, BoxesFarBusyOrInTheAirStayAndSeveralCanGoInOneFrame) {
    PickupsTestWorld w;
    HeroScr& hero = w.AddHero();
    w.Frames(1);
    // Low health leaves room for both first aid boxes. Each adds 30, so 10 becomes 70; in the
    // table above, 80 stops at the cap of 100.
    hero.Hp = 10;
    engine::Ref<engine::GameObject> far(&w.AddBox(9, {100, -200, 0}).gameObject());
    BoxScr& busy = w.AddBox(9, {10, -200, 0});
    busy.IsBusy = true;
    engine::Ref<engine::GameObject> flying(&w.AddBox(9, {0, -210, 0}, false).gameObject());
    engine::Ref<engine::GameObject> first(&w.AddBox(9, {-10, -200, 0}).gameObject());
    engine::Ref<engine::GameObject> second(&w.AddBox(9, {0, -190, 0}).gameObject());
    w.Frames(1);
    EXPECT_TRUE(far);
    EXPECT_FALSE(busy.gameObject().destroyed());
    EXPECT_TRUE(flying);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    EXPECT_FLOAT_EQ(hero.Hp, 70);
}

TEST(BoxPickup, DeadHeroesAndBotsTakeNothing) {
    PickupsTestWorld w;
    w.AddDirector().TimeToWave = 0;
    HeroScr& dead = w.AddHero(1);
    HeroScr& bot = w.AddHero(2, {{"IsBot", true}}, {500, -200, 0});
    w.Frames(1);
    // Death is noticed in the next frame, so one has to run before isDie can be relied on.
    dead.Hp = 0;
    w.Frames(1);
    ASSERT_TRUE(dead.isDie);
    // The bot is hurt and its first aid box lies exactly on it, so neither full health nor
    // distance can explain a refusal.
    bot.Hp = 50;
    engine::Ref<engine::GameObject> a(&w.AddBox(4, {0, -200, 0}).gameObject());
    engine::Ref<engine::GameObject> b(&w.AddBox(9, {500, -200, 0}).gameObject());
    w.Frames(2);
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);
}

}  // namespace
}  // namespace holdout::herotest
