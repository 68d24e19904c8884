// The shipped level scenes, played headless as a player reaches them: from the main menu, with
// one, two or four players.

#include "tests/game/GameFixture.h"

#include "core/GeneralScr.h"
#include "heroes/BoxScr.h"
#include "heroes/HeroBuildInput.h"
#include "heroes/HeroFireInput.h"
#include "heroes/HeroScr.h"
#include "heroes/PlacedBlock.h"
#include "platform/engine/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "waves/GameManagerScr.h"
#include "waves/SpawnPointScr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Frames in one second of play; the tests below multiply seconds by it to get the argument for
// Frames.
constexpr int kFps = 60;

/// Hero choice per player: every player a different kind, and not simply the player's number.
const std::vector<std::int32_t> kChosenHeroes{3, 1, 0, 2};

/// The whole game, started at the main menu; it enters levels as the menus do, with a player count.
struct Level {
    // One frame runs before the lookup. The pointer found here is then kept for every level the
    // test enters, so it relies on GeneralObj outliving scene loads.
    Level() : game("Main_level") {
        game.Frames(1);
        general = game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
    }

    /// The level scenes of the build, in build order.
    std::vector<std::string> Scenes() {
        // A match anywhere in the name takes "Game_level" and its numbered followers, and leaves
        // out "Main_level" and "Levels_level".
        std::vector<std::string> levels;
        for (const auto& name : world().sceneList()) {
            if (name.find("Game_level") != std::string::npos) levels.push_back(name);
        }
        return levels;
    }
    // Players and heroes are set before LoadScene because the level builds its heroes from them;
    // set later they would miss it. All four choices are stored even for one player. Tests look up
    // heroes and the director again after each call instead of keeping pointers from the level
    // before.
    void Enter(const std::string& scene, int players) {
        general->PlayersCount = players;
        general->SelectedHeroes = kChosenHeroes;
        world().LoadScene(scene);
        game.Frames(2);
    }

    engine::World& world() { return game.world(); }
    // Null when the object or its component is absent, so tests assert on the result before using
    // it.
    holdout::GameManagerScr* director() {
        engine::GameObject* o = world().Find("GameManager");
        return o != nullptr ? o->GetComponent<holdout::GameManagerScr>() : nullptr;
    }
    // Players count from 1. Null is a normal answer here: tests use it to prove that a player who
    // did not join has no hero.
    holdout::HeroScr* hero(int n) {
        engine::GameObject* o = world().Find("Hero" + std::to_string(n) + "Obj");
        return o != nullptr ? o->GetComponent<holdout::HeroScr>() : nullptr;
    }
    /// Where the interface object's centre is on the screen.
    engine::Vector2 ScreenCentre(const std::string& name) {
        engine::GameObject* o = world().Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o->GetComponent<ui::RectTransform>()->ScreenCentre().value_or(engine::Vector2{});
    }

    gametest::GameFixture game;
    holdout::GeneralScr* general = nullptr;
};

// Uses the bare fixture and not Level, because Level writes the player count itself. Here the
// count has to travel from the Players2Bt click through the scene change, which shows as two
// heroes and no third.
TEST(LevelData, TheMenusLeadIntoTheFirstLevelWithTheChosenPlayers) {
    gametest::GameFixture g("Main_level");
    g.Frames(2);
    ASSERT_TRUE(g.Click("PlayBt"));
    g.Frames(2);
    ASSERT_EQ(g.world().activeSceneName(), "Levels_level");
    ASSERT_TRUE(g.Click("Players2Bt"));
    ASSERT_TRUE(g.Click("PlayBt"));
    g.Frames(2);
    ASSERT_EQ(g.world().activeSceneName(), "Game_level");
    EXPECT_NE(g.world().Find("Hero1Obj"), nullptr);
    EXPECT_NE(g.world().Find("Hero2Obj"), nullptr);
    EXPECT_EQ(g.world().Find("Hero3Obj"), nullptr);
}

// The comparison covers order as well as names. It also guards the tests that loop over Scenes():
// with an empty list they would pass without checking a level.
TEST(LevelData, TheBuildListsFourLevels) {
    Level level;
    EXPECT_EQ(level.Scenes(), (std::vector<std::string>{"Game_level", "Game_level2", "Game_level3", "Game_level4"}));
}

