/*
 * Holds the player's settings, loads them from a file and writes them back after each accepted
 * change. A setter updates values_, passes the change to the world service or controller concerned
 * if it is there, then calls Save. Key bindings exist twice: the live object that others share,
 * and the copy in values_ that is written out, so both must be kept equal.
 */
#include "core/Settings.h"

#include "core/GeneralScr.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/DisplayControl.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

namespace holdout {

// The bindings object is created once and afterwards only assigned into, so holders of the shared
// pointer see each change.
Settings::Settings() : keys_(std::make_shared<input::KeyBindings>()) {}

std::shared_ptr<Settings> Settings::FromFile(std::filesystem::path file, std::shared_ptr<prefs::PrefFileWriter> writer) {
    auto settings = std::make_shared<Settings>();
    settings->file_.emplace(std::move(file), std::move(writer));
    const prefs::AtomicFile& f = *settings->file_;
    const prefs::AtomicFile::Contents read = f.Read();
    // One string carries both failures: a read error, or the parser's verdict, which replaces it
    // when there are bytes.
    std::string unusable = read.error;
    if (read.bytes) {
        ParsedSettings parsed = GameSettings::Parse(*read.bytes);
        unusable = parsed.unusable;
        // values_ is taken over only from a usable parse; otherwise it still holds the defaults.
        if (unusable.empty()) settings->values_ = std::move(parsed.settings);
        for (const std::string& line : parsed.dropped) {
            settings->report_.push_back(f.path().string() + ": dropped " + line);
        }
    }
    if (!unusable.empty()) settings->report_.push_back(f.MoveAside(unusable) + "; the settings start from the defaults");
    for (const std::string& line : settings->report_) spdlog::warn("settings: {}", line);
    *settings->keys_ = settings->values_.keys;
    return settings;
}

// Without a general controller in the world the choice is still stored and saved.
void Settings::SetLanguage(engine::World& world, const std::string& code) {
    values_.language = code;
    if (GeneralScr* general = GeneralScr::Of(world)) general->SetLanguage(code);
    Save();
}

// The stored volume is what StepVolume returns, which may differ from the percent passed in.
void Settings::SetMusicVolume(engine::World& world, std::int32_t percent) {
    values_.musicVolume = GameSettings::StepVolume(percent);
    ApplySound(world);
    Save();
}

void Settings::SetEffectsVolume(engine::World& world, std::int32_t percent) {
    values_.effectsVolume = GameSettings::StepVolume(percent);
    ApplySound(world);
    Save();
}

void Settings::SetFullscreen(engine::World& world, bool on) {
    values_.fullscreen = on;
    if (auto* display = world.service<engine::DisplayControl>()) display->SetFullscreen(on);
    Save();
}

void Settings::SetShowFps(bool on) {
    values_.showFps = on;
    Save();
}

// The live bindings decide first; a change they do not take leaves values_ and the file alone, and
// the caller learns of it from the result.
input::KeyBindings::Change Settings::Bind(int player, input::PlayerAction action, input::Scancode code) {
    const input::KeyBindings::Change change = keys_->Bind(player, action, code);
    if (change.taken) {
        values_.keys = *keys_;
        Save();
    }
    return change;
}

void Settings::ResetKeys() {
    keys_->ResetToDefaults();
    values_.keys = *keys_;
    Save();
}

void Settings::SetPads(std::vector<std::string> padIds) {
    values_.pads = std::move(padIds);
    Save();
}

void Settings::Apply(engine::World& world) const {
    ApplySound(world);
    // Switches the display only when its mode differs from the setting, so applying twice does not
    // switch it again.
    if (auto* display = world.service<engine::DisplayControl>(); display != nullptr && display->fullscreen() != values_.fullscreen) {
        display->SetFullscreen(values_.fullscreen);
    }
}

// Turns percentages into channel factors, so 70 becomes 0.7, and sets the controller's on/off
// flags from the same values.
void Settings::ApplySound(engine::World& world) const {
    if (auto* audio = world.service<audio::AudioManager>()) {
        audio->SetChannelVolume(audio::AudioChannel::Music, static_cast<float>(values_.musicVolume) / 100.0f);
        audio->SetChannelVolume(audio::AudioChannel::Sound, static_cast<float>(values_.effectsVolume) / 100.0f);
    }
    if (GeneralScr* general = GeneralScr::Of(world)) {
        // Effects at 0 are the sound switched off; the music keeps its own slider.
        general->isSound = values_.effectsVolume > 0;
        general->isMusic = values_.musicVolume > 0;
    }
}

// Does nothing without a file. An error equal to the previous one is not logged again, so a disk
// that fails the same way on each change gives one line; a success clears saveError_, and the next
// failure is logged anew.
void Settings::Save() {
    if (!file_) return;
    const std::string error = file_->Write(values_.ToJson());
    if (!error.empty() && error != saveError_) spdlog::error("settings: {}", error);
    saveError_ = error;
}

}  // namespace holdout
