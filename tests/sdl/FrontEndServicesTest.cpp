/*
 * Installs the SDL front end over a world that already has recording services, then checks what
 * was replaced and what carried over. The link opener and audio manager become the front end's
 * own, while the channel switches set on the old audio manager must survive the change.
 */
#include "platform/audio/RecordingAudioManager.h"
#include "platform/engine/RecordingLinkOpener.h"
#include "platform/engine/World.h"
#include "platform/sdl/FrontEnd.h"
#include "platform/sdl/SdlLinkOpener.h"
#include "platform/ui/UiRegistration.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(FrontEndServicesTest, TheWindowOpensLinksAndKeepsTheSoundSwitchesTheGameSet) {
    // Both drivers must be chosen before Install, as SDL reads these variables when it starts its
    // subsystems.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto registry = std::make_shared<engine::Registry>();
    ui::RegisterUi(*registry);
    engine::World world(registry, engine::DataFiles{});
    ui::InstallUi(world);
    world.SetService<engine::LinkOpener>(std::make_shared<engine::RecordingLinkOpener>());
    auto before = std::make_shared<audio::RecordingAudioManager>();
    // Only Music is switched off, so the checks below can tell copied switches from defaults.
    before->SetChannelEnabled(audio::AudioChannel::Music, false);
    world.SetService<audio::AudioManager>(before);

    sdl::FrontEnd::Settings settings;
    settings.window.width = 320;
    settings.window.height = 180;
    auto front = sdl::FrontEnd::Install(world, settings);
    EXPECT_NE(dynamic_cast<sdl::SdlLinkOpener*>(world.service<engine::LinkOpener>()), nullptr);
    audio::AudioManager* audio = world.service<audio::AudioManager>();
    ASSERT_NE(audio, nullptr);
    EXPECT_NE(audio, before.get());
    EXPECT_FALSE(audio->IsChannelEnabled(audio::AudioChannel::Music));
    EXPECT_TRUE(audio->IsChannelEnabled(audio::AudioChannel::Sound));
}

}  // namespace
