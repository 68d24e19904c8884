/*
 * Reads the player's settings from JSON text and writes them back. Parse starts from the defaults
 * and hands a JSON object to SettingsReader, which checks the entries one by one, overwrites the
 * defaults with the good ones and notes the others as dropped. One bad entry therefore costs the
 * player that entry and not the whole file. ToJson writes the same names that the reader knows, so
 * a new setting has to be added in both places.
 */
#include "core/GameSettings.h"

#include "core/Language.h"
#include "platform/engine/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace holdout {

namespace {

using json = nlohmann::json;

// The reader accepts versions from 1 up to this number, and ToJson writes it.
constexpr int kVersion = 1;
/// Longer pad ids than this are no pad's.
constexpr std::size_t kMaxPadId = 64;
constexpr std::size_t kMaxPads = 4;

/// A whole number in the json value, within [low, high].
std::optional<std::int64_t> WholeIn(const json& v, std::int64_t low, std::int64_t high) {
    // A number with a fraction part, such as 80.0, is not an integer to the parser and is refused.
    if (!v.is_number_integer()) return std::nullopt;
    // Unsigned values above the range are turned into high + 1 before the cast, since a huge one
    // would wrap to a negative int64. The range test then refuses them. `high` must be
    // non-negative and below the int64 maximum.
    const auto n = v.is_number_unsigned() ? (v.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
                                                 ? high + 1
                                                 : static_cast<std::int64_t>(v.get<std::uint64_t>()))
                                          : v.get<std::int64_t>();
    if (n < low || n > high) return std::nullopt;
    return n;
}

// Fills the caller's ParsedSettings through references, so the result must outlive the reader.
class SettingsReader {
public:
    explicit SettingsReader(ParsedSettings& out) : out_(out), s_(out.settings) {}

    void Read(const json& doc) {
        for (const auto& [name, value] : doc.items()) {
            if (name == "version") {
                // An unknown version is noted, but the other entries are still read.
                if (!WholeIn(value, 1, kVersion)) Drop(name, "a version this game does not know");
            } else if (name == "language") {
                auto code = value.is_string() ? Language::Parse(value.get<std::string>()) : std::nullopt;
                if (code) s_.language = *code; else Drop(name, "not \"ru\" or \"en\"");
            } else if (name == "musicVolume" || name == "effectsVolume") {
                auto v = WholeIn(value, 0, 100);
                // 85 is within the range but leaves 5 when divided by 10, so it is dropped and not
                // rounded.
                if (v && *v % GameSettings::kVolumeStep == 0) {
                    (name == "musicVolume" ? s_.musicVolume : s_.effectsVolume) = static_cast<std::int32_t>(*v);
                } else {
                    Drop(name, "not a percentage in steps of 10");
                }
            } else if (name == "fullscreen" || name == "showFps") {
                if (value.is_boolean()) (name == "fullscreen" ? s_.fullscreen : s_.showFps) = value.get<bool>();
                else Drop(name, "not true or false");
            } else if (name == "keys") {
                ReadKeys(value);
            } else if (name == "pads") {
                ReadPads(value);
            } else {
                Drop(name, "unknown");
            }
        }
    }

private:
    void Drop(const std::string& where, const std::string& why) { out_.dropped.push_back(where + ": " + why); }

    void ReadKeys(const json& keys) {
        if (!keys.is_object()) return Drop("keys", "not an object");
        for (const auto& [player, actions] : keys.items()) {
            // 0 marks a name that is no keyboard player; the message below tells the two failures
            // apart by it.
            const int n = player == "1" ? 1 : player == "2" ? 2 : 0;
            if (n == 0 || !actions.is_object()) {
                Drop("keys/" + player, n == 0 ? "no keyboard player" : "not an object");
                continue;
            }
            for (const auto& [name, code] : actions.items()) {
                const std::string where = "keys/" + player + "/" + name;
                const auto action = input::ActionFromName(name);
                const auto scancode = WholeIn(code, 0, input::scancode::kLimit - 1);
                if (!action) {
                    Drop(where, "unknown action");
                } else if (!scancode || !input::KeyBindings::IsBindable(static_cast<input::Scancode>(*scancode))) {
                    Drop(where, "not a key a player may take");
                } else {
                    s_.keys.Bind(n, *action, static_cast<input::Scancode>(*scancode));
                }
            }
        }
    }

    void ReadPads(const json& pads) {
        if (!pads.is_array() || pads.size() > kMaxPads) return Drop("pads", "not a list of up to four pad ids");
        // All ids are checked before the first is stored, so one bad id leaves the list empty
        // instead of half filled.
        for (const json& id : pads) {
            // "" keeps a player's seat free.
            if (!id.is_string() || id.get<std::string>().size() > kMaxPadId) return Drop("pads", "not a pad id");
        }
        for (const json& id : pads) s_.pads.push_back(id.get<std::string>());
    }

    ParsedSettings& out_;
    GameSettings& s_;
};

}  // namespace

ParsedSettings GameSettings::Parse(std::string_view bytes) {
    ParsedSettings out;
    json doc;
    try {
        // Refuses text nested too deep to walk, as for every file the game reads.
        doc = engine::JsonText::Parse(bytes);
    } catch (const engine::JsonText::Error& e) {
        out.unusable = std::string("it is not JSON: ") + e.what();
        return out;
    }
    if (!doc.is_object()) {
        out.unusable = "it is not a JSON object";
    } else {
        SettingsReader(out).Read(doc);
    }
    return out;
}

// Views the same bytes as text without copying them.
ParsedSettings GameSettings::Parse(std::span<const std::uint8_t> bytes) {
    return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string GameSettings::ToJson() const {
    json doc = {{"version", kVersion},
                {"musicVolume", musicVolume},
                {"effectsVolume", effectsVolume},
                {"fullscreen", fullscreen},
                {"showFps", showFps},
                {"pads", pads}};
    // Left out when unset, so that the next run still follows the system's language.
    if (language) doc["language"] = *language;
    json players = json::object();
    for (int n = 1; n <= input::kKeyboardPlayers; ++n) {
        json actions = json::object();
        // All actions are written, also those still on their default keys.
        for (input::PlayerAction a : input::AllPlayerActions()) actions[std::string(input::ActionName(a))] = keys.key(n, a);
        players[std::to_string(n)] = std::move(actions);
    }
    doc["keys"] = std::move(players);
    return doc.dump(2) + "\n";
}

std::int32_t GameSettings::StepVolume(double percent) {
    // NaN and infinity cannot be rounded to a step; they give full volume.
    if (!std::isfinite(percent)) return 100;
    // Halves round away from zero: 84 gives 80, 85 gives 90. Clamping comes last, so 120 ends at
    // 100 and -20 at 0.
    const double stepped = std::round(percent / kVolumeStep) * kVolumeStep;
    return static_cast<std::int32_t>(std::clamp(stepped, 0.0, 100.0));
}

}  // namespace holdout
