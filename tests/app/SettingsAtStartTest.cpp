// The settings file as the assembled game reads it on start, and the command line beside it.

#include "app/Game.h"
#include "app/Options.h"
#include "core/GeneralScr.h"
#include "core/Settings.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

// Each test works in one folder named after the process id, so two test processes do not share
// files. Tests within one process do reuse the name, and removing the folder in TearDown is what
// gives the next test an empty start.
struct SettingsAtStart : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("holdout-start-" + std::to_string(::getpid()));
    void SetUp() override { std::filesystem::create_directories(dir); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a game reads it.
    void WriteSettings(const std::string& text) { std::ofstream(dir / "settings.json", std::ios::binary) << text; }
    /// The game started headless as `holdout --headless --data-dir DIR [args]` would, one frame run.
    std::unique_ptr<holdout::Game> Start(std::vector<const char*> args) {
        // Three fixed words go in front and the folder then goes in at index 3: {"--lang", "en"}
        // becomes holdout --headless --data-dir DIR --lang en, six arguments in all. `folder` is a
        // named local because `args` only points at its characters.
        args.insert(args.begin(), {"holdout", "--headless", "--data-dir"});
        const std::string folder = dir.string();
        args.insert(args.begin() + 3, folder.c_str());
        auto parsed = holdout::ParseOptions(static_cast<int>(args.size()), args.data());
        EXPECT_TRUE(parsed.options);
        std::error_code ec;
        // With the error code, a link that cannot be read gives an empty path instead of an
        // exception.
        auto game = std::make_unique<holdout::Game>(*parsed.options, std::filesystem::read_symlink("/proc/self/exe", ec));
        game->Start();
        game->RunFrames(1);
        return game;
    }
    // Nothing is checked for null here, so call it only on a game whose start has created
    // GeneralObj.
    static holdout::GeneralScr& General(holdout::Game& game) {
        return *game.world().Find("GeneralObj")->GetComponent<holdout::GeneralScr>();
    }
};

TEST_F(SettingsAtStart, LangWinsOverTheStoredLanguageForOneRun) {
    WriteSettings(R"({"language": "ru", "musicVolume": 40})");
    {
        // The inner scope destroys this game before the second one starts on the same folder, so a
        // language written as late as shutdown would still be caught below.
        auto game = Start({"--lang", "en"});
        EXPECT_EQ(General(*game).lang_os, "en");
        EXPECT_EQ(General(*game).Text(3), "Play");
        // The stored 40 comes back as a channel volume of 0.4, which shows the file was read and
        // only its language was overridden.
        EXPECT_EQ(game->world().service<audio::AudioManager>()->ChannelVolume(audio::AudioChannel::Music), 0.4f)
            << "the rest of the settings hold";
    }
    auto game = Start({});
    EXPECT_EQ(General(*game).lang_os, "ru") << "the next run without --lang speaks the stored language";
    std::ifstream in(dir / "settings.json");
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("\"ru\""), std::string::npos) << "--lang was not stored";
}

TEST_F(SettingsAtStart, ADamagedFileIsMovedAsideAndTheGameStartsWithTheDefaults) {
    // The text breaks off inside the second key, after a complete language entry. Comparing with
    // the defaults below therefore also proves that "ru" is not salvaged from the damaged file.
    WriteSettings("{\"language\": \"ru\", \"effectsVol");
    auto game = Start({});
    const auto* settings = game->world().service<holdout::Settings>();
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->values(), holdout::GameSettings());
    EXPECT_TRUE(std::filesystem::exists(dir / "settings.json.bad-1"));
    EXPECT_TRUE(General(*game).isSound);
    EXPECT_EQ(game->world().service<audio::AudioManager>()->ChannelVolume(audio::AudioChannel::Sound), 1.0f);
}

TEST(SettingsPlace, BesideTheProgressWithDataDirElseInTheConfigFolder) {
    const char* withDir[] = {"holdout", "--data-dir", "/tmp/somewhere"};
    auto parsed = holdout::ParseOptions(3, withDir);
    ASSERT_TRUE(parsed.options);
    EXPECT_EQ(parsed.options->settingsFile, std::filesystem::path("/tmp/somewhere/settings.json"));
    EXPECT_TRUE(parsed.options->settingsKept);

    // The last argument, 1, replaces a value already set in the environment.
    setenv("XDG_CONFIG_HOME", "/tmp/config-here", 1);
    const char* plain[] = {"holdout"};
    parsed = holdout::ParseOptions(1, plain);
    EXPECT_EQ(parsed.options->settingsFile, std::filesystem::path("/tmp/config-here/holdout/settings.json"));
    setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    // HOME is copied because the pointer from getenv may no longer hold the old value after
    // setenv.
    const std::string savedHome = home != nullptr ? home : "";
    setenv("HOME", "/tmp/home-here", 1);
    parsed = holdout::ParseOptions(1, plain);
    EXPECT_EQ(parsed.options->settingsFile, std::filesystem::path("/tmp/home-here/.config/holdout/settings.json"))
        << "a relative XDG folder is ignored";
    unsetenv("XDG_CONFIG_HOME");
    if (home != nullptr) setenv("HOME", savedHome.c_str(), 1);

    const char* headless[] = {"holdout", "--headless"};
    parsed = holdout::ParseOptions(2, headless);
    EXPECT_FALSE(parsed.options->settingsKept) << "a headless run is the same on every machine";
}

}  // namespace
