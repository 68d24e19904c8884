#pragma once

#include "platform/link/LanTransport.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

/// What the command line asked for.
struct Options {
    bool headless = false;
    std::string scene;             ///< empty: the first scene of the build order
    std::optional<int> frames;     ///< headless: frames to run
    std::uint64_t seed = 1;
    float fps = 60;                ///< target frame rate; headless frames last 1 / fps
    std::filesystem::path dataDir; ///< saved progress
    /// The player's settings: beside the progress when --data-dir is given, else in the user's config folder.
    std::filesystem::path settingsFile;  ///< empty: kept in memory only
    /// Headless runs without --data-dir keep default settings in memory, so that a run depends only on its
    /// seed, inputs and data.
    bool settingsKept = true;
    std::string lang;              ///< "ru", "en" or empty for the system's language
#ifdef __EMSCRIPTEN__
    std::string platform = "web";     ///< whose interface to show: "desktop", "web" (browser build) or "phone"
#else
    std::string platform = "desktop"; ///< whose interface to show: "desktop", "web" (browser build) or "phone"
#endif
    std::string screenshot;        ///< write the last frame here as a PNG
    int width = 1280, height = 720;
    bool hud = true;               ///< the level interface shows (--hud off: the field alone)
    // A played level (headless).
    int players = 1;
    std::vector<int> heroes;       ///< hero index per player; empty: the stored choice
    bool autoplay = false;
    std::string autoplayProfile;   ///< "skilled" or "novice" (after parsing; empty before)
    /// With autoplay: in the window (with sound) instead of headless.
    bool watch = false;
    std::optional<double> maxSeconds;
    // Two-device play.
    std::string link;              ///< "lan" or "none"; empty: "lan" in the window, "none" headless
    int linkPort = devicelink::LanTransport::kDefaultPort;  ///< TCP port of an offered game and UDP port of its announcements
    std::string linkName;          ///< the name other players see; empty: the host name
    bool offer = false;            ///< offer a two-device game at start (headless: then play it as the server)
    std::string connect;           ///< join the game at "host[:port]" at start
    std::string joinCode;          ///< the four-digit join code: of every offer, and given when joining
    // Replays.
    std::string record;            ///< record the level played to this file
    std::string replay;            ///< play this replay file
    std::string replayInfo;        ///< print what this replay file holds
    bool rerecord = false;         ///< play the replay's input without its hash check, recording the new course
    bool memoryProgress = false;   ///< keep progress in memory only, never stored (a replay playing)
    // Benchmarks.
    std::string bench;             ///< "crowd"
    int zombies = 156;
};

/// Parses the command line. Returns the options, or an exit code when the program should
/// stop at once (after --help, or with a one-line reason on stderr for bad arguments).
struct ParsedOptions {
    std::optional<Options> options;
    int exitCode = 0;
};
ParsedOptions ParseOptions(int argc, const char* const* argv);

/// $XDG_DATA_HOME/holdout, or ~/.local/share/holdout.
std::filesystem::path DefaultDataDir();
/// $XDG_CONFIG_HOME/holdout/settings.json, or ~/.config/holdout/settings.json.
std::filesystem::path DefaultSettingsFile();

}  // namespace holdout
