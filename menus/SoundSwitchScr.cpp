/*
 * Ties the on and off tabs to the audio manager's enabled flag: Start reads the flag to pick the
 * tab, SetSound writes it. No copy is kept here, and without an audio manager both do nothing.
 */
#include "menus/SoundSwitchScr.h"

#include "menus/ButtonToggle.h"
#include "platform/audio/AudioManager.h"
#include "platform/engine/World.h"

namespace holdout {

void SoundSwitchScr::Start() {
    const audio::AudioManager* audio = world().service<audio::AudioManager>();
    if (audio == nullptr) return;
    if (ButtonToggle* tab = audio->IsEnabled() ? OnTab.get() : OffTab.get()) tab->Select();
}

void SoundSwitchScr::SetSound(const std::string& on) {
    audio::AudioManager* audio = world().service<audio::AudioManager>();
    // Compared as exact text, so "01" or "true" changes nothing.
    if (audio == nullptr || (on != "1" && on != "0")) return;
    audio->SetEnabled(on == "1");
}

void SoundSwitchScr::Register(engine::Registry& r) {
    r.Add<SoundSwitchScr>("SoundSwitchScr")
        .field("OnTab", &SoundSwitchScr::OnTab)
        .field("OffTab", &SoundSwitchScr::OffTab)
        .method("SetSound", &SoundSwitchScr::SetSound);
}

}  // namespace holdout
