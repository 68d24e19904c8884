/*
 * Ties a pair of menu tabs to one channel switch of the audio manager. Start reads the switch and
 * selects the matching tab; SetOn writes the switch and leaves the tabs alone. Both first turn the
 * Channel text into a channel, and go no further when the name is unknown or there is no audio
 * manager.
 */
#include "menus/AudioSwitchScr.h"

#include "menus/ButtonToggle.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"

#include <spdlog/spdlog.h>

#include <optional>

namespace holdout {

namespace {
namespace audioswitch {

std::optional<audio::AudioChannel> ChannelNamed(const std::string& name) {
    if (name == "Sound") return audio::AudioChannel::Sound;
    if (name == "Music") return audio::AudioChannel::Music;
    return std::nullopt;
}

}  // namespace audioswitch
}  // namespace

void AudioSwitchScr::Start() {
    const auto channel = audioswitch::ChannelNamed(Channel);
    if (!channel) {
        spdlog::error("{}: no sound channel is named \"{}\" (Sound or Music)", gameObject().name(), Channel);
        return;
    }
    const audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (audio == nullptr) return;
    // Select is used rather than ToggleClick, so showing the present setting plays no click.
    if (ButtonToggle* tab = audio->IsChannelEnabled(*channel) ? OnTab.get() : OffTab.get()) tab->Select();
}

void AudioSwitchScr::SetOn(const std::string& on) {
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    const auto channel = audioswitch::ChannelNamed(Channel);
    // Stricter than ButtonToggle::ToggleCommand: "true" and "false" are ignored here.
    if (audio == nullptr || !channel || (on != "1" && on != "0")) return;
    audio->SetChannelEnabled(*channel, on == "1");
}

void AudioSwitchScr::Register(engine::Registry& r) {
    r.Add<AudioSwitchScr>("AudioSwitchScr")
        .field("Channel", &AudioSwitchScr::Channel)
        .field("OnTab", &AudioSwitchScr::OnTab)
        .field("OffTab", &AudioSwitchScr::OffTab)
        .method("SetOn", &AudioSwitchScr::SetOn);
}

}  // namespace holdout
