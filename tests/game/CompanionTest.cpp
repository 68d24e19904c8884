// The shipped companion of a lone player, and the shipped bot of the summoning spell, in the first
// level.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/BotControlScr.h"
#include "heroes/HeroScr.h"
#include "platform/engine/World.h"
#include "platform/skeleton/SkeletonComponent.h"
#include "platform/ui/WorldText.h"
#include "waves/GameManagerScr.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace companiontest {

// Plays the first level at 60 frames a second with a single player and checks the computer-run
// heroes in it: the companion and the bot a spell summons. LoneLevel starts the game, sets the
// player count and loads the level; the tests then step frames and read the objects. The tests
// share no state, since each builds its own LoneLevel. The order inside it matters: the player
// count has to be set before the level loads.
constexpr int kFps = 60;

struct LoneLevel {
    LoneLevel() : game("Main_level") {
        game.Frames(1);
        // Taken in Main_level and still used after Game_level is loaded, so this object has to
        // survive the scene change.
        general = world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
        general->PlayersCount = 1;
        world().LoadScene("Game_level");
        game.Frames(2);
    }
    engine::World& world() { return game.world(); }
    // Picks the bot by its component, because the player's hero carries the same tag. The result
    // is null when no hero is a bot, so callers check it first.
    holdout::BotControlScr* companion() {
        for (engine::GameObject* o : world().FindGameObjectsWithTag("Heroes")) {
            if (auto* bot = o->GetComponent<holdout::BotControlScr>()) return bot;
        }
        return nullptr;
    }

    gametest::GameFixture game;
    holdout::GeneralScr* general = nullptr;
};

TEST(Companion, FightsBesideTheLonePlayerAndSpendsPlayerTwosMoneyOnWeapons) {
    LoneLevel level;
    holdout::BotControlScr* bot = level.companion();
    ASSERT_NE(bot, nullptr);
    EXPECT_FALSE(bot->IsItSpell);
    EXPECT_EQ(bot->HeroObj.get(), level.world().Find("Hero1Obj"));
    auto* hero = bot->gameObject().GetComponent<holdout::HeroScr>();
    ASSERT_NE(hero, nullptr);
    ASSERT_TRUE(hero->IsBot);
    const float money = level.general->Money2 - level.general->Money;

    engine::Vector3 last = bot->transform().position();
    int movingFrames = 0;
    auto* director = level.world().Find("GameManager")->GetComponent<holdout::GameManagerScr>();
    // Ends with the level or after 18000 frames, whichever comes first.
    for (int f = 0; f < 300 * kFps && !director->isWin && !director->isDef; ++f) {
        level.game.Frames(1);
        const engine::Vector3 p = bot->transform().position();
        if (p.x != last.x || p.y != last.y) ++movingFrames;
        last = p;
    }
    EXPECT_GT(movingFrames, 5 * kFps) << "it lines up with zombies and keeps near the hero";
    // What climbing from weapon 1 to each weapon costs in all.
    constexpr std::array<float, 6> kSpent{0, 140, 460, 860, 1660, 2760};
    EXPECT_GE(hero->Weapon, 2) << "a whole level pays for at least the first purchase";
    // The check relies on both purses earning alike: the gap between them, corrected by the gap at
    // the start, is then what the bot spent. If both start at 100 and earn 500, and the bot pays
    // 140, this gives 600 - (460 - 0) = 140, the entry for weapon 2.
    EXPECT_FLOAT_EQ(level.general->Money - (level.general->Money2 - money),
                    kSpent[static_cast<std::size_t>(hero->Weapon - 1)]);
}

TEST(Companion, TheSpellsBotFollowsItsCasterAndVanishesOnTime) {
    LoneLevel level;
    const auto t = level.world().templates().Get("SpellBot");
    ASSERT_NE(t, nullptr);
    engine::GameObject* caster = level.world().Find("Hero1Obj");
    engine::GameObject& o = level.world().Instantiate(*t, caster->transform().position() + engine::Vector3{200, 30, 0}, {});
    auto* bot = o.GetComponent<holdout::BotControlScr>();
    ASSERT_NE(bot, nullptr);
    EXPECT_TRUE(bot->IsItSpell);
    EXPECT_TRUE(o.GetComponent<holdout::HeroScr>()->IsBot);
    // Set before the next frame runs, so that the bot's first update already has its caster and
    // its time.
    bot->SpellParent = caster;
    bot->SpellTime = 2;
    // Copied now, as the object is expected to be gone when the name is looked up.
    const std::string name = o.name();
    level.game.Frames(1);
    EXPECT_EQ(bot->HeroObj.get(), caster);
    level.game.Frames(2 * kFps);
    EXPECT_EQ(level.world().Find(name), nullptr);
    EXPECT_NE(level.world().Find("Puff(Clone)"), nullptr) << "its effect stays behind";
}

TEST(Companion, LooksItsOwnAndWearsANameTag) {
    LoneLevel level;
    holdout::BotControlScr* bot = level.companion();
    ASSERT_NE(bot, nullptr);
    engine::GameObject* hero = level.world().Find("Hero1Obj");
    ASSERT_NE(hero, nullptr);
    const auto* own = bot->gameObject().GetComponent<skeleton::SkeletonComponent>();
    const auto* player = hero->GetComponent<skeleton::SkeletonComponent>();
    ASSERT_NE(own, nullptr);
    ASSERT_NE(player, nullptr);
    EXPECT_NE(own->color, player->color) << "the companion is tinted apart from the player's hero";
    engine::Transform* tag = bot->gameObject().transform().Find("NameTag");
    ASSERT_NE(tag, nullptr);
    EXPECT_TRUE(tag->gameObject().activeInHierarchy());
    const std::string name = tag->gameObject().GetComponent<ui::WorldText>()->text;
    EXPECT_EQ(name, level.general->Text(805));
    EXPECT_TRUE(name == "Bot" || name == "Бот") << name;
    EXPECT_EQ(hero->transform().Find("NameTag"), nullptr) << "the player's own hero has none";
}

}  // namespace companiontest
