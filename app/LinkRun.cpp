/*
 * Runs a two-device game at wall-clock pace and writes a trace of it. StartLink sets up the
 * offering or joining side; RunLinked then waits for the partner, on the server sends and loads
 * the level, attaches the autopilot and plays until the time is up or the link is lost. Each stage
 * runs through FramesInRealTime, whose callback is asked after every frame on the same thread, so
 * callbacks may read the world freely. The controller and the transport front are looked up once
 * and used across scene changes, so both have to outlive the scenes.
 */
#include "app/LinkRun.h"

#include "app/Autopilot.h"
#include "core/GeneralScr.h"
#include "platform/engine/World.h"
#include "platform/input/InputSystem.h"
#include "platform/link/LanTransport.h"
#include "twodevice/GBtScr.h"
#include "twodevice/IDScr.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>
#include <ostream>
#include <thread>

namespace holdout {

namespace {

using WallClock = std::chrono::system_clock;
using Steady = std::chrono::steady_clock;

constexpr std::chrono::seconds kWaitForPartner{60};
constexpr std::chrono::milliseconds kTraceEvery{100};

// Taken from the system clock and not the steady one, so lines from two devices can be matched as
// far as their clocks agree.
double WallSeconds() { return std::chrono::duration<double>(WallClock::now().time_since_epoch()).count(); }

/// Runs frames at the game's frame rate until `done` or `limit` has passed; false on the limit.
/// `slowest` keeps the longest frame's work, in milliseconds.
bool FramesInRealTime(Game& game, Steady::duration limit, const std::function<bool()>& done, double* slowest = nullptr) {
    engine::World& w = game.world();
    // The pace comes from the fixed step: 0.02 s gives a frame every 20 ms.
    const auto frame = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(w.clock().fixedDeltaTime()));
    const auto start = Steady::now();
    auto next = start;
    while (Steady::now() - start < limit) {
        const auto begun = Steady::now();
        w.Frame();
        if (slowest != nullptr) {
            *slowest = std::max(*slowest, std::chrono::duration<double, std::milli>(Steady::now() - begun).count());
        }
        // Asked after the frame's work was measured, so a callback that prints `slowest` already
        // sees this frame.
        if (done()) return true;
        // The deadline moves by a fixed step and not from the present moment, so lateness is made
        // up. With 20 ms frames, a frame that starts at 20 and ends at 50 has missed its deadline
        // of 40; the next starts at once, and the sleep after it lasts until 60.
        next += frame;
        std::this_thread::sleep_until(next);
    }
    return false;
}

nlohmann::json TraceLine(engine::World& w, bool server, bool connected, std::uint64_t sent, double slowestFrameMs) {
    nlohmann::json zombies = nlohmann::json::array();
    for (engine::GameObject* z : w.FindGameObjectsWithTag("Zombies")) {
        const auto* id = z->GetComponent<IDScr>();
        // A zombie without an identifier could not be matched between the two traces, so it is
        // left out.
        if (id == nullptr) continue;
        const engine::Vector3 p = z->transform().position();
        // Positions are rounded to whole units, so 12.6 is written as 13.
        zombies.push_back({id->ID, std::lround(p.x), std::lround(p.y)});
    }
    return {{"t", WallSeconds()}, {"side", server ? "server" : "client"}, {"connected", connected},
            {"scene", w.activeSceneName()}, {"sent", sent}, {"slowest_frame_ms", slowestFrameMs},
            {"zombies", std::move(zombies)}};
}

}  // namespace

