// Whole levels played by the two autopilot profiles, as `holdout --headless --autoplay-profile`
// plays them for tools/balance: each wins and loses where docs/balance.md says, on one seed each.

#include "tests/game/GameFixture.h"
#include "tests/game/LevelPlay.h"

#include "app/Autopilot.h"
#include "app/Game.h"
#include "app/LevelRun.h"
#include "app/Options.h"
#include "core/GeneralScr.h"
#include "heroes/BoxScr.h"
#include "hud/PlayerInterfaceScr.h"
#include "platform/engine/Ref.h"
#include "platform/input/InputSystem.h"
#include "platform/engine/World.h"
#include "platform/input/InputFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <unistd.h>

namespace {

// Whole levels take minutes under the sanitizers: those run in the release build only.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang answers through __has_feature, GCC through the macro above. The question has its own
// nested #if because a compiler without __has_feature could not parse it in the outer condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

struct Case {
    const char* scene;
    int players;
    const char* profile;
    std::uint64_t seed;
    // Compared as text with LevelOutcome::outcome, so the spelling must match exactly.
    const char* outcome;
};

struct Played {
    holdout::LevelOutcome outcome;
    std::int32_t weaponLevel = 0;  ///< player 1's panel at the end: weapons bought + 1
};

// Plays one level to its end in a Game of its own, headless and with a temporary data directory,
// and copies out what the checks need before that game is destroyed.
Played Play(const Case& c) {
    // The process id keeps test processes running side by side apart. Player count and seed are
    // not in the name, so the novice runs of Game_level with 1 and 2 players share a directory;
    // that works because the runs follow one another and each removes its directory at the end.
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
        // The inner scope destroys the game before its data directory is deleted.
        holdout::Game game(options, gametest::ProgramPath());
        game.Start();
        played.outcome = holdout::PlayLevel(game);
        // The panel belongs to the game's world, so it is read while the game lives. With no panel
        // the level stays 0, which fails both the skilled check (above 1) and the novice one
        // (exactly 1).
        if (auto* panel = game.world().FindObjectOfType<holdout::PlayerInterfaceScr>()) played.weaponLevel = panel->WeaponLevel;
    }
    // With an error code the removal does not throw, so a directory that cannot be deleted does
    // not fail the test.
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return played;
}