// Four scenes with three player counts make twelve entries in one running game. Each entry follows
// another, so leftovers would show: after four players in one level, the next level starts with
// one and must have no heroes 2 to 4.
TEST(LevelData, EveryLevelBuildsItsHeroesForOneTwoAndFourPlayers) {
    Level level;
    for (const auto& scene : level.Scenes()) {
        for (int players : {1, 2, 4}) {
            SCOPED_TRACE(scene + ", " + std::to_string(players) + " players");
            level.Enter(scene, players);
            ASSERT_EQ(level.world().activeSceneName(), scene);
            for (int n = 1; n <= 4; ++n) {
                holdout::HeroScr* hero = level.hero(n);
                // One comparison checks both presence and absence. With two players, heroes 1 and
                // 2 must exist and 3 and 4 must not. ASSERT stops the test here, so the lines
                // below never use a null hero.
                ASSERT_EQ(hero != nullptr, n <= players) << "hero " << n;
                if (n <= players) {
                    EXPECT_EQ(hero->PlayerNumber, n);
                    // Choices count from 0 and hero types from 1. Player 1 chose 3 and must get
                    // type 4; player 3 chose 0 and must get type 1.
                    EXPECT_EQ(hero->TypeOfHero, kChosenHeroes[static_cast<std::size_t>(n - 1)] + 1);
                    EXPECT_FALSE(hero->IsBot);
                    EXPECT_NE(hero->gameObject().GetComponent<holdout::HeroFireInput>(), nullptr) << "keys fire hero " << n;
                    EXPECT_NE(hero->gameObject().GetComponent<holdout::HeroBuildInput>(), nullptr) << "keys build hero " << n;
                    EXPECT_GE(hero->gameObject().transform().childCount(), 6) << "hero " << n << "'s effects";
                    for (std::size_t w = 0; w < holdout::HeroScr::kWeapons; ++w) {
                        // A weapon missing from a table would fire every frame for nothing.
                        EXPECT_GT(hero->WeaponsTimeReload[w], 0) << "hero " << n << ", weapon " << w + 1;
                        EXPECT_GT(hero->WeaponsDmg[w], 0) << "hero " << n << ", weapon " << w + 1;
                        EXPECT_GE(hero->WeaponClipMaxAmmo[w], 1) << "hero " << n << ", weapon " << w + 1;
                    }
                }
                // Checked for all four numbers, outside the branch above, so that a joystick left
                // on screen for an absent player fails too.
                engine::GameObject* stick = level.world().Find("Joystick" + std::to_string(n));
                EXPECT_EQ(stick != nullptr, n <= players) << "joystick " << n << " shows only for a player";
            }
            // The companion cannot be reached through hero(2), which must be null for a lone
            // player. It is therefore counted by tag and by its IsBot flag.
            int bots = 0;
            for (engine::GameObject* o : level.world().FindGameObjectsWithTag("Heroes")) {
                const auto* h = o->GetComponent<holdout::HeroScr>();
                if (h != nullptr && h->IsBot) ++bots;
            }
            EXPECT_EQ(bots, players == 1 ? 1 : 0) << "the companion comes for a lone player";

            holdout::GameManagerScr* director = level.director();
            ASSERT_NE(director, nullptr);
            EXPECT_EQ(director->WavesError, "");
            EXPECT_GE(director->MaxWaves, 5);
            EXPECT_LE(director->MaxWaves, 12);
        }
    }
}