void StartLink(Game& game, const Options& options) {
    if (!options.offer && options.connect.empty()) return;
    engine::World& w = game.world();
    GeneralScr* general = GeneralScr::Of(w);
    GBtScr* front = GBtScr::Of(w);
    if (general == nullptr || front == nullptr) {
        spdlog::error("two-device start: no general controller or transport front in '{}'", w.activeSceneName());
        return;
    }
    // Handed over before either branch below opens the offer or starts joining, and for both roles
    // alike.
    if (!options.joinCode.empty()) {
        front->SetFixedOfferCode(options.joinCode);
        front->SetJoinCode(options.joinCode);
    }
    if (options.offer) {
        // Without a window the waiting screen is skipped: the flags are set here and the offer is
        // opened directly.
        if (options.headless) {
            general->isServer = true;
            general->isMultiplayer = true;
            front->GBt_ServerCreate();
            return;
        }
        w.LoadScene("Multipl_level");  // the screen of the two-device game, with its waiting window
        // One frame runs between asking for the scene and creating the server, so the waiting
        // window is there first.
        game.RunFrames(1);
        general->GoogleCreateServer();
        return;
    }
    general->GoogleClient();
    game.RunFrames(1);  // the search screen, which then follows the connection
    front->ConnectToAddress(options.connect);
}

int RunLinked(Game& game, const Options& options, std::ostream& trace) {
    engine::World& w = game.world();
    spdlog::set_level(spdlog::level::info);  // what the link does is the point of such a run
    const bool server = options.offer;
    // An empty scene, or one whose level number is 0 such as a menu, falls back to the default
    // level.
    const std::string level = options.scene.empty() || GeneralScr::LevelNumber(options.scene) == 0 ? "Game_level" : options.scene;
    StartLink(game, options);
    GBtScr* front = GBtScr::Of(w);
    GeneralScr* general = GeneralScr::Of(w);
    if (front == nullptr || general == nullptr) return 2;
    // Null when the link is of another kind or absent; the trace then reports 0 bytes sent.
    auto* lan = dynamic_cast<devicelink::LanTransport*>(w.service<devicelink::Transport>());
    auto sent = [&] { return lan != nullptr ? lan->bytesSent() : std::uint64_t{0}; };

    // True means only that the waiting is over: a client also stops on a failed pairing. The test
    // after it tells success from failure by isConnected.
    const bool joined = FramesInRealTime(game, kWaitForPartner, [&] {
        if (!server && front->isPairFailed) return true;
        return server ? front->isConnected : GeneralScr::LevelNumber(w.activeSceneName()) != 0 || front->isPairFailed;
    });
    if (!joined || !front->isConnected) {
        spdlog::error("two-device run: {}", joined ? "joining failed" : "no partner within a minute");
        return 2;
    }
    if (server) {
        // The client first goes on to its level list, as after any join; then the level is sent.
        FramesInRealTime(game, std::chrono::milliseconds(1500), [] { return false; });
        // The index counts from zero, so level number 1 becomes 0.
        general->LevelIndex = GeneralScr::LevelNumber(level) - 1;
        general->SendLevelToClient(level);
        w.LoadScene(level);
        // Stops as soon as the level is the active scene, after five seconds at most.
        FramesInRealTime(game, std::chrono::seconds(5), [&] { return w.activeSceneName() == level; });
    }
    // Attached only now, so the autopilot gives no input while the devices are pairing and the
    // level is starting.
    if (auto* input = w.service<input::InputSystem>()) input->AddSource(std::make_shared<Autopilot>(w, 1));

    const auto play = std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(options.maxSeconds.value_or(120)));
    auto nextTrace = Steady::now();
    std::optional<Steady::time_point> lost;
    double slowest = 0;
    FramesInRealTime(
        game, play,
        [&] {
            const auto now = Steady::now();
            if (now >= nextTrace) {
                trace << TraceLine(w, server, front->isConnected, sent(), slowest).dump() << "\n" << std::flush;
                // Steps from the planned time and not from now, which keeps the average rate:
                // after a 350 ms frame the overdue lines follow on the next frames, one each.
                nextTrace += kTraceEvery;
                // Starts a new span, so each line reports the slowest frame since the line before
                // it.
                slowest = 0;
            }
            // Only the first loss is noted, and the second of grace counts from there. It leaves
            // time for a few lines that show the link down.
            if (!front->isConnected && !lost) lost = now;
            return lost && now - *lost > std::chrono::seconds(1);
        },
        &slowest);
    // A closing line covers the frames since the last regular one, so even a very short run leaves
    // a trace.
    trace << TraceLine(w, server, front->isConnected, sent(), slowest).dump() << "\n" << std::flush;
    return 0;
}

}  // namespace holdout
