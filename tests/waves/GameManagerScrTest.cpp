/*
 * Plays whole levels in a simulated world to check the wave director: reading its table, counting
 * down, starting and ending waves, dropping boxes and paying for a win or defeat. A test adds
 * spawn points, gives the director a table as text and advances frames, then reads the director's
 * fields and the labels on screen. The director does its setup in the first frame, so whatever
 * that setup reads has to be in place before it. Tests that need several setups build a new world
 * for each case, which keeps coins, sounds and zombies apart.
 */
#include "core/CounterScr.h"
#include "tests/waves/WavesTestWorld.h"
#include "platform/ui/Text.h"
#include "toolkit/UniScrs.h"
#include "waves/GameManagerScr.h"

#include <gtest/gtest.h>


namespace holdout::wavestest {
namespace {

/// A wave of no zombies: its first check, 3 s after its start, finds it over.
Wave Empty() { return Wave{}; }

/// The windows of the tests: listed children Kills, Diamonds, WaveBonus; child 1 holds the
/// bonus mark; child 4 / child 5 hold the level labels of the defeat / the win at their child 1.
constexpr const char* kWindow = R"({"name": "Window", "components": [
      {"type": "RectTransform"},
      {"type": "GetChilds", "Childs": ["Kills", "Diamonds", "WaveBonus"]}],
    "children": [
      {"name": "Kills", "components": [{"type": "Text"}, {"type": "CounterScr"}]},
      {"name": "Diamonds", "components": [{"type": "Text"}, {"type": "CounterScr"}],
       "children": [{"name": "BonusMark", "active": false}]},
      {"name": "WaveBonus", "components": [{"type": "Text"}]},
      {"name": "Spacer"},
      {"name": "DefeatRow", "children": [{"name": "Icon"}, {"name": "LevelD", "components": [{"type": "Text"}]}]},
      {"name": "WinRow", "children": [{"name": "Icon"}, {"name": "LevelW", "components": [{"type": "Text"}]}]}]})";

// Each test gets its own world with a hero in it. The order of the members matters, since the hero
// is made from w.
struct DirectorTest : ::testing::Test {
    WavesTestWorld w;
    TestHero& hero = w.AddHero();

    /// Runs frames until `done` holds, at most `seconds`; false when it never did.
    template <class Pred>
    bool RunUntil(Pred done, float seconds) {
        // The cast drops a fraction of a frame, so the run never lasts longer than asked.
        const int frames = static_cast<int>(seconds / w.world->clock().fixedDeltaTime());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            w.Frames(1);
        }
        // One more check, for a condition that the last frame made true.
        return done();
    }
};

/// The label of the window's object `name` (searched two levels deep).
std::string TextIn(engine::GameObject* window, const std::string& name) {
    // The marker texts make a missing object or label show up as a readable mismatch instead of a
    // null access.
    engine::GameObject* found = UniScrs::FindObject(*window, name);
    if (found == nullptr) return "<missing>";
    const auto* text = found->GetComponent<ui::Text>();
    return text != nullptr ? text->text : "<no label>";
}

