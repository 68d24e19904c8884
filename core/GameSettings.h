#pragma once

#include "platform/input/KeyBindings.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace holdout {

struct ParsedSettings;

/// What the player chose on the Settings screen, kept between runs as settings.json:
///     {"version": 1, "language": "ru", "musicVolume": 80, "effectsVolume": 100, "fullscreen": false,
///      "showFps": false, "keys": {"1": {"MoveLeft": 4, ...}, "2": {...}}, "pads": ["<pad id>", ...]}
/// Keys are stored by position (scancode). Every entry is optional; a missing one keeps its default.
struct GameSettings {
    static constexpr int kVolumeStep = 10;

    /// "ru" or "en"; none: follow the system's language.
    std::optional<std::string> language;
    /// Percent, 0 to 100 in steps of kVolumeStep. Effects at 0 is the sound switched off.
    std::int32_t musicVolume = 100;
    std::int32_t effectsVolume = 100;
    bool fullscreen = false;
    bool showFps = false;
    input::KeyBindings keys;
    /// The pads' ids in the order of the players they drive (first: player 1); pads not listed take the
    /// lowest free player when plugged in.
    std::vector<std::string> pads;

    /// Reads settings.json; never throws.
    static ParsedSettings Parse(std::string_view bytes);
    static ParsedSettings Parse(std::span<const std::uint8_t> bytes);
    /// The text of settings.json.
    std::string ToJson() const;

    /// A volume put on the slider's steps: rounded to kVolumeStep, within 0 to 100.
    static std::int32_t StepVolume(double percent);

    bool operator==(const GameSettings&) const = default;
};

/// What a read of settings.json found.
struct ParsedSettings {
    /// The good entries over the defaults; all defaults when `unusable` says why the whole text is.
    GameSettings settings;
    std::string unusable;
    /// One line per entry dropped (unknown, or of the wrong kind or range), the rest kept.
    std::vector<std::string> dropped;
};

}  // namespace holdout