TEST(AutopilotProfiles, EachProfileWinsAndLosesWhereTheBalanceTableSays) {
    if (kSanitized) GTEST_SKIP() << "six whole levels: release build only";
    const Case cases[] = {
        {"Game_level", 1, "skilled", 1, "win"},
        {"Game_level4", 1, "skilled", 3, "defeat"},
        {"Game_level", 1, "novice", 1, "win"},
        {"Game_level", 2, "novice", 1, "defeat"},
        {"Game_level4", 4, "skilled", 2, "win"},
        {"Game_level2", 4, "novice", 1, "defeat"},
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
            // A win has to come at the last wave, not earlier.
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

/// What one profile does, frame by frame, with one zombie on the field and no waves.
struct Watched {
    std::vector<float> vertical;  ///< player 1's stick, up and down
    std::vector<bool> firing;     ///< player 1's trigger held
    // The taps of all frames in one list, in order but without their frame; the two lists above
    // have one entry per frame.
    std::vector<std::string> taps;
};

// Records what the pilot wants to do, not what comes of it: its output goes into a local
// InputFrame that is never handed to the game. The hero therefore does not follow the stick, and
// the zombie's offset is not closed by the pilot's own steering.
Watched Watch(holdout::AutopilotProfile profile, float zombieDy, int frames, float zombieDx = 450) {
    gametest::LevelPlay level("Game_level");
    level.StopWaves();
    level.Seconds(1);
    const engine::Vector3 hero = holdout::GeneralScr::HeroOf(level.world(), 1)->transform().position();
    level.Spawn("Zombie1", {hero.x + zombieDx, hero.y + zombieDy, 0});
    holdout::Autopilot pilot(level.world(), 1, profile, 7);
    Watched w;
    // The pilot is given frame numbers that continue the world's own count. They stay in step
    // because each pass of the loop runs exactly one game frame.
    const std::int64_t first = level.world().clock().frameCount();
    for (int i = 0; i < frames; ++i) {
        input::InputFrame out;
        pilot.Write(out, first + i);
        const auto axis = out.axes().find("Vertical1");
        // An axis the pilot did not write counts as a stick at rest.
        w.vertical.push_back(axis != out.axes().end() ? axis->second : 0.0f);
        w.firing.push_back(out.heldButtons().count("Fire1") > 0);
        for (const std::string& b : out.tappedButtons()) w.taps.push_back(b);
        level.game.Frames(1);
    }
    return w;
}

TEST(AutopilotProfiles, TheNoviceLinesUpALateAndOffTheMarkTheSkilledAtOnceAndShops) {
    constexpr int kFrames = 180;
    // Reaction time in frames at 60 a second, rounded down. If it were 0.5 s, that is 30 frames:
    // frames 0 to 28 must be still and frame 32 must move, with 29 to 31 left open. It has to stay
    // well under kFrames, since it is used as an index into the recorded frames.
    const int reaction = static_cast<int>(holdout::Autopilot::kReactionSeconds * 60);
    {
        SCOPED_TRACE("a zombie well above the hero");
        const Watched skilled = Watch(holdout::AutopilotProfile::Skilled, 80, kFrames);
        const Watched novice = Watch(holdout::AutopilotProfile::Novice, 80, kFrames);
        EXPECT_GT(skilled.vertical.front(), 0.5f) << "the skilled one moves up at once";
        for (int i = 0; i < reaction - 1; ++i) EXPECT_EQ(novice.vertical[static_cast<std::size_t>(i)], 0.0f) << "frame " << i;
        EXPECT_GT(novice.vertical[static_cast<std::size_t>(reaction + 2)], 0.5f) << "and the novice after its reaction time";
        // The skilled one opens its shop; the novice never touches a panel, a spell or a barricade.
        EXPECT_NE(std::find(skilled.taps.begin(), skilled.taps.end(), "Shop1"), skilled.taps.end());
        // The message is evaluated only when the check fails, that is when the list has an entry,
        // so front() is never called on an empty list.
        EXPECT_TRUE(novice.taps.empty()) << novice.taps.front();
    }
    {
        SCOPED_TRACE("a zombie on the hero's line");
        const Watched skilled = Watch(holdout::AutopilotProfile::Skilled, 0, kFrames);
        const Watched novice = Watch(holdout::AutopilotProfile::Novice, 0, kFrames);
        // The largest deflection in either direction over the whole run: a single stray frame
        // fails the skilled one, and a single frame off the line is enough for the novice.
        float skilledOff = 0;
        float noviceOff = 0;
        for (std::size_t i = 0; i < static_cast<std::size_t>(kFrames); ++i) {
            skilledOff = std::max(skilledOff, std::fabs(skilled.vertical[i]));
            noviceOff = std::max(noviceOff, std::fabs(novice.vertical[i]));
        }
        EXPECT_LT(skilledOff, 0.1f) << "the skilled one stays on the line";
        EXPECT_GT(noviceOff, 0.1f) << "the novice aims off it";
        EXPECT_LE(noviceOff, holdout::Autopilot::kAimError / 25.0f + 0.1f) << "but not by more than its error";
    }
}

TEST(AutopilotProfiles, TheSkilledOneSparesItsCartridgesWhileNothingIsAheadTheNoviceNever) {
    // The hero faces right; a zombie behind it is not worth a shot until the hero has turned round.
    const Watched skilledBehind = Watch(holdout::AutopilotProfile::Skilled, 0, 2, -450);
    // The same distance on the other side and on the same line, so only the facing can explain a
    // difference in firing.
    const Watched skilledAhead = Watch(holdout::AutopilotProfile::Skilled, 0, 2, 450);
    const Watched noviceBehind = Watch(holdout::AutopilotProfile::Novice, 0, 2, -450);
    EXPECT_FALSE(skilledBehind.firing.front());
    EXPECT_TRUE(skilledAhead.firing.front());
    // This is the very first frame, so the novice's reaction time holds back its stick but not its
    // trigger.
    EXPECT_TRUE(noviceBehind.firing.front()) << "the novice keeps the trigger down";
}

/// Where a landed supply box is after the autopilot has played a few seconds beside it.
bool BoxTakenBy(holdout::AutopilotProfile profile) {
    gametest::LevelPlay level("Game_level");
    level.StopWaves();
    level.Seconds(1);
    const engine::Vector3 hero = holdout::GeneralScr::HeroOf(level.world(), 1)->transform().position();
    engine::GameObject& box = level.Spawn("Box4", {hero.x + 250, hero.y + 40, 0});
    // Set by hand, so the box counts as landed without having to fall first.
    box.GetComponent<holdout::BoxScr>()->IsFalled = true;
    // The handle reads as null once the box is destroyed, where a plain pointer would dangle.
    const engine::Ref<engine::GameObject> kept(&box);
    // Unlike in Watch, the pilot is a real input source here, so the hero walks where it steers.
    level.world().service<input::InputSystem>()->AddSource(
        std::make_shared<holdout::Autopilot>(level.world(), 1, profile, 7));
    level.Seconds(3);  // the box lies 10 s before it blinks away
    return kept.get() == nullptr;
}

TEST(AutopilotProfiles, TheSkilledOneFetchesALandedSupplyBoxTheNoviceLeavesIt) {
    EXPECT_TRUE(BoxTakenBy(holdout::AutopilotProfile::Skilled));
    EXPECT_FALSE(BoxTakenBy(holdout::AutopilotProfile::Novice));
}

TEST(AutopilotProfiles, TheOutcomeLineCarriesTheLowestHealthAndTheDeaths) {
    holdout::LevelOutcome o;
    o.scene = "Game_level";
    o.outcome = "defeat";
    o.minHp = 0.456;
    o.deaths = 3;
    const std::string line = o.ToJson();
    // The third decimal tells rounding from cutting off: 0.456 rounds to 0.46, while cutting would
    // give 0.45.
    EXPECT_NE(line.find("\"min_hp\":0.46"), std::string::npos) << line;
    EXPECT_NE(line.find("\"deaths\":3"), std::string::npos) << line;
    // A missing diamonds key gives npos, the largest position, so the comparison fails in that
    // case too.
    EXPECT_LT(line.find("\"diamonds\""), line.find("\"min_hp\"")) << "new keys follow the old ones: " << line;
}

TEST(AutopilotProfiles, ProfileNames) {
    EXPECT_EQ(holdout::ParseAutopilotProfile("skilled"), holdout::AutopilotProfile::Skilled);
    EXPECT_EQ(holdout::ParseAutopilotProfile("novice"), holdout::AutopilotProfile::Novice);
    // An unknown or empty name gives an empty result and not a default profile, so a caller has to
    // test it before use.
    EXPECT_FALSE(holdout::ParseAutopilotProfile("expert"));
    EXPECT_FALSE(holdout::ParseAutopilotProfile(""));
}

}  // namespace
