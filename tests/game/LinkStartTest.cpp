// What --offer, --connect and --join-code start: two games joined over the in-memory link the way
// the command line asks, the joining one through the search screen.

#include "tests/game/GameFixture.h"

#include "app/LinkRun.h"
#include "app/Options.h"
#include "platform/engine/World.h"
#include "platform/link/LoopbackPair.h"
#include "twodevice/GBtScr.h"

#include <gtest/gtest.h>

namespace linkstart {
namespace {

// One of the two devices: a headless game with its own link end and data directory. The directory
// name joins the process number and this object's address, so two sides in one process never share
// files.
struct Side {
    Side(std::shared_ptr<devicelink::Transport> link, holdout::Options o) : options(std::move(o)) {
        options.headless = true;
        options.lang = "en";
        options.dataDir = std::filesystem::temp_directory_path() / ("holdout-linkstart-" + std::to_string(::getpid()) + "-" +
                                                                    std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        game = std::make_unique<holdout::Game>(options, gametest::ProgramPath());
        // The link goes in between construction and Start, so that the game finds this one when it
        // starts.
        game->world().SetService<devicelink::Transport>(std::move(link));
        game->Start();
    }
    // The game is ended by hand first, because members are otherwise destroyed only after this
    // body, when its directory would already be gone. The error code keeps a failed removal from
    // throwing.
    ~Side() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(options.dataDir, ec);
    }
    holdout::GBtScr& front() { return *holdout::GBtScr::Of(game->world()); }
    holdout::Options options;
    std::unique_ptr<holdout::Game> game;
};

holdout::Options Offer(const char* code) {
    holdout::Options o;
    o.offer = true;
    o.joinCode = code;
    return o;
}

holdout::Options Connect(const char* code) {
    holdout::Options o;
    o.connect = "loopback-first";
    o.joinCode = code;
    return o;
}

// Runs the same meeting with the right and the wrong code. The server starts its offer before the
// client connects.
TEST(LinkStart, ConnectJoinsTheOfferWithTheGivenCode) {
    struct Case {
        const char* given;
        bool joins;
    };
    for (const Case c : {Case{"2468", true}, Case{"1357", false}}) {
        SCOPED_TRACE(c.given);
        auto pair = std::make_shared<devicelink::LoopbackPair>(false);
        // This pointer refers to one end but shares ownership of the whole pair, so both ends live
        // until the last side lets go.
        Side server(std::shared_ptr<devicelink::Transport>(pair, &pair->first()), Offer("2468"));
        holdout::StartLink(*server.game, server.options);
        EXPECT_EQ(server.front().OfferCode(), "2468");
        Side client(std::shared_ptr<devicelink::Transport>(pair, &pair->second()), Connect(c.given));
        holdout::StartLink(*client.game, client.options);
        // The games take turns, one frame each, so that messages can cross in both directions
        // several times.
        for (int i = 0; i < 5; ++i) {
            server.game->RunFrames(1);
            client.game->RunFrames(1);
        }
        EXPECT_EQ(server.front().isConnected, c.joins);
        EXPECT_EQ(client.front().isConnected, c.joins);
        // A refused client stays on the search screen, while an accepted one moves on to level
        // selection.
        EXPECT_EQ(client.game->world().activeSceneName(), c.joins ? "Levels_level" : "MultiplClient_level");
        EXPECT_EQ(client.front().lastRefusal(), c.joins ? devicelink::Refusal::None : devicelink::Refusal::WrongCode);
    }
}

TEST(LinkStart, TheCommandLineTakesOnlyAddressesAndCodes) {
    // Puts a program name in front, since argument parsing starts after the first entry.
    auto parse = [](std::vector<const char*> args) {
        args.insert(args.begin(), "holdout");
        return holdout::ParseOptions(static_cast<int>(args.size()), args.data());
    };
    auto ok = parse({"--connect", "[::1]:5000", "--join-code", "0420", "--headless"});
    ASSERT_TRUE(ok.options);
    EXPECT_EQ(ok.options->connect, "[::1]:5000");
    EXPECT_EQ(ok.options->joinCode, "0420");
    EXPECT_EQ(ok.options->link, "lan") << "joining needs the network, headless too";
    // Refused in turn: a space in the address, port 0, a code of three digits, a letter in the
    // code, and offering and connecting at once. Each row needs at least two entries, because the
    // failure message prints both.
    for (const auto& bad : std::vector<std::vector<const char*>>{
             {"--connect", "a b"}, {"--connect", "host:0"}, {"--join-code", "123"}, {"--join-code", "12a4"},
             {"--offer", "--connect", "host"}}) {
        auto p = parse(bad);
        EXPECT_FALSE(p.options) << bad[0] << " " << bad[1];
        EXPECT_NE(p.exitCode, 0);
    }
}

}  // namespace
}  // namespace linkstart
