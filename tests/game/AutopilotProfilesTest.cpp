// Whole levels played by the two autopilot profiles, as `holdout --headless --autoplay-profile`
// plays them for tools/balance: each wins and loses where docs/balance.md says, on one seed each.

#include "tests/game/GameFixture.h"

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/LevelRun.h"
#include "app/Options.h"
#include "core/GeneralScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

struct Case {
    const char* scene;
    int players;
    const char* profile;
    std::uint64_t seed;
    const char* outcome;
};

struct Played {
    holdout::LevelOutcome outcome;
    std::int32_t weaponLevel = 0;  ///< player 1's panel at the end: weapons bought + 1
};

Played Play(const Case& c) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("holdout-autopilot-test-" + std::to_string(::getpid()) + "-" + c.scene + "-" + c.profile);
    holdout::Options options;
    options.headless = true;
    options.scene = c.scene;
    options.players = c.players;
    options.seed = c.seed;
    options.autoplay = true;
    options.autoplayProfile = c.profile;
    options.maxSeconds = 1800;
    options.dataDir = dir;
    options.settingsKept = false;
    Played played;
    {
        holdout::Game game(options, gametest::ProgramPath());
        game.Start();
        played.outcome = holdout::PlayLevel(game);
        if (auto* panel = game.world().FindObjectOfType<holdout::PlayerInterfaceScr>()) played.weaponLevel = panel->WeaponLevel;
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return played;
}

TEST(AutopilotProfiles, EachProfileWinsAndLosesWhereTheBalanceTableSays) {
    const Case cases[] = {
        {"Game_level", 1, "skilled", 1, "win"},
        {"Game_level4", 1, "skilled", 3, "defeat"},
        {"Game_level", 1, "novice", 1, "win"},
        {"Game_level", 2, "novice", 1, "defeat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(c.players) + " " + c.profile + " seed " +
                     std::to_string(c.seed));
        const Played p = Play(c);
        const holdout::LevelOutcome& o = p.outcome;
        EXPECT_EQ(o.outcome, c.outcome) << o.ToJson();
        EXPECT_GE(o.minHp, 0.0);
        EXPECT_LE(o.minHp, 1.0);
        if (o.outcome == "defeat") {
            // Everyone fell: the lowest health is none, and every player's hero was down at least once.
            EXPECT_EQ(o.minHp, 0.0);
            EXPECT_GE(o.deaths, c.players);
        } else {
            EXPECT_EQ(o.wave, o.waves);
            EXPECT_LT(o.minHp, 1.0) << "a level that never hurts";
        }
        // Only the skilled one shops.
        if (std::string(c.profile) == "skilled") {
            EXPECT_GT(p.weaponLevel, 1);
        } else {
            EXPECT_EQ(p.weaponLevel, 1);
        }
    }
}

TEST(AutopilotProfiles, TheOutcomeLineCarriesTheLowestHealthAndTheDeaths) {
    holdout::LevelOutcome o;
    o.scene = "Game_level";
    o.outcome = "defeat";
    o.minHp = 0.456;
    o.deaths = 3;
    const std::string line = o.ToJson();
    EXPECT_NE(line.find("\"min_hp\":0.46"), std::string::npos) << line;
    EXPECT_NE(line.find("\"deaths\":3"), std::string::npos) << line;
    EXPECT_LT(line.find("\"diamonds\""), line.find("\"min_hp\"")) << "new keys follow the old ones: " << line;
}

TEST(AutopilotProfiles, ProfileNames) {
    EXPECT_EQ(holdout::ParseAutopilotProfile("skilled"), holdout::AutopilotProfile::Skilled);
    EXPECT_EQ(holdout::ParseAutopilotProfile("novice"), holdout::AutopilotProfile::Novice);
    EXPECT_FALSE(holdout::ParseAutopilotProfile("expert"));
    EXPECT_FALSE(holdout::ParseAutopilotProfile(""));
}

}  // namespace
