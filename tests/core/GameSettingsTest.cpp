/*
 * Checks the player's settings at two levels: the values with their JSON text, and the file that
 * holds them between runs. The first tests parse text and look at three results: the settings, the
 * list of dropped entries and the reason why a text was unusable as a whole. The file tests open
 * the same path repeatedly, as successive starts would, and inspect the folder afterwards.
 * Together they fix the rule that one bad entry costs only itself, while an unreadable file is set
 * aside and replaced by defaults.
 */
#include "core/GameSettings.h"
#include "core/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace holdout {
namespace {

using input::PlayerAction;
using input::scancode::Letter;

TEST(GameSettings, WhatIsWrittenReadsBackTheSame) {
    GameSettings s;
    s.language = "ru";
    s.musicVolume = 30;
    s.effectsVolume = 0;
    s.fullscreen = true;
    s.showFps = true;
    // Q is the default Shop key of player 1, so the text also has to carry a binding that takes a
    // key from another action.
    s.keys.Bind(1, PlayerAction::Fire, Letter('Q'));
    s.keys.Bind(2, PlayerAction::Spell2, Letter('P'));
    s.pads = {"030000005e0400008e02000014010000", ""};
    const ParsedSettings read = GameSettings::Parse(s.ToJson());
    EXPECT_TRUE(read.unusable.empty());
    EXPECT_TRUE(read.dropped.empty());
    EXPECT_EQ(read.settings, s);
    EXPECT_EQ(GameSettings::Parse(GameSettings().ToJson()).settings, GameSettings());
}

TEST(GameSettings, AWrongEntryIsDroppedAndTheRestKept) {
    struct Case {
        const char* entry;
        const char* dropped;  ///< the start of the line that reports it
    };
    // The volumes fail in different ways: 55 lies between two steps, 110 and -10 lie outside 0 to
    // 100, and the twenty-digit number does not fit a signed 64-bit integer, so it must not wrap
    // into a valid value.
    const Case cases[] = {
        {R"("language": "de")", "language"},
        {R"("language": 5)", "language"},
        {R"("musicVolume": 55)", "musicVolume"},
        {R"("musicVolume": 110)", "musicVolume"},
        {R"("effectsVolume": -10)", "effectsVolume"},
        {R"("effectsVolume": "loud")", "effectsVolume"},
        {R"("musicVolume": 18446744073709551615)", "musicVolume"},
        {R"("fullscreen": 1)", "fullscreen"},
        {R"("colour": "red")", "colour"},
        {R"("version": 9)", "version"},
        {R"("keys": [1, 2])", "keys"},
        {R"("keys": {"3": {"Fire": 20}})", "keys/3"},
        {R"("keys": {"1": {"Dance": 20}})", "keys/1/Dance"},
        {R"("keys": {"1": {"Fire": 41}})", "keys/1/Fire"},  // Escape is the game's
        {R"("keys": {"1": {"Fire": 9999}})", "keys/1/Fire"},
        {R"("keys": {"1": {"Fire": "Q"}})", "keys/1/Fire"},
        {R"("pads": ["a", "b", "c", "d", "e"])", "pads"},
        {R"("pads": [7])", "pads"},
    };
    for (const Case& c : cases) {
        // The valid volume of 40 comes first, so each case also shows that a good entry survives
        // next to a bad one.
        const std::string text = std::string(R"({"musicVolume": 40, )") + c.entry + "}";
        const ParsedSettings read = GameSettings::Parse(text);
        EXPECT_TRUE(read.unusable.empty()) << c.entry;
        ASSERT_EQ(read.dropped.size(), 1u) << c.entry;
        // A reverse search that starts at position 0 can match only there, which makes this a test
        // for the beginning of the line.
        EXPECT_EQ(read.dropped[0].rfind(c.dropped, 0), 0u) << read.dropped[0];
        // When the bad entry is a volume too, the text holds that key twice, so the 40 cannot be
        // expected to survive.
        if (std::string(c.dropped) != "musicVolume") {
            EXPECT_EQ(read.settings.musicVolume, 40) << c.entry;
        }
        EXPECT_EQ(read.settings.keys, input::KeyBindings()) << c.entry;
        EXPECT_FALSE(read.settings.language) << c.entry;
    }
}

TEST(GameSettings, StoredKeysNeverGiveOneKeyTwoActions) {
    // An edited file gives Fire and Shop of player 1 the same key P: Shop, read last, takes it and Fire gets Q.
    const ParsedSettings read = GameSettings::Parse(R"({"keys": {"1": {"Fire": 19, "Shop": 19}}})");
    EXPECT_EQ(read.settings.keys.key(1, PlayerAction::Shop), Letter('P'));
    EXPECT_EQ(read.settings.keys.key(1, PlayerAction::Fire), input::KeyBindings().key(1, PlayerAction::Shop));
}

TEST(GameSettings, TextThatIsNoObjectIsUnusable) {
    // Some of these are valid JSON but not an object, one has text after the object, and the last
    // is not valid UTF-8.
    for (const char* text : {"", "{", "[1, 2]", "\"ru\"", "null", "{\"language\": \"ru\"} trailing", "\xff\xfe"}) {
        const ParsedSettings read = GameSettings::Parse(std::string_view(text));
        EXPECT_FALSE(read.unusable.empty()) << text;
        EXPECT_EQ(read.settings, GameSettings()) << text;
    }
    const std::uint8_t bytes[] = {'{', '}'};
    EXPECT_TRUE(GameSettings::Parse(std::span<const std::uint8_t>(bytes)).unusable.empty());
}

TEST(GameSettings, VolumesStayOnTheSlidersSteps) {
    // Values are rounded to the nearest ten and held within 0 to 100, so 44 gives 40 and 46 gives
    // 50. NaN needs its own rule because its comparisons with both limits are false.
    EXPECT_EQ(GameSettings::StepVolume(-10), 0);
    EXPECT_EQ(GameSettings::StepVolume(44), 40);
    EXPECT_EQ(GameSettings::StepVolume(46), 50);
    EXPECT_EQ(GameSettings::StepVolume(250), 100);
    EXPECT_EQ(GameSettings::StepVolume(std::nan("")), 100);
}

struct SettingsFileTest : ::testing::Test {
    // The process id keeps test programs that run at the same time out of each other's folder.
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("holdout-settings-" + std::to_string(::getpid()));
    std::filesystem::path file = dir / "settings.json";
    void SetUp() override { std::filesystem::remove_all(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& text) {
        // An output stream does not create missing folders, and SetUp has just removed this one.
        std::filesystem::create_directories(dir);
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SettingsFileTest, AChoiceSurvivesARestartAndNoFileIsTheDefaults) {
    auto first = Settings::FromFile(file);
    EXPECT_EQ(first->values(), GameSettings());
    EXPECT_TRUE(first->readReport().empty());
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing written before a change";
    const auto change = first->Bind(1, PlayerAction::MoveUp, Letter('I'));
    ASSERT_TRUE(change.taken);
    first->SetShowFps(true);
    EXPECT_TRUE(first->saveError().empty());
    EXPECT_EQ(first->bindings()->key(1, PlayerAction::MoveUp), Letter('I')) << "the live bindings changed in place";

    auto second = Settings::FromFile(file);
    EXPECT_EQ(second->values(), first->values());
    EXPECT_EQ(second->bindings()->key(1, PlayerAction::MoveUp), Letter('I'));
    // Apart from the settings only the lock file may remain, so a temporary file left over from
    // saving would fail here.
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.lock") << name << " left behind";
    }
}

TEST_F(SettingsFileTest, ADamagedFileIsMovedAsideAndTheDefaultsUsed) {
    // The text breaks off in the middle of a value, so even the complete language entry in front
    // is not used.
    Write(R"({"language": "ru", "keys": {"1": {"Fire":)");
    auto settings = Settings::FromFile(file);
    EXPECT_EQ(settings->values(), GameSettings());
    ASSERT_EQ(settings->readReport().size(), 1u);
    EXPECT_NE(settings->readReport()[0].find("settings.json.bad-1"), std::string::npos) << settings->readReport()[0];
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Read(dir / "settings.json.bad-1"), R"({"language": "ru", "keys": {"1": {"Fire":)") << "kept for the player";

