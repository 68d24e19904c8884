#pragma once

#include "app/LevelRun.h"
#include "platform/engine/Random.h"
#include "platform/input/Key.h"
#include "platform/input/Scancode.h"
#include "platform/ui/EventSystem.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace holdout {

/// One frame's input as it reached the heroes: the virtual controls after every key and pad mapping, and the
/// pointer calls that reached the interface.
struct ReplayInput {
    std::vector<std::pair<std::string, float>> axes;  ///< by name, the sources summed
    std::vector<std::string> heldButtons, tappedButtons;
    std::vector<input::Key> heldKeys, tappedKeys;
    std::vector<ui::EventSystem::PointerCall> pointer;
    /// Key positions pressed this frame (the settings window takes a new key from them).
    std::vector<input::Scancode> pressedScancodes;
    bool operator==(const ReplayInput&) const = default;
};

/// A run of equal frames: the format codes frames run-length.
template <class T>
struct ReplayRun {
    std::uint32_t count = 0;
    T value{};
    bool operator==(const ReplayRun&) const = default;
};

/// A stored value of the progress at the level's start.
struct ReplayProgress {
    std::string key;
    std::variant<std::int32_t, std::string> value;
    bool operator==(const ReplayProgress&) const = default;
};

/// The world's state hash before a frame's input took effect.
struct ReplayCheck {
    std::int64_t frame = 0;  ///< counted from the level's first frame, 0 first
    std::uint64_t hash = 0;
    bool operator==(const ReplayCheck&) const = default;
};

/// One recorded level: what shaped the simulation, every frame's time and input, the world hashes on the way
/// and how it ended. docs/replays.md describes the file.
struct Replay {
    /// The format written; format 1 (no key positions, fewer pointer calls a frame) is still read.
    static constexpr std::uint16_t kFormatVersion = 3;
    /// Pointer calls one frame may carry.
    static constexpr std::size_t kMaxPointerCalls = 65535;
    /// A hash of the world every this many frames.
    static constexpr std::int64_t kCheckEvery = 60;

    std::string gameVersion;
    std::int64_t recordedAt = 0;  ///< seconds since 1970 (UTC), for the list of replays
    std::uint64_t seed = 1;
    std::string scene;
    int players = 1;
    std::vector<int> heroes;
    int screenWidth = 1280, screenHeight = 720;  ///< pointer positions are in these pixels
    int frameRate = 60;
    bool hudShown = true;  ///< the level interface as the level began (F1 hides it for the rest of the run)
    engine::Random::State random;  ///< the random source as the level's scene began to load
    std::int64_t startFrame = 0;   ///< the clock's frame count and time when the level's scene had loaded
    double startTime = 0;
    std::vector<ReplayProgress> progress;
    LevelOutcome outcome;
    std::vector<ReplayRun<float>> frameTimes;        ///< seconds per frame
    std::vector<ReplayRun<ReplayInput>> inputs;
    std::vector<ReplayCheck> checks;

    /// Frames recorded (both streams hold as many).
    std::int64_t frameCount() const;
    void AddFrame(float seconds, ReplayInput input);

    /// The file's bytes.
    std::vector<std::uint8_t> Encode() const;
    /// What the file holds, as one JSON line: versions, level, players, heroes, seed, frames, the outcome line.
    std::string Describe() const;

    bool operator==(const Replay&) const = default;
};

/// A replay read from bytes, or the one-line reason it was refused.
struct ParsedReplay {
    std::optional<Replay> replay;
    std::string error;
};

/// Reads and checks a whole replay file before anything plays it: a file of another game version, a damaged or
/// truncated one and one whose checksum does not match are refused. Never throws; any bytes are safe to give it.
ParsedReplay ParseReplay(std::span<const std::uint8_t> bytes, const std::string& gameVersion);

/// CRC-32 (the zlib polynomial) of the bytes.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes);

}  // namespace holdout
