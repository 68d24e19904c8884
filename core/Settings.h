#pragma once

#include "core/GameSettings.h"
#include "platform/input/KeyBindings.h"
#include "platform/prefs/AtomicFile.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace engine {
class World;
}

namespace holdout {

/// The player's settings while the game runs (a world service): the values, the live key bindings the keyboard
/// reads, and the file they are kept in. Every change is put into the world at once and saved.
class Settings {
public:
    /// Defaults, kept only in memory.
    Settings();
    /// Reads the file: a missing one gives the defaults; an unusable one is moved aside and reported, and the
    /// defaults are used; wrong entries are dropped with a line in the log each.
    static std::shared_ptr<Settings> FromFile(std::filesystem::path file,
                                              std::shared_ptr<prefs::PrefFileWriter> writer = nullptr);

    const GameSettings& values() const { return values_; }
    /// The bindings the keyboard reads; they change in place.
    std::shared_ptr<const input::KeyBindings> bindings() const { return keys_; }
    /// The same bindings as the world's KeyBindings service, which key hints read (change them here, not there).
    std::shared_ptr<input::KeyBindings> bindingsService() const { return keys_; }
    /// What the last read reported (a file moved aside, entries dropped), for the log and the tests.
    const std::vector<std::string>& readReport() const { return report_; }
    /// Why the last save failed; empty after one succeeds.
    const std::string& saveError() const { return saveError_; }

    // Changes, each applied to the world and saved.
    void SetLanguage(engine::World& world, const std::string& code);
    void SetMusicVolume(engine::World& world, std::int32_t percent);
    void SetEffectsVolume(engine::World& world, std::int32_t percent);
    void SetFullscreen(engine::World& world, bool on);
    void SetShowFps(bool on);
    input::KeyBindings::Change Bind(int player, input::PlayerAction action, input::Scancode code);
    void ResetKeys();
    void SetPads(std::vector<std::string> padIds);

    /// From now on changes hold for this run only: nothing is saved (a replay playing repeats the recorded
    /// player's changes, which are not the viewer's).
    void StopSaving() { file_.reset(); }

    /// Puts the sound, display and key settings into the world (the language is the general controller's to
    /// pick on start, since --lang may override it).
    void Apply(engine::World& world) const;

private:
    void ApplySound(engine::World& world) const;
    void Save();

    GameSettings values_;
    std::shared_ptr<input::KeyBindings> keys_;
    std::optional<prefs::AtomicFile> file_;
    std::vector<std::string> report_;
    std::string saveError_;
};

}  // namespace holdout