    // The name ending in 1 is already taken, so the next damaged file gets 2 instead of
    // overwriting the first copy.
    Write("[]");
    Settings::FromFile(file);
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.bad-2")) << "an earlier copy is kept";
}

TEST_F(SettingsFileTest, WrongEntriesAreReportedAndTheRestKept) {
    Write(R"({"language": "ru", "musicVolume": 33, "fullscreen": true, "extra": 1})");
    auto settings = Settings::FromFile(file);
    EXPECT_EQ(settings->values().language, "ru");
    EXPECT_TRUE(settings->values().fullscreen);
    // The 33 is not rounded to 30: a stored value off the steps is dropped and the default of 100
    // stands.
    EXPECT_EQ(settings->values().musicVolume, 100);
    EXPECT_EQ(settings->readReport().size(), 2u);
    EXPECT_TRUE(std::filesystem::exists(file)) << "a file with good entries stays";
}

TEST_F(SettingsFileTest, AFolderInTheFilesPlaceIsReportedAndNothingIsLost) {
    // This makes a folder that is itself called settings.json, so the path exists but cannot be
    // read as a file.
    std::filesystem::create_directories(file);
    auto settings = Settings::FromFile(file);
    EXPECT_EQ(settings->values(), GameSettings());
    ASSERT_EQ(settings->readReport().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(dir / "settings.json.bad-1"));
}

}  // namespace
}  // namespace holdout
