/*
 * Checks how command-line arguments become options, including those that change each other. Parse
 * stands in for main: it adds the program name and hands the list to ParseOptions. A result either
 * carries options or leaves them empty with an exit code, which is 0 for help and nonzero for bad
 * input.
 */
#include "app/Options.h"

#include <gtest/gtest.h>

#include <vector>

using holdout::ParseOptions;

namespace {

// Takes the list by value so the program name can go in at index 0, where argv has it; the tests
// list only what follows.
holdout::ParsedOptions Parse(std::vector<const char*> args) {
    args.insert(args.begin(), "holdout");
    return ParseOptions(static_cast<int>(args.size()), args.data());
}

}  // namespace

TEST(Options, HeadlessRunIsDescribedByItsArguments) {
    auto p = Parse({"--headless", "--scene", "Main_level", "--frames", "120", "--seed", "9", "--fps", "30",
                    "--data-dir", "/tmp/x", "--lang", "ru", "--platform", "web"});
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(p.options->scene, "Main_level");
    EXPECT_EQ(p.options->frames, 120);
    EXPECT_EQ(p.options->seed, 9u);
    EXPECT_FLOAT_EQ(p.options->fps, 30);
    EXPECT_EQ(p.options->dataDir, "/tmp/x");
    EXPECT_EQ(p.options->lang, "ru");
    EXPECT_EQ(p.options->platform, "web");
    // No arguments at all is valid and gives the defaults.
    EXPECT_EQ(Parse({}).options->platform, "desktop");
    EXPECT_TRUE(Parse({}).options->hud);
    EXPECT_FALSE(Parse({"--screenshot", "field.png", "--hud", "off"}).options->hud);
}

TEST(Options, BadArgumentsStopWithANonZeroCode) {
    // Among the broken rules are text for a number, a rate of 0, a word outside the accepted set,
    // a size without a height, a width of 100000 and an unknown flag.
    const std::vector<std::vector<const char*>> bad = {
        {"--frames", "many"}, {"--fps", "0"}, {"--hud", "hidden"}, {"--lang", "de"}, {"--size", "12x"}, {"--size", "100000x10"},
        {"--unknown"},        {"--seed", "-"},      {"--platform", "console"}, {"--autoplay-profile", "expert"},
    };
    for (const auto& args : bad) {
        auto p = Parse(args);
        EXPECT_FALSE(p.options) << args[0];
        EXPECT_NE(p.exitCode, 0) << args[0];
    }
    auto help = Parse({"--help"});
    // Help also leaves options empty, so the exit code alone tells it from an error.
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
}

TEST(Options, AnAutopilotProfilePlaysHeadlessAndTheSkilledOneIsTheDefault) {
    auto novice = Parse({"--autoplay-profile", "novice"});
    ASSERT_TRUE(novice.options);
    EXPECT_TRUE(novice.options->autoplay);
    // Naming a profile is enough to switch on both autoplay and headless; --watch below takes
    // headless back.
    EXPECT_TRUE(novice.options->headless);
    EXPECT_EQ(novice.options->autoplayProfile, "novice");
    auto plain = Parse({"--autoplay"});
    ASSERT_TRUE(plain.options);
    EXPECT_EQ(plain.options->autoplayProfile, "skilled");
    auto watched = Parse({"--autoplay-profile", "novice", "--watch"});
    ASSERT_TRUE(watched.options);
    EXPECT_FALSE(watched.options->headless);
}

TEST(Options, ScreenshotImpliesHeadlessAndTakesASize) {
    auto p = Parse({"--screenshot", "shot.png", "--size", "640x360"});
    ASSERT_TRUE(p.options);
    EXPECT_TRUE(p.options->headless);
    EXPECT_EQ(p.options->width, 640);
    EXPECT_EQ(p.options->height, 360);
}

TEST(Options, TheLinkIsTheNetworkInTheWindowAndNoneHeadlessUnlessAsked) {
    struct Case {
        std::vector<const char*> args;
        std::string link;
        int port;
    };
    // The default link depends on headless, but an explicit --link wins in both modes; the port
    // stays 47653 unless given.
    const std::vector<Case> cases = {
        {{}, "lan", 47653},
        {{"--headless"}, "none", 47653},
        {{"--headless", "--link", "lan", "--link-port", "5000"}, "lan", 5000},
        {{"--link", "none"}, "none", 47653},
    };
    for (const Case& c : cases) {
        auto p = Parse(c.args);
        ASSERT_TRUE(p.options);
        EXPECT_EQ(p.options->link, c.link);
        EXPECT_EQ(p.options->linkPort, c.port);
    }
    // 0 and 65536 are the nearest values outside the usable 16-bit port range.
    for (const auto& args : std::vector<std::vector<const char*>>{
             {"--link", "bluetooth"}, {"--link-port", "0"}, {"--link-port", "65536"}, {"--link-port", "x"}}) {
        auto p = Parse(args);
        EXPECT_FALSE(p.options) << args[0] << " " << args[1];
        EXPECT_NE(p.exitCode, 0);
    }
    auto named = Parse({"--link-name", "Lena"});
    ASSERT_TRUE(named.options);
    EXPECT_EQ(named.options->linkName, "Lena");
}

TEST(Options, ReplaysAreRecordedAgainOnlyWhenAskedTo) {
    auto watch = Parse({"--replay", "a.replay"});
    ASSERT_TRUE(watch.options);
    EXPECT_FALSE(watch.options->headless);  // watched in the window
    EXPECT_EQ(watch.options->replay, "a.replay");
    auto again = Parse({"--replay", "a.replay", "--rerecord", "--record", "b.replay"});
    ASSERT_TRUE(again.options);
    EXPECT_TRUE(again.options->headless);
    // Recording during a replay needs --rerecord, and --rerecord needs both --replay and --record;
    // each incomplete mix ends with code 2.
    EXPECT_EQ(Parse({"--replay", "a.replay", "--record", "b.replay"}).exitCode, 2);
    EXPECT_EQ(Parse({"--rerecord", "--record", "b.replay"}).exitCode, 2);
    EXPECT_EQ(Parse({"--rerecord", "--replay", "a.replay"}).exitCode, 2);
}
