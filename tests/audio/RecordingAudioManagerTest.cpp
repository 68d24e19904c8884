/*
 * Exercises the audio manager that plays nothing aloud but keeps a clock, a set of running clips
 * and a log of accepted plays. Time moves only through Update, so the tests decide exactly when a
 * clip ends. The running set and the log are separate: stopping, replacing or finishing a clip
 * changes the first and leaves the second alone. Null clips and plays on a switched-off channel
 * reach neither.
 */
#include "platform/audio/RecordingAudioManager.h"

#include <gtest/gtest.h>

#include <memory>

namespace audio {
namespace {

/// A silent clip of `seconds` at 100 frames per second.
AudioManager::ClipPtr Clip(const std::string& name, double seconds) {
    // One channel at 100 frames per second makes the sample count seconds * 100. Each call makes a
    // new object, which matters because playing clips are told apart by pointer.
    return std::make_shared<const AudioClip>(name, std::vector<int16_t>(static_cast<std::size_t>(seconds * 100)), 1,
                                             100);
}

TEST(RecordingAudioManagerTest, OnceAndMusicPlayOnTheirOwnChannels) {
    RecordingAudioManager audio;
    const auto shot = Clip("shot", 1.0);
    const auto tune = Clip("tune", 4.0);
    // Moving the clock first gives the log entries a time other than zero to record.
    audio.Update(0.25f);
    audio.PlayOnce(shot, 0.5f);
    audio.PlayMusic(tune, 2.0f, true);

    EXPECT_TRUE(audio.IsPlayingAsSound(shot));
    EXPECT_FALSE(audio.IsPlayingAsMusic(shot));
    EXPECT_TRUE(audio.IsPlayingAsMusic(tune));
    EXPECT_FALSE(audio.IsPlayingAsSound(tune));
    // Identity, not name: another clip called "shot" is not the one playing.
    EXPECT_FALSE(audio.IsPlayingAsSound(Clip("shot", 1.0)));

    ASSERT_EQ(audio.plays().size(), 2u);
    const PlayRecord& first = audio.plays()[0];
    EXPECT_EQ(first.clip, "shot");
    EXPECT_DOUBLE_EQ(first.time, 0.25);
    EXPECT_FLOAT_EQ(first.volume, 0.5f);
    EXPECT_EQ(first.channel, AudioChannel::Sound);
    // The defaults differ by channel: a sound is not kept over a scene change, while music is, as
    // the second record shows.
    EXPECT_FALSE(first.keep);
    const PlayRecord& second = audio.plays()[1];
    EXPECT_EQ(second.channel, AudioChannel::Music);
    EXPECT_FLOAT_EQ(second.volume, 1.0f);  // clamped
    EXPECT_TRUE(second.loop);
    EXPECT_TRUE(second.keep);
}

TEST(RecordingAudioManagerTest, ClipEndsAfterItsLengthUnlessLooping) {
    RecordingAudioManager audio;
    const auto sound = Clip("sound", 1.0);
    const auto once = Clip("jingle", 1.0);
    const auto loop = Clip("loop", 1.0);
    audio.PlayOnce(sound);
    audio.PlayMusic(once, 1.0f, false);
    audio.PlayMusic(loop, 1.0f, true);

    audio.Update(0.75f);
    EXPECT_TRUE(audio.IsPlayingAsSound(sound));
    EXPECT_TRUE(audio.IsPlayingAsMusic(once));
    // 0.75 + 0.25 lands exactly on the one-second length, and a clip that has reached its length
    // counts as over. These fractions are exact in binary, so no rounding blurs the edge.
    audio.Update(0.25f);
    EXPECT_FALSE(audio.IsPlayingAsSound(sound));
    EXPECT_FALSE(audio.IsPlayingAsMusic(once));
    EXPECT_TRUE(audio.IsPlayingAsMusic(loop));

    audio.Update(2.5f);
    EXPECT_TRUE(audio.IsPlayingAsMusic(loop));
    // The loop has run for 3.5 s in all, three full rounds of one second and 0.5 s into the
    // fourth.
    EXPECT_NEAR(audio.playPosition(loop, AudioChannel::Music), 0.5, 1e-9);
    EXPECT_EQ(audio.playingCount(AudioChannel::Music), 1u);
    EXPECT_EQ(audio.playingCount(AudioChannel::Sound), 0u);
    EXPECT_DOUBLE_EQ(audio.now(), 3.5);
}

TEST(RecordingAudioManagerTest, SceneChangeStopsOnlyWhatIsNotKept) {
    RecordingAudioManager audio;
    const auto plain = Clip("plain", 5.0);
    const auto click = Clip("click", 5.0);
    const auto music = Clip("music", 5.0);
    const auto levelMusic = Clip("levelMusic", 5.0);
    audio.PlayOnce(plain, 1.0f, false);
    audio.PlayOnce(click, 1.0f, true);
    audio.PlayMusic(music);
    // The arguments after the clip are volume, loop and keep, so this is looping music that ends
    // with its scene.
    audio.PlayMusic(levelMusic, 1.0f, true, false);

    audio.OnSceneChange();
    EXPECT_FALSE(audio.IsPlayingAsSound(plain));
    EXPECT_TRUE(audio.IsPlayingAsSound(click));
    EXPECT_TRUE(audio.IsPlayingAsMusic(music));
    EXPECT_FALSE(audio.IsPlayingAsMusic(levelMusic));
    EXPECT_EQ(audio.plays().size(), 4u);  // the log keeps what was heard
}

TEST(RecordingAudioManagerTest, StopAllMusicLeavesSounds) {
    RecordingAudioManager audio;
    const auto a = Clip("a", 5.0);
    const auto b = Clip("b", 5.0);
    const auto sound = Clip("sound", 5.0);
    audio.PlayMusic(a);
    audio.PlayMusic(b, 1.0f, false);
    audio.PlayOnce(sound);
    audio.StopAllMusic();
    EXPECT_EQ(audio.playingCount(AudioChannel::Music), 0u);
    EXPECT_TRUE(audio.IsPlayingAsSound(sound));
    // Stopping is a single act, not a switch: music asked for afterwards plays again.
    audio.PlayMusic(a);
    EXPECT_TRUE(audio.IsPlayingAsMusic(a));
    EXPECT_EQ(audio.playCount("a"), 2u);
}

TEST(RecordingAudioManagerTest, MasterSwitchSilencesAndDropsPlays) {
    RecordingAudioManager audio;
    const auto music = Clip("music", 5.0);
    const auto sound = Clip("sound", 5.0);
    audio.PlayMusic(music);
    audio.SetEnabled(false);
    EXPECT_FALSE(audio.IsEnabled());
    EXPECT_FALSE(audio.IsPlayingAsMusic(music));
    audio.PlayOnce(sound);
    EXPECT_FALSE(audio.IsPlayingAsSound(sound));
    // The one entry is the music from before the switch. The sound asked for while audio was off
    // is not logged.
    EXPECT_EQ(audio.plays().size(), 1u);
    audio.SetEnabled(true);
    audio.PlayOnce(sound);
    EXPECT_TRUE(audio.IsPlayingAsSound(sound));
}

TEST(RecordingAudioManagerTest, AChannelSwitchSilencesAndDropsThatChannelOnly) {
    const auto music = Clip("music", 5.0);
    const auto sound = Clip("sound", 5.0);
    // Both channels take a turn at being off, each with a fresh manager, so nothing carries over
    // between the rounds.
    for (const AudioChannel off : {AudioChannel::Sound, AudioChannel::Music}) {
        RecordingAudioManager audio;
        audio.PlayMusic(music);
        audio.PlayOnce(sound);
        audio.SetChannelEnabled(off, false);
        EXPECT_FALSE(audio.IsChannelEnabled(off));
        EXPECT_EQ(audio.playingCount(off), 0u);
        const AudioChannel on = off == AudioChannel::Music ? AudioChannel::Sound : AudioChannel::Music;
        EXPECT_EQ(audio.playingCount(on), 1u);
        // With the log emptied, the single entry expected below can only come from the two plays
        // that follow.
        audio.ClearLog();
        audio.PlayMusic(music);
        audio.PlayOnce(sound);
        ASSERT_EQ(audio.plays().size(), 1u);
        EXPECT_EQ(audio.plays()[0].channel, on);
        // The master switch is over both: back on, the channel stays off.
        audio.SetEnabled(false);
        audio.SetEnabled(true);
        EXPECT_FALSE(audio.IsChannelEnabled(off));
        audio.SetChannelEnabled(off, true);
        audio.PlayMusic(music);
        audio.PlayOnce(sound);
        // The copy from before the switch is gone for good, so turning the channel back on leaves
        // only the new play.
        EXPECT_EQ(audio.playingCount(off), 1u);
    }
}

TEST(RecordingAudioManagerTest, ANewCopyOverTheCapReplacesTheOldest) {
    RecordingAudioManager audio;
    const auto shot = Clip("shot", 1.0);
    const auto other = Clip("other", 1.0);
    // The five copies start 0.1 s apart, from 0.0 to 0.4 s, and the clock ends at 0.5 s.
    for (int i = 0; i < 5; ++i) {
        audio.PlayOnce(shot);
        audio.Update(0.1f);
    }
    audio.PlayOnce(other);
    audio.PlayMusic(shot, 1.0f, false);
    // The cap counts copies of one clip: `other` comes on top of the full set of `shot` and pushes
    // none of them out.
    EXPECT_EQ(audio.playingCount(AudioChannel::Sound), static_cast<std::size_t>(AudioManager::kMaxCopies) + 1);
    // The copies started at 0.2, 0.3 and 0.4 s are left; the first of them is 0.3 s in.
    EXPECT_NEAR(audio.playPosition(shot, AudioChannel::Sound), 0.3, 1e-6);
    EXPECT_EQ(audio.playingCount(AudioChannel::Music), 1u) << "music is not capped";
    // Five sounds and one music play make six, including the copies that were replaced.
    EXPECT_EQ(audio.playCount("shot"), 6u) << "every request is still logged";
}

TEST(RecordingAudioManagerTest, OddInputsAreHarmless) {
    RecordingAudioManager audio;
    const auto empty = Clip("empty", 0.0);
    const auto sound = Clip("sound", 1.0);
    audio.PlayOnce(nullptr);
    audio.PlayMusic(nullptr);
    audio.PlayMusic(empty, 1.0f, true);  // nothing to loop over: heard at once, then over
    EXPECT_FALSE(audio.IsPlayingAsMusic(empty));
    EXPECT_FALSE(audio.IsPlayingAsMusic(nullptr));
    // The entry is the empty clip; the two null requests leave none.
    EXPECT_EQ(audio.plays().size(), 1u);

    audio.PlayOnce(sound, -3.0f);
    EXPECT_FLOAT_EQ(audio.plays().back().volume, 0.0f);
    // Negative and NaN steps must leave the clock alone. A NaN added even once would make every
    // later time NaN.
    audio.Update(-1.0f);
    audio.Update(std::numeric_limits<float>::quiet_NaN());
    EXPECT_DOUBLE_EQ(audio.now(), 0.0);
    // A volume clamped to zero still counts as playing.
    EXPECT_TRUE(audio.IsPlayingAsSound(sound));
}

}  // namespace
}  // namespace audio
