/*
 * Checks that the audio manager's answers to the game follow the game clock and the caller's
 * requests, and that the mixer channels in use agree with them. Tests make synthetic clips and
 * choose an SDL driver by name: "dummy" opens a device, the other name opens none. IsPlaying calls
 * ask about the game's view and must hold either way, while audibleChannels counts what the mixer
 * really plays and stays at zero without a device.
 */
#include "platform/sdl/SdlAudioManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using audio::AudioClip;

std::shared_ptr<const AudioClip> Tone(const std::string& name, double seconds, int channels = 1, int rate = 22050) {
    const auto frames = static_cast<std::size_t>(seconds * rate);
    std::vector<int16_t> samples(frames * static_cast<std::size_t>(channels));
    // A repeating ramp from -10000 to 9600, well within 16 bits. Samples of all channels lie in
    // one array, so its length is frames times channels.
    for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 50) * 400 - 10000);
    return std::make_shared<AudioClip>(name, std::move(samples), channels, rate);
}

std::unique_ptr<sdl::SdlAudioManager> ManagerWithDriver(const char* driver) {
    // Must be set before the manager is built, since SDL looks at this variable when its audio
    // starts. It stays set for the process, so each test names its own driver.
    setenv("SDL_AUDIODRIVER", driver, 1);
    return std::make_unique<sdl::SdlAudioManager>();
}

// The game must hear the same answers whether a device opened or not.
class AudioOnDriver : public ::testing::TestWithParam<const char*> {};

TEST_P(AudioOnDriver, PlaysOnTheGameClockAndKeepsOnlyWhatWasAskedAcrossScenes) {
    auto audio = ManagerWithDriver(GetParam());
    auto shot = Tone("shot", 0.5);
    auto click = Tone("click", 0.5, 2, 44100);
    auto music = Tone("music", 1.0);
    audio->PlayOnce(shot);
    audio->PlayOnce(click, 1.0f, true);
    // The last flag keeps the music across a scene change, and the one before it makes it loop.
    audio->PlayMusic(music, 0.5f, true, true);
    EXPECT_TRUE(audio->IsPlayingAsSound(shot));
    EXPECT_FALSE(audio->IsPlayingAsMusic(shot));
    EXPECT_TRUE(audio->IsPlayingAsMusic(music));

    audio->OnSceneChange();
    EXPECT_FALSE(audio->IsPlayingAsSound(shot));
    EXPECT_TRUE(audio->IsPlayingAsSound(click));
    EXPECT_TRUE(audio->IsPlayingAsMusic(music));

    // Only Update moves time on: 0.6 outlasts the click's 0.5 seconds, and the second step reaches
    // 1.2, past the end of the 1.0 second music.
    audio->Update(0.6f);
    EXPECT_FALSE(audio->IsPlayingAsSound(click));
    audio->Update(0.6f);
    EXPECT_TRUE(audio->IsPlayingAsMusic(music)) << "looping music wraps";
    audio->StopAllMusic();
    EXPECT_FALSE(audio->IsPlayingAsMusic(music));

    audio->SetEnabled(false);
    audio->PlayOnce(shot);
    EXPECT_FALSE(audio->IsPlayingAsSound(shot));
    // A null clip has to be accepted without a crash.
    audio->PlayOnce(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Drivers, AudioOnDriver, ::testing::Values("dummy", "no_such_driver"));

TEST(SdlAudioManager, FallsBackToSilenceWithoutADevice) {
    auto audio = ManagerWithDriver("no_such_driver");
    EXPECT_FALSE(audio->isOpen());
    audio->PlayOnce(Tone("shot", 0.5));
    EXPECT_EQ(audio->audibleChannels(), 0);
}

TEST(SdlAudioManager, MixerChannelsFollowTheVoices) {
    auto audio = ManagerWithDriver("dummy");
    ASSERT_TRUE(audio->isOpen());
    // No Update is called here, and the clips are long, so a channel is freed only by the calls
    // below.
    auto shot = Tone("shot", 5.0);
    auto kept = Tone("kept", 5.0, 2, 48000);
    auto music = Tone("music", 5.0);
    audio->PlayOnce(shot);
    audio->PlayOnce(shot);  // overlaps itself
    audio->PlayOnce(kept, 1.0f, true);
    audio->PlayMusic(music, 1.0f, true, false);
    // Two copies of the shot, the kept sound and the music.
    EXPECT_EQ(audio->audibleChannels(), 4);

    audio->OnSceneChange();
    EXPECT_EQ(audio->audibleChannels(), 1) << "only the kept sound goes on";
    audio->PlayMusic(music);
    audio->StopAllMusic();
    EXPECT_EQ(audio->audibleChannels(), 1);
    audio->SetEnabled(false);
    EXPECT_EQ(audio->audibleChannels(), 0);
}

TEST(SdlAudioManager, ANewCopyOverTheCapTakesTheOldestCopysChannel) {
    auto audio = ManagerWithDriver("dummy");
    ASSERT_TRUE(audio->isOpen());
    auto shot = Tone("shot", 5.0);
    auto other = Tone("other", 5.0);
    for (int i = 0; i < 5; ++i) audio->PlayOnce(shot);
    audio->PlayOnce(other);
    // Five requests for one clip leave kMaxCopies of them; the cap is per clip, so the other sound
    // adds its own channel.
    EXPECT_EQ(audio->audibleChannels(), audio::AudioManager::kMaxCopies + 1);
    EXPECT_TRUE(audio->IsPlayingAsSound(shot));
    audio->PlayMusic(shot);
    audio->PlayMusic(shot);
    EXPECT_EQ(audio->audibleChannels(), audio::AudioManager::kMaxCopies + 3) << "music is not counted as copies";
}

TEST(SdlAudioManager, AChannelSwitchCutsAndMutesThatChannelOnly) {
    auto audio = ManagerWithDriver("dummy");
    ASSERT_TRUE(audio->isOpen());
    auto shot = Tone("shot", 5.0);
    auto music = Tone("music", 5.0);
    audio->PlayOnce(shot);
    audio->PlayMusic(music);
    audio->SetChannelEnabled(audio::AudioChannel::Music, false);
    EXPECT_EQ(audio->audibleChannels(), 1);
    EXPECT_FALSE(audio->IsPlayingAsMusic(music));
    audio->PlayMusic(music);
    EXPECT_EQ(audio->audibleChannels(), 1) << "music asked for while it is off is dropped";
    audio->SetChannelEnabled(audio::AudioChannel::Sound, false);
    EXPECT_EQ(audio->audibleChannels(), 0);
    audio->SetChannelEnabled(audio::AudioChannel::Music, true);
    audio->PlayMusic(music);
    // One channel, not two: the music refused while the switch was off does not come back when it
    // is turned on.
    EXPECT_TRUE(audio->IsPlayingAsMusic(music));
    EXPECT_EQ(audio->audibleChannels(), 1);
}

}  // namespace