// A kind that does not fit its wave's difficulty budget, or has no template, is never released
// and the wave never ends.
TEST(LevelData, EveryWaveOfEveryLevelCanEnd) {
    // Reads the wave tables and does not play them, which covers every wave without waiting for
    // it. The loops go from wave to spawn point to zombie kind; k picks the same kind in
    // ZombToSpawn and in the point's SpawnObjects, so the two must stay in the same order.
    Level level;
    for (const auto& scene : level.Scenes()) {
        SCOPED_TRACE(scene);
        level.Enter(scene, 1);
        holdout::GameManagerScr* d = level.director();
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->WavesError, "");
        for (std::int32_t w = 0; w < d->MaxWaves; ++w) {
            const auto wave = static_cast<std::size_t>(w);
            EXPECT_GE(d->MaxObjects[wave], 1) << "wave " << w + 1;
            std::int32_t brought = 0;
            // Only the first CountSpawnPoints entries take part in a wave, so later points are not
            // examined for it.
            for (std::int32_t p = 0; p < d->CountSpawnPoints[wave]; ++p) {
                const holdout::SpawnPointScr* point = d->SpawnPointsScr[static_cast<std::size_t>(p)].get();
                ASSERT_NE(point, nullptr);
                for (std::size_t k = 0; k < d->ZombToSpawn.size(); ++k) {
                    const std::int32_t count = d->ZombToSpawn[k][wave];
                    // A kind the wave does not bring may lack a template or cost more than the
                    // budget without harm.
                    if (count == 0) continue;
                    // The table has one count per kind and wave, and it is added once for each
                    // point in use: a count of 3 with two points brings 6.
                    brought += count;
                    const holdout::SpawnObject& entry = point->SpawnObjects[k];
                    EXPECT_TRUE(static_cast<bool>(entry.ObjToSpawn))
                        << "wave " << w + 1 << " brings kind " << k + 1 << " that has no template";
                    // Compares a single zombie with the whole budget. One that costs exactly the
                    // budget still fits.
                    EXPECT_LE(entry.Difficul, d->MaxDifficul[wave])
                        << "wave " << w + 1 << ": kind " << k + 1 << " does not fit the budget";
                }
            }
            EXPECT_GT(brought, 0) << "wave " << w + 1 << " brings nobody";
        }
    }
}

// Checks the layout of the spawn points first, then plays until the first wave has begun, to show
// that the points really release zombies.
TEST(LevelData, ZombiesComeFromBothSidesOfEveryLevel) {
    Level level;
    for (const auto& scene : level.Scenes()) {
        SCOPED_TRACE(scene);
        level.Enter(scene, 1);
        holdout::GameManagerScr* d = level.director();
        ASSERT_NE(d, nullptr);
        ASSERT_GE(d->SpawnPoints.size(), 2u);
        const float heroX = level.hero(1)->gameObject().transform().position().x;
        bool left = false, right = false;
        for (const auto& p : d->SpawnPoints) {
            ASSERT_TRUE(static_cast<bool>(p));
            const float x = p->transform().position().x;
            // Both flags build up over the points. The comparisons are strict, so a point exactly
            // at the hero's x counts for neither side.
            left = left || x < heroX;
            right = right || x > heroX;
        }
        EXPECT_TRUE(left && right) << "spawn points on both sides of the heroes";
        // A few seconds into the first wave the first zombies are on their way.
        level.game.Frames((d->TimeToWave + 4) * kFps);
        EXPECT_LE(d->TimeToWave, 0) << "the first wave has started";
        EXPECT_FALSE(level.world().FindGameObjectsWithTag("Zombies").empty());
    }
}

// Money belongs to the controller and not to the level, so the test compares it with the amount on
// entry and assumes no starting sum. The run lasts 40 * 60 = 2400 frames, and a lone player has
// the companion firing alongside.
TEST(LevelData, TheHeroesKillTheFirstZombiesOfTheFirstLevel) {
    Level level;
    level.Enter("Game_level", 1);
    holdout::GameManagerScr* d = level.director();
    ASSERT_NE(d, nullptr);
    const float moneyBefore = level.general->Money;
    level.game.Frames(40 * kFps);  // nobody steers: the heroes fire at what comes in sight
    EXPECT_GE(d->KilledZombies, 1);
    EXPECT_GT(level.general->Money, moneyBefore) << "kills pay";
    EXPECT_FALSE(d->isDef);
}