TEST_F(DirectorTest, TheFirstHeaderGivesTheNumberOfWaves) {
    w.AddSpawnPoint("Spawn1");
    w.AddSpawnPoint("Spawn2");
    // Notes before the first header, then the sections in another order than usual.
    std::string text = "Notes: the columns of each wave\n";
    // Three waves, so each section name ends in _3. A wave here is its object limit, difficulty
    // limit, number of points and zombies per kind.
    std::string rest = TableText({{4, 9, 1, {1, 2}}, {5, 10, 2, {3}}, {6, 11, 2, {0, 0, 7}}});
    const auto second = rest.find("[MaxDifficul_3]");
    text += rest.substr(0, second);
    const auto zomb = rest.find("[Zomb1ToSpawn_3]");
    // Puts the zombie sections ahead of those from MaxDifficul on. MaxObjects stays first, as the
    // number of waves comes from the first header.
    text += rest.substr(zomb) + rest.substr(second, zomb - second);
    GameManagerScr& d = w.AddDirector(text);
    w.Frames(1);

    EXPECT_EQ(d.WavesError, "");
    EXPECT_EQ(d.MaxWaves, 3);
    EXPECT_EQ(d.MaxObjects, (std::vector<std::int32_t>{4, 5, 6}));
    EXPECT_EQ(d.MaxDifficul, (std::vector<std::int32_t>{9, 10, 11}));
    EXPECT_EQ(d.CountSpawnPoints, (std::vector<std::int32_t>{1, 2, 2}));
    ASSERT_EQ(d.ZombToSpawn.size(), 20u);
    // The lists are turned round: entry 0 holds the first kind over all waves, 1, 3 and 0. Kinds a
    // wave does not mention count as 0.
    EXPECT_EQ(d.ZombToSpawn[0], (std::vector<std::int32_t>{1, 3, 0}));
    EXPECT_EQ(d.ZombToSpawn[1], (std::vector<std::int32_t>{2, 0, 0}));
    EXPECT_EQ(d.ZombToSpawn[2], (std::vector<std::int32_t>{0, 0, 7}));
    ASSERT_NE(d.Arrays, nullptr);
    // Section names come back in upper case, whatever the case in the text.
    EXPECT_EQ(d.Arrays->EnumSections().front(), "MAXOBJECTS_3");
}

TEST_F(DirectorTest, CountdownShowsTheSecondsLeftThenTheWave) {
    w.AddSpawnPoint("Spawn");
    GameManagerScr& d = w.AddDirector(TableText({Empty(), Empty()}), 3);
    w.Frames(1);
    EXPECT_EQ(w.Label("WaveTx"), "Next wave in 3");
    EXPECT_EQ(w.Label("ZombiesTx"), "");
    // The label changes once per second while TimeToWave is still above 0; the wave starts when it
    // reaches 0.
    for (const char* shown : {"Next wave in 2", "Next wave in 1"}) {
        w.Seconds(1);
        EXPECT_EQ(w.Label("WaveTx"), shown);
        EXPECT_GT(d.TimeToWave, 0);
    }
    w.Seconds(1);
    EXPECT_EQ(w.Label("WaveTx"), "Wave 1");
    EXPECT_LE(d.TimeToWave, 0);
}

TEST_F(DirectorTest, ZombieLabelShowsTheWavesTotalFromItsFirstFrame) {
    w.AddSpawnPoint("Spawn1", {0, 0, 0});
    w.AddSpawnPoint("Spawn2", {500, 0, 0});
    GameManagerScr& d = w.AddDirector(TableText({{50, 50, 2, {7, 5}}, Empty()}), 1);
    w.Frames(11);  // the wave has just started (the director started in the first frame)
    ASSERT_EQ(w.Label("WaveTx"), "Wave 1");
    // Two points with 7 + 5 zombies each make 24, and the total must be there when the wave starts
    // rather than at the first check.
    EXPECT_EQ(w.Label("ZombiesTx"), "24/24");
    EXPECT_EQ(d.MaxSumZombies, 24);

    w.Seconds(3);  // the first check
    EXPECT_EQ(w.Label("ZombiesTx"), "24/24");
    EXPECT_EQ(d.MaxSumZombies, 24);

    auto zombies = w.world->FindGameObjectsWithTag("Zombies");
    ASSERT_EQ(zombies.size(), 24u);  // 12 per point, all within the first burst
    for (int i = 0; i < 10; ++i) w.world->Destroy(zombies[static_cast<std::size_t>(i)]);
    w.Seconds(1);
    // 24 - 10 = 14 are left; the second number keeps the wave's total.
    EXPECT_EQ(w.Label("ZombiesTx"), "14/24");

    for (std::size_t i = 10; i < zombies.size(); ++i) w.world->Destroy(zombies[i]);
    w.Seconds(1);
    // With no zombies left, the next check ends the wave: the number goes up, the zombie label and
    // total are cleared and the first pause of 5 s begins.
    EXPECT_EQ(d.CurrentWave, 2);
    EXPECT_EQ(w.Label("ZombiesTx"), "");
    EXPECT_EQ(w.Label("WaveTx"), "Next wave in 5");
    EXPECT_EQ(d.MaxSumZombies, 0);
}

