/*
 * Turns the command line into an Options value, or into an exit code when the program should stop.
 * ParseOptions lets CLI11 check each option by itself, then checks combinations, and last derives
 * the settings that depend on several options. That last part is order-sensitive: the autopilot
 * profile decides autoplay, autoplay helps decide headless, and headless decides whether settings
 * are kept and which link is the default. The two folder functions supply the paths used when no
 * data folder is given.
 */
#include "app/Options.h"

#include "app/GameVersion.h"
#include "platform/link/HostPort.h"
#include "platform/link/PairingGate.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

namespace holdout {

// Only an absolute XDG path is taken; a relative or empty one falls through to HOME, as the XDG
// base directory rules ask. Without a usable HOME the folder lies under the current directory.
std::filesystem::path DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "holdout";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "holdout";
    }
    return std::filesystem::current_path() / "holdout-data";
}

// Tries the same steps as DefaultDataDir, but with the configuration variable, so settings and
// progress can live in separate places.
std::filesystem::path DefaultSettingsFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg == '/') {
        return std::filesystem::path(xdg) / "holdout" / "settings.json";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".config" / "holdout" / "settings.json";
    }
    return std::filesystem::current_path() / "holdout-config" / "settings.json";
}

ParsedOptions ParseOptions(int argc, const char* const* argv) {
    Options o;
    CLI::App app{"Holdout: hold the position against waves of zombies, alone or with friends."};
    app.set_version_flag("--version", std::string("holdout ") + kGameVersion);
    app.add_flag("--headless", o.headless, "Run without a window, sound or devices (fixed frame time)");
    app.add_option("--scene", o.scene, "Scene to start in (default: the main menu)");
    app.add_option("--frames", o.frames, "Headless: number of frames to run")->check(CLI::Range(0, 100000000));
    app.add_option("--seed", o.seed, "Seed of the game's random source");
    app.add_option("--fps", o.fps, "Target frame rate (headless: frames last 1/F s)")->check(CLI::Range(1.0f, 1000.0f));
    // Kept as text beside the options, because later steps need to know whether the folder was
    // given at all and not only where it is.
    std::string dataDir;
    app.add_option("--data-dir", dataDir, "Folder of saved progress (default: $XDG_DATA_HOME/holdout)");
    app.add_option("--lang", o.lang, "Language of the interface")->check(CLI::IsMember({"ru", "en"}));
    app.add_option("--platform", o.platform, "Interface of the desktop, browser or phone build (default desktop)")
        ->check(CLI::IsMember({"desktop", "web", "phone"}));
    app.add_option("--screenshot", o.screenshot, "Run headless and write the last frame as a PNG");
    std::string size;
    app.add_option("--size", size, "Window or screenshot size, WxH (default 1280x720)");
    std::string hud = "on";
    app.add_option("--hud", hud, "Level interface: on, or off for a picture of the field alone (F1 in the window)")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_option("--players", o.players, "Players in the level (1 to 4)")->check(CLI::Range(1, 4));
    // The text is split at commas first, so the range applies to each index: 0,3 passes and 0,4 is
    // refused.
    app.add_option("--heroes", o.heroes, "Hero index per player, e.g. 0,1,2,3")
        ->delimiter(',')
        ->check(CLI::Range(0, 3));
    app.add_flag("--autoplay", o.autoplay, "The autopilot plays every hero (headless unless --watch)");
    app.add_option("--autoplay-profile", o.autoplayProfile,
                   "How well the autopilot plays: skilled (the default: shops, casts, builds) or novice (late, "
                   "off target, only moves and fires); implies --autoplay")
        ->check(CLI::IsMember({"skilled", "novice"}));
    app.add_flag("--watch", o.watch, "With --autoplay: show the autopilot's game in the window, with sound");
    app.add_option("--max-seconds", o.maxSeconds, "Headless: stop a level after T simulated seconds")
        ->check(CLI::Range(0.0, 1e6));
    app.add_option("--link", o.link, "Two-device link: lan (the local network) or none (default: lan in the window)")
        ->check(CLI::IsMember({"lan", "none"}));
    app.add_option("--link-port", o.linkPort, "Port of the two-device link on the local network (TCP and UDP)")
        ->check(CLI::Range(1, 65535));
    app.add_option("--link-name", o.linkName, "Name the other player sees when searching (default: the host name)");
    app.add_flag("--offer", o.offer, "Offer a two-device game at start (headless: play it as the server, --scene the level)");
    app.add_option("--connect", o.connect, "Join the two-device game at HOST[:PORT] (an IPv4 or IPv6 address or a host name)");
    app.add_option("--join-code", o.joinCode, "The four-digit join code of the offer, or to give when joining")
        ->check([](const std::string& code) { return devicelink::PairingGate::IsCode(code) ? "" : "four digits expected"; });
    app.add_option("--record", o.record, "Record the level played (window or headless) to FILE");
    app.add_option("--replay", o.replay, "Play a replay file (in the window, or with --headless as fast as it goes)");
    app.add_option("--replay-info", o.replayInfo,
                   "Print what a replay file holds (level, players, seed, frames, outcome) as one JSON line");
    app.add_flag("--rerecord", o.rerecord,
                 "With --replay and --record: play the replay's input on this game without checking its course, "
                 "and record the course it takes now");
    app.add_option("--bench", o.bench, "Run a benchmark instead of the game")->check(CLI::IsMember({"crowd"}));
    app.add_option("--zombies", o.zombies, "Crowd benchmark: zombies on the field")->check(CLI::Range(1, 20000));
    // CLI11 reports help and version requests as exceptions derived from ParseError, so their
    // handlers have to come before the general one; otherwise --help would end with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        std::cout << app.help();
        return {std::nullopt, 0};
    } catch (const CLI::CallForVersion& e) {
        std::cout << "holdout " << kGameVersion << "\n";
        return {std::nullopt, 0};
    } catch (const CLI::ParseError& e) {
        std::cerr << "holdout: " << e.what() << " (see --help)\n";
        return {std::nullopt, 2};
    }
    // Rerecording reads one file and writes another, so either one missing makes the request
    // meaningless.
    if (o.rerecord && (o.replay.empty() || o.record.empty())) {
        std::cerr << "holdout: --rerecord needs --replay FILE and --record FILE (see --help)\n";
        return {std::nullopt, 2};
    }
    if (!o.replay.empty() && !o.record.empty() && !o.rerecord) {
        std::cerr << "holdout: a replay playing is not recorded again without --rerecord (see --help)\n";
        return {std::nullopt, 2};
    }
    // Set before the settings and link defaults are worked out below, since both depend on it.
    if (o.rerecord) o.headless = true;
    if (!size.empty()) {
        int w = 0, h = 0;
        char x = 0, rest = 0;
        // Exactly three conversions must succeed; the fourth catches trailing text. "1280x720"
        // gives 3 and passes, "1280x720p" gives 4 and "1280x" gives 2, so both are refused. Each
        // side has to lie between 16 and 8192.
        if (std::sscanf(size.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X') || w < 16 ||
            h < 16 || w > 8192 || h > 8192) {
            std::cerr << "holdout: --size: expected WxH between 16x16 and 8192x8192, got '" << size << "'\n";
            return {std::nullopt, 2};
        }
        o.width = w;
        o.height = h;
    }
    o.hud = hud == "on";
    o.dataDir = dataDir.empty() ? DefaultDataDir() : std::filesystem::path(dataDir);
    // Parsed here only to refuse a malformed address before the game starts; the options keep the
    // text as it was typed.
    if (!o.connect.empty() && !devicelink::HostPort::Parse(o.connect, devicelink::LanTransport::kDefaultPort)) {
        std::cerr << "holdout: --connect: expected HOST[:PORT], got '" << o.connect << "'\n";
        return {std::nullopt, 2};
    }
    if (o.offer && !o.connect.empty()) {
        std::cerr << "holdout: --offer and --connect: one device offers, the other joins\n";
        return {std::nullopt, 2};
    }
    // Has to run before the default profile is filled in. The other way round the profile would
    // never be empty here, and every run would turn on autoplay.
    if (!o.autoplayProfile.empty()) o.autoplay = true;
    if (o.autoplayProfile.empty()) o.autoplayProfile = "skilled";
    // Follows the profile step so that a profile alone also counts as autoplay. --watch lifts only
    // the autoplay reason: --autoplay --watch stays in the window, but adding --max-seconds 60
    // makes the run headless again.
    if (!o.screenshot.empty() || (o.autoplay && !o.watch) || o.maxSeconds || !o.bench.empty()) o.headless = true;
    // A given data folder takes the settings with it, so the whole state of a run sits in one
    // place.
    o.settingsFile = dataDir.empty() ? DefaultSettingsFile() : o.dataDir / "settings.json";
    // False only for a headless run without --data-dir. It reads the final value of headless, so
    // it belongs after every line that sets it.
    o.settingsKept = !o.headless || !dataDir.empty();
#ifdef __EMSCRIPTEN__
    // Overrides even an explicit --link lan, and runs before the default below, which then finds
    // the link already chosen.
    o.link = "none";  // a page can open no sockets to the other device
#endif
    // Offering or joining needs the network link, with or without a window.
    if (o.link.empty()) o.link = o.headless && !o.offer && o.connect.empty() ? "none" : "lan";
    return {o, 0};
}

}  // namespace holdout
