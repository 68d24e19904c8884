// Every player's panel shows the hero's current weapon with its clip and reserve.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/HeroScr.h"
#include "hud/WeaponStatusScr.h"
#include "platform/engine/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace weaponstatus {

// Starts a four-player game with a different hero for each player. The choices are written to
// GeneralObj before the game level is loaded, so that the level is built from them. The accessors
// take player numbers from 1 to 4, and they look the objects up by name at each call instead of
// keeping pointers.
struct Level {
    Level() : game("Main_level") {
        game.Frames(1);
        auto* general = game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        general->PlayersCount = 4;
        general->SelectedHeroes = {0, 1, 2, 3};
        game.world().LoadScene("Game_level");
        game.Frames(3);
    }
    holdout::HeroScr& hero(int n) {
        return *game.world().Find("Hero" + std::to_string(n) + "Obj")->GetComponent<holdout::HeroScr>();
    }
    engine::GameObject& box(int n) {
        return game.world().Find("Canvas")->transform().Find("PlayerPanel" + std::to_string(n) + "/WeaponObj")->gameObject();
    }
    ui::Text& count(int n) { return *box(n).transform().Find("AmmoTx")->gameObject().GetComponent<ui::Text>(); }
    // Hands back the raw sprite pointer, so the tests compare the identity of the picture and not
    // its name or looks.
    const ui::Sprite* picture(int n) {
        return box(n).transform().Find("WeaponImg")->gameObject().GetComponent<ui::Image>()->sprite.get();
    }
    gametest::GameFixture game;
};

TEST(WeaponStatus, EachPanelShowsItsHerosWeaponClipAndReserve) {
    Level level;
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("player " + std::to_string(n));
        ASSERT_TRUE(level.box(n).activeInHierarchy());
        EXPECT_EQ(level.count(n).text, "∞") << "the sidearm never runs out";
        // Weapon numbers start at 1 while the arrays start at 0, so the starting weapon 1 has its
        // sprite in slot 0.
        EXPECT_EQ(level.picture(n), level.hero(n).WeaponSprites[0].get());
    }
    // Each player a different weapon and count, so a panel showing another player's hero is caught.
    for (int n = 1; n <= 4; ++n) {
        holdout::HeroScr& hero = level.hero(n);
        // The reserve list must reach slot 2, because player 4 is given weapon 3 and the write
        // below indexes it directly.
        hero.WeaponAmmo.resize(3);
        // Players 1 to 3 share weapon 2 and are told apart by their counts, while player 4 gets
        // weapon 3. For player 4 the values land in slot 2 as clip 4 and reserve 40, shown as "4 /
        // 40".
        hero.Weapon = n == 4 ? 3 : 2;
        hero.WeaponClipAmmo[static_cast<std::size_t>(hero.Weapon - 1)] = n;
        hero.WeaponAmmo[static_cast<std::size_t>(hero.Weapon - 1)] = 10 * n;
    }
    level.game.Frames(1);
    const char* shown[] = {"1 / 10", "2 / 20", "3 / 30", "4 / 40"};
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE("player " + std::to_string(n));
        EXPECT_EQ(level.count(n).text, shown[n - 1]);
        const auto index = static_cast<std::size_t>(level.hero(n).Weapon - 1);
        EXPECT_EQ(level.picture(n), level.hero(n).WeaponSprites[index].get()) << "the picture follows the weapon";
    }
}

TEST(WeaponStatus, TheCountFollowsShotsAndReloadsAndMarksAnEmptyWeapon) {
    Level level;
    holdout::HeroScr& hero = level.hero(1);
    hero.WeaponAmmo.resize(3);
    hero.Weapon = 3;
    hero.WeaponClipAmmo[2] = 1;
    hero.WeaponAmmo[2] = 5;
    level.game.Frames(1);
    // The normal colour is sampled here, while the clip still holds a round, so the later checks
    // need no fixed value for it.
    const engine::Color ready = level.count(1).color;
    // CheckAmmo does more than ask: this call spends the last round, taking the clip from 1 to 0,
    // and the next call, finding it empty, begins the reload. Calling it an extra time would
    // change the counts checked below.
    ASSERT_TRUE(hero.CheckAmmo()) << "one shot left in the clip";
    level.game.Frames(1);
    EXPECT_EQ(level.count(1).text, "0 / 5");
    ASSERT_FALSE(hero.CheckAmmo()) << "the empty clip starts a reload";
    level.game.Frames(1);
    EXPECT_NE(level.count(1).color, ready) << "greyed while reloading";
    // Long enough for the reload to finish. The reserve of 5 then moves over whole, so "0 / 5"
    // becomes "5 / 0" and the colour returns to the sampled one.
    level.game.Frames(150);
    EXPECT_EQ(level.count(1).text, "5 / 0") << "the reserve went into the clip";
    EXPECT_EQ(level.count(1).color, ready);

    // The reserve is already 0 after the reload, so emptying the clip leaves no ammunition at all.
    // That state has its own colour, distinct from the one shown while reloading.
    hero.WeaponClipAmmo[2] = 0;
    level.game.Frames(1);
    EXPECT_EQ(level.count(1).text, "0 / 0");
    EXPECT_EQ(level.count(1).color, engine::Color(1, 0, 0, 1)) << "nothing left at all";
}

}  // namespace weaponstatus