TEST_F(DirectorTest, UnderTheVictoryTheLabelShowsTheLastWaveDone) {
    w.AddSpawnPoint("Spawn1", {0, 0, 0});
    w.AddSpawnPoint("Spawn2", {500, 0, 0});
    GameManagerScr& d = w.AddDirector(TableText({{50, 50, 2, {7, 5}}}), 1);
    w.Frames(11);
    w.Seconds(3);
    auto zombies = w.world->FindGameObjectsWithTag("Zombies");
    ASSERT_EQ(zombies.size(), 24u);
    // Leaves the last zombie alive, so that 1/24 can be seen before the win.
    for (std::size_t i = 0; i + 1 < zombies.size(); ++i) w.world->Destroy(zombies[i]);
    w.Seconds(1);
    EXPECT_EQ(w.Label("ZombiesTx"), "1/24");
    w.world->Destroy(zombies.back());
    w.Seconds(1);
    ASSERT_TRUE(d.isWin);
    // After the final wave the label stays, unlike between waves, where it is emptied.
    EXPECT_EQ(w.Label("ZombiesTx"), "0/24") << "every zombie of the last wave accounted for";
}

TEST_F(DirectorTest, PausesGrowFromFiveToFifteenSeconds) {
    w.AddSpawnPoint("Spawn");
    GameManagerScr& d = w.AddDirector(TableText(std::vector<Wave>(8, Empty())), 1);
    std::vector<double> starts;
    std::vector<double> ends;
    bool running = false;
    std::int32_t wave = d.CurrentWave;
    // The level takes 1 s of countdown, 8 * 3 s of waves and 90 s of pauses, 115 s in all. The
    // frame limit ends the loop if no win comes.
    for (int frame = 0; frame < 2000 && !d.isWin; ++frame) {
        w.Frames(1);
        const double now = w.world->clock().time();
        // A start is the first frame with TimeToWave at 0 or below, an end the frame in which the
        // wave number changes. Both compare with the frame before, so running and wave are updated
        // after them.
        if (!running && d.TimeToWave <= 0) starts.push_back(now);
        if (d.CurrentWave != wave) ends.push_back(now);
        running = d.TimeToWave <= 0;
        wave = d.CurrentWave;
    }
    ASSERT_TRUE(d.isWin);
    ASSERT_EQ(starts.size(), 8u);
    // One fewer than the starts: the last wave ends in the win and does not raise the wave number.
    ASSERT_EQ(ends.size(), 7u);
    // Five seconds more after each wave, held at 15 from the third on.
    const double pauses[] = {5, 10, 15, 15, 15, 15, 15};
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_NEAR(ends[k] - starts[k], 3, 1e-3) << "wave " << k + 1;
        EXPECT_NEAR(starts[k + 1] - ends[k], pauses[k], 1e-3) << "after wave " << k + 1;
    }
}

// Changes the first match only, and gives the text back as it was when there is none.
std::string Replaced(std::string text, const std::string& what, const std::string& with) {
    const auto at = text.find(what);
    if (at != std::string::npos) text.replace(at, what.size(), with);
    return text;
}

// One way to spoil a table, with pieces of text that must each appear in the error.
struct BrokenCase {
    const char* name;
    std::string table;
    std::vector<std::string> reported;
    std::string resource = "WavesArray";  ///< the table is put under "WavesArray" only
};