// Two players are needed: with no companion in the level, any movement or shot must come from the
// touches below. Each touch has its own pointer number, as separate fingers would.
TEST(LevelData, EachPlayersStickAndFireButtonDriveOnlyThatPlayersHeroAndThePauseButtonPauses) {
    Level level;
    level.Enter("Game_level", 2);
    auto* events = level.world().service<ui::EventSystem>();
    ASSERT_NE(events, nullptr);
    holdout::HeroScr* first = level.hero(1);
    holdout::HeroScr* second = level.hero(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    // A touch on the road shows the touch controls of a desktop level.
    events->PointerDown(9, {640, 560});
    events->PointerUp(9, {640, 560});
    level.game.Frames(1);
    const engine::Vector2 fire = level.ScreenCentre("Fire2Bt");
    // Player 2's button is pressed and player 1 is watched as well, so a button wired to the wrong
    // hero or to both fails. Shooting lasts while the pointer is down and must end on release.
    events->PointerDown(1, fire);
    level.game.Frames(1);
    EXPECT_TRUE(second->isHeroShooting);
    EXPECT_FALSE(first->isHeroShooting);
    events->PointerUp(1, fire);
    level.game.Frames(1);
    EXPECT_FALSE(second->isHeroShooting);

    const engine::Vector2 stick = level.ScreenCentre("Joystick1");
    const float x0 = first->gameObject().transform().position().x;
    const float other0 = second->gameObject().transform().position().x;
    events->PointerDown(2, stick);
    // The pointer goes down on the stick's centre and is then dragged 80 to the right, since the
    // stick answers to the offset. It stays down for 20 frames, a third of a second, in which the
    // hero must cover more than 20 units.
    events->PointerMove(2, stick + engine::Vector2{80, 0});
    level.game.Frames(20);
    EXPECT_GT(first->gameObject().transform().position().x, x0 + 20) << "pushed right, the hero runs right";
    EXPECT_TRUE(first->IsRight);
    EXPECT_FLOAT_EQ(second->gameObject().transform().position().x, other0) << "the other hero stays";
    // Lifts the finger where the drag ended, so that the stick is free before the pause button is
    // clicked.
    events->PointerUp(2, stick + engine::Vector2{80, 0});

    ASSERT_TRUE(level.game.Click("PauseBt"));
    level.game.Frames(2);
    EXPECT_TRUE(level.general->isPaused) << "the pause button opens the pause window";
}

// Follows a box from pickup to barricade: the hero touching it receives a preview, that player's
// build button confirms it, and the finished block appears. Player 2 takes it, so a button tied to
// player 1 would be noticed.
TEST(LevelData, ABarricadeBoxInEveryLevelIsConfirmedWithThatPlayersCanvasButton) {
    Level level;
    for (const std::string& scene : level.Scenes()) {
        SCOPED_TRACE(scene);
        level.Enter(scene, 2);
        holdout::GameManagerScr* d = level.director();
        ASSERT_NE(d, nullptr);
        // Entries without a template are passed over; one entry that drops Box2 is enough.
        const bool drops = std::any_of(d->Boxes.begin(), d->Boxes.end(), [](const auto& b) {
            const engine::Template* t = b.BoxObj.get();
            return t != nullptr && t->name() == "Box2";
        });
        EXPECT_TRUE(drops) << "the director drops barricade boxes";
        // Off to the left, where nothing stands in front of the second hero; the first one out of reach.
        level.hero(1)->gameObject().transform().setPosition({-1000, -230, 0});
        level.hero(2)->gameObject().transform().setPosition({-800, -230, 0});
        level.game.Frames(2);
        engine::GameObject& box = level.world().Instantiate(*level.world().templates().Get("Box2"), {-800, -230, 0}, {});
        // Marks the box as landed at once, so that the test need not wait for it to fall.
        box.GetComponent<holdout::BoxScr>()->IsFalled = true;
        level.game.Frames(1);
        holdout::HeroScr* second = level.hero(2);
        ASSERT_NE(second->PendingPreview(), nullptr) << "the second player took the box";
        EXPECT_EQ(second->PendingPreview()->name(), "BarricadePreview1(Clone)");
        EXPECT_EQ(level.world().Find("Build1Bt"), nullptr) << "only the taker's button shows";
        level.game.Frames(10);
        ASSERT_TRUE(second->PendingPreview()->GetComponent<holdout::PlacedBlock>()->SpotFree());
        // Taken before the click, while the preview is still pending. The finished barricade is
        // then compared with this spot, within 10 units.
        const engine::Vector3 at = second->PendingPreview()->transform().position();
        ASSERT_TRUE(level.game.Click("Build2Bt"));
        level.game.Frames(1);
        EXPECT_TRUE(second->CheckConstruct());
        EXPECT_EQ(level.world().Find("Build2Bt"), nullptr);
        engine::GameObject* built = level.world().Find("Barricade1(Clone)");
        ASSERT_NE(built, nullptr);
        EXPECT_EQ(built->tag(), "Items");
        EXPECT_NEAR(built->transform().position().x, at.x, 10);
    }
}

}  // namespace