TEST_F(DirectorTest, ABrokenTableIsReportedAndTheLevelRunsWithoutWaves) {
    const std::string good = TableText({{50, 50, 1, {2}}, {50, 50, 1, {3}}});
    std::string noSection = good;
    const auto from = noSection.find("[Zomb7ToSpawn_2]");
    // Cuts from one header to the next, so the keys of the section go with it.
    noSection.erase(from, noSection.find("[Zomb8ToSpawn_2]") - from);
    std::string noKey = good;
    const auto section = noKey.find("[MaxDifficul_2]");
    // The search starts at the section because other sections can hold the same key. Six
    // characters are y2=50 and its line break.
    noKey.erase(noKey.find("y2=50", section), 6);
    const BrokenCase cases[] = {
        {"no resource", good, {"Unable to locate NoSuchTable"}, "NoSuchTable"},
        {"no section", noSection, {"Zomb7ToSpawn_2", "missing"}},
        {"no key", noKey, {"MaxDifficul_2", "y2"}},
        {"not a number", Replaced(good, "[CountSpawnPoints_2]\ny1=1", "[CountSpawnPoints_2]\ny1=1.5"),
         {"CountSpawnPoints_2", "y1", "1.5"}},
        {"negative", Replaced(good, "[Zomb1ToSpawn_2]\ny1=2", "[Zomb1ToSpawn_2]\ny1=-2"),
         {"Zomb1ToSpawn_2", "y1", "-2"}},
        {"no number in the first header", Replaced(good, "[MaxObjects_2]", "[MaxObjects]"), {"[MAXOBJECTS]"}},
        {"no sections", std::string("y1=3\n"), {"no sections"}},
        {"a key twice", Replaced(good, "[MaxObjects_2]\ny1=50", "[MaxObjects_2]\ny1=50\ny1=40"),
         {"Y1"}},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        WavesTestWorld fresh;
        fresh.AddHero();
        fresh.AddSpawnPoint("Spawn");
        GameManagerScr& d = fresh.AddDirector(c.table, 2);
        // Set before the first frame, in which the director looks the table up. Any name but
        // WavesArray finds nothing.
        d.WavesFileName = c.resource;
        fresh.Frames(1);
        EXPECT_NE(d.WavesError.find("\"" + c.resource + "\""), std::string::npos) << d.WavesError;
        for (const std::string& piece : c.reported) EXPECT_NE(d.WavesError.find(piece), std::string::npos) << d.WavesError;
        EXPECT_EQ(fresh.Label("WaveTx"), d.WavesError);
        EXPECT_EQ(d.MaxWaves, 0);
        EXPECT_TRUE(d.MaxObjects.empty());
        EXPECT_EQ(d.Arrays, nullptr);

        // Far longer than the 2 s countdown, so a wave that could start would have done so.
        fresh.Seconds(20);
        EXPECT_EQ(d.CurrentWave, 1);
        EXPECT_EQ(d.TimeToWave, 2);  // no countdown either
        EXPECT_EQ(fresh.Count("Zombie(Clone)"), 0);
        EXPECT_FALSE(d.isWin);
        EXPECT_EQ(fresh.Label("WaveTx"), d.WavesError);
    }
}

TEST_F(DirectorTest, SpawnPointsThatDoNotFitTheTableAreReportedAtTheStart) {
    struct Case {
        const char* name;
        int points;
        int entries;
        int used;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"more points than listed", 2, 20, 3, {"wave 2", "WavesArray", "3 spawn points", "lists 2"}},
        {"too few entries", 2, 12, 2, {"Spawn2", "12 spawn entries"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WavesTestWorld fresh;
        fresh.AddHero();
        for (int i = 1; i <= c.points; ++i) fresh.AddSpawnPoint("Spawn" + std::to_string(i));
        engine::GameObject* last = fresh.spawnPoints.back().get();
        // Only the last point is changed. With 12 entries it cannot take the 20 kinds of the
        // table.
        last->GetComponent<SpawnPointScr>()->SpawnObjects.resize(static_cast<std::size_t>(c.entries));
        // Wave 1 uses one point and would fit in both cases; the mismatch comes with wave 2.
        GameManagerScr& d = fresh.AddDirector(TableText({{50, 50, 1, {1}}, {50, 50, c.used, {1}}}), 1);
        fresh.Seconds(10);
        for (const std::string& piece : c.reported) EXPECT_NE(d.WavesError.find(piece), std::string::npos) << d.WavesError;
        EXPECT_EQ(fresh.Label("WaveTx"), d.WavesError);
        EXPECT_EQ(d.MaxWaves, 0);
        // Not even the fitting first wave spawns, because the error drops the table as a whole.
        EXPECT_EQ(fresh.Count("Zombie(Clone)"), 0);
    }
}

TEST_F(DirectorTest, ABoxKindWaitsForItsFirstWave) {
    w.AddSpawnPoint("Spawn");
    // With a countdown of 1000 s no wave starts, which leaves CurrentWave to the test.
    GameManagerScr& d = w.AddDirector(TableText({Empty()}), 1000);
    d.Boxes.push_back({w.PutTemplate("Ammo", R"({"name": "Ammo", "tag": "Boxes"})"), 1, 1});
    d.Boxes.push_back({w.PutTemplate("Medkit", R"({"name": "Medkit", "tag": "Boxes"})"), 3, 1000});
    for (std::int32_t wave : {1, 2}) {
        d.CurrentWave = wave;
        w.Seconds(60);
    }
    EXPECT_EQ(w.Count("Medkit(Clone)"), 0);
    // Two minutes have passed: 120 / 10 = 12 drops at the slowest and 120 / 5 = 24 at the fastest.
    const int early = w.Count("Ammo(Clone)");
    EXPECT_GE(early, 12);  // one every 5 to 10 s
    EXPECT_LE(early, 24);

    d.CurrentWave = 3;
    w.Seconds(60);
    // Gaps of at most 10 s allow about six drops in a minute; asking for five leaves room for one
    // at the border.
    EXPECT_GE(w.Count("Medkit(Clone)"), 5);
    for (engine::GameObject* box : w.world->FindGameObjectsWithTag("Boxes")) {
        const engine::Vector3 at = box->transform().position();
        EXPECT_EQ(at.y, 800);
        EXPECT_GE(at.x, -940);
        EXPECT_LT(at.x, 2900);
        // Drops land on whole x positions, from -940 up to but not including 2900.
        EXPECT_EQ(at.x, std::floor(at.x));
    }
}

TEST_F(DirectorTest, NothingDropsWhilePausedButTheClocksGoOn) {
    w.AddSpawnPoint("Spawn");
    GameManagerScr& d = w.AddDirector(TableText({Empty(), {50, 50, 1, {1}}}), 5);
    d.Boxes.push_back({w.PutTemplate("Ammo", R"({"name": "Ammo", "tag": "Boxes"})"), 1, 1});
    w.Frames(1);
    w.general->isPaused = true;  // outside a level scene nothing recomputes it
    // Wave 2 starts after 5 + 3 + 5 = 13 s, and its one zombie stays alive, so the level rests
    // there.
    w.Seconds(30);
    EXPECT_EQ(w.Count("Ammo(Clone)"), 0);
    // The drop timer keeps running during the pause, which is why boxes return without a restart.
    EXPECT_TRUE(d.IsInvoking("BoxSpawn"));
    EXPECT_EQ(d.CurrentWave, 2);  // the countdown, the start and the check of wave 1 all ran
    EXPECT_EQ(w.Label("WaveTx"), "Wave 2");
    EXPECT_EQ(w.Label("ZombiesTx"), "1/1");

    w.general->isPaused = false;
    // The longest gap between drops is 10 s, so one must fall in this time.
    w.Seconds(10);
    EXPECT_GE(w.Count("Ammo(Clone)"), 1);
}

TEST_F(DirectorTest, NothingDropsWhileAWindowHoldsTheLevelOnOneDevice) {
    w.AddSpawnPoint("Spawn");
    GameManagerScr& d = w.AddDirector(TableText({Empty(), {50, 50, 1, {1}}}), 5);
    d.Boxes.push_back({w.PutTemplate("Ammo", R"({"name": "Ammo", "tag": "Boxes"})"), 1, 1});
    engine::GameObject& window = w.world->CreateObject("ShopWindow");
    // Here a shown window stops the drops instead of the pause flag, and hiding it is enough to
    // let them go on.
    w.general->HoldLevelWhileShown(&window);
    w.Frames(1);
    w.Seconds(30);
    EXPECT_EQ(w.Count("Ammo(Clone)"), 0);
    window.SetActive(false);
    w.Seconds(10);
    EXPECT_GE(w.Count("Ammo(Clone)"), 1);
}

// One ending of a level: what is set beforehand and the diamonds it must pay.
struct RewardCase {
    const char* name;
    bool win;
    bool client;
    std::int32_t kills;
    std::int32_t levelIndex;
    bool waveBonus;
    std::int32_t wave;
    std::int32_t reward;
};

TEST_F(DirectorTest, WinAndDefeatPayTheirDiamondsOnce) {
    // The wave bonus adds the wave number to the defeat's pay: 9 + 2 = 11.
    const RewardCase cases[] = {
        {"win", true, false, 95, 2, false, 1, 103},
        {"client win", true, true, 95, 2, false, 1, 109},
        {"defeat", false, false, 95, 2, false, 1, 9},
        {"defeat with the wave bonus", false, false, 95, 2, true, 2, 11},
        {"defeat on the first level", false, false, 29, 0, false, 1, 0},
    };
    for (const RewardCase& c : cases) {
        SCOPED_TRACE(c.name);
        WavesTestWorld fresh;
        fresh.general->LevelIndex = c.levelIndex;
        if (c.client) {
            fresh.general->isMultiplayer = true;
            fresh.general->isServer = false;
        }
        fresh.AddSpawnPoint("Spawn");
        // A win by waves needs 1 + 3 + 5 + 3 = 12 s. In the other cases 100 s keeps the waves from
        // starting within the 25 s run.
        GameManagerScr& d = fresh.AddDirector(TableText({Empty(), Empty()}), c.win && !c.client ? 1 : 100);
        d.CurrentWave = c.wave;
        d.WinObj = fresh.PutTemplate("WinWindow", kWindow);
        d.FailedObj = fresh.PutTemplate("FailedWindow", kWindow);
        d.KilledZombies = c.kills;
        // Without a hero the level is lost, which is how the defeat cases get their defeat.
        if (c.win) fresh.AddHero();
        fresh.Frames(1);  // the controller has loaded the stored progress
        // A balance other than 0 shows that the reward is added to it rather than put in its
        // place.
        fresh.general->Almazes = 50;
        fresh.general->SpellsArray[10] = c.waveBonus ? 1 : 0;
        if (c.client) d.ClientWin();
        fresh.Seconds(25);  // both waves, then the counters' 4 s
        ASSERT_EQ(d.isWin, c.win);
        ASSERT_EQ(d.isDef, !c.win);
        if (c.client) d.ClientWin();  // a second report changes nothing

        EXPECT_EQ(fresh.general->Almazes, 50 + c.reward);
        // The default of -1 tells a balance that was never saved from a saved one.
        EXPECT_EQ(fresh.store->saved().GetInt("Almazes", -1), 50 + c.reward);
        engine::GameObject* window = c.win ? d.WinCreatedObj.get() : d.FailedCreatedObj.get();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->transform().parent(), &fresh.world->Find("Canvas")->transform());
        EXPECT_EQ(window->name(), c.win ? "WinWindow(Clone)" : "FailedWindow(Clone)");
        EXPECT_EQ(TextIn(window, "Kills"), std::to_string(c.kills));
        EXPECT_EQ(TextIn(window, "Diamonds"), std::to_string(c.reward));
        const std::string level = "= " + std::to_string(c.levelIndex + 1);
        // Levels are shown from 1, so index 2 reads "= 3". A client's win leaves this label empty.
        EXPECT_EQ(TextIn(window, "LevelW"), c.win && !c.client ? level : "");
        EXPECT_EQ(TextIn(window, "LevelD"), c.win ? "" : level);
        EXPECT_EQ(TextIn(window, "WaveBonus"), c.waveBonus ? "= " + std::to_string(c.wave) : "");
        EXPECT_EQ(window->transform().GetChild(1)->GetChild(0)->gameObject().activeSelf(), c.waveBonus);

        const auto& tune = fresh.cues[c.win ? 26 : 27];
        // Still one play after the second report of a client's win.
        EXPECT_EQ(fresh.audio->playCount(tune->name()), 1u);
        for (const audio::PlayRecord& play : fresh.audio->plays()) {
            if (play.clip != tune->name()) continue;
            EXPECT_EQ(play.channel, audio::AudioChannel::Music);
            EXPECT_FALSE(play.loop);
            EXPECT_TRUE(play.keep);
        }
    }
}

}  // namespace
}  // namespace holdout::wavestest
