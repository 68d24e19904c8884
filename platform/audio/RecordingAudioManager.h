#pragma once

#include "platform/audio/AudioManager.h"

#include <cstddef>
#include <string>
#include <vector>

namespace audio {

/// One play request that was heard.
struct PlayRecord {
    double time = 0.0;  ///< game seconds since the manager was made
    std::string clip;   ///< the clip's name
    float volume = 1.0f;
    AudioChannel channel = AudioChannel::Sound;
    bool loop = false;
    bool keep = false;  ///< kept across scene changes
};

/// The headless backend: plays nothing aloud but keeps exact track of what would be heard, on the game clock.
/// A clip stops once Update() has moved its play time to its length, unless it loops.
class RecordingAudioManager final : public AudioManager {
public:
    void PlayOnce(const ClipPtr& clip, float volume = 1.0f, bool keepAcrossScenes = false) override;
    void PlayMusic(const ClipPtr& clip, float volume = 1.0f, bool loop = true, bool keepAcrossScenes = true) override;
    bool IsPlayingAsMusic(const ClipPtr& clip) const override;
    bool IsPlayingAsSound(const ClipPtr& clip) const override;
    void StopAllMusic() override;
    void OnSceneChange() override;
    void Update(float dt) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return enabled_; }
    void SetChannelEnabled(AudioChannel channel, bool enabled) override;
    bool IsChannelEnabled(AudioChannel channel) const override {
        return channel == AudioChannel::Music ? musicEnabled_ : soundEnabled_;
    }

    void SetChannelVolume(AudioChannel channel, float volume) override;
    float ChannelVolume(AudioChannel channel) const override {
        return channel == AudioChannel::Music ? musicVolume_ : soundVolume_;
    }

    /// Every play that was heard, in order (requests dropped while disabled are not listed).
    const std::vector<PlayRecord>& plays() const { return plays_; }
    /// How many of the logged plays were of the clip named `name`.
    std::size_t playCount(const std::string& name) const;
    void ClearLog() { plays_.clear(); }

    /// Game seconds elapsed through Update().
    double now() const { return now_; }
    /// Number of clips playing now on a channel.
    std::size_t playingCount(AudioChannel channel) const;
    /// Seconds into the clip of the first voice playing `clip` on `channel`; negative when none is.
    double playPosition(const ClipPtr& clip, AudioChannel channel) const;

private:
    struct Voice {
        ClipPtr clip;
        AudioChannel channel;
        bool loop;
        bool keep;
        double position;
    };

    void Start(const ClipPtr& clip, float volume, AudioChannel channel, bool loop, bool keep);
    const Voice* Find(const ClipPtr& clip, AudioChannel channel) const;

    std::vector<Voice> voices_;
    std::vector<PlayRecord> plays_;
    double now_ = 0.0;
    bool enabled_ = true;
    bool soundEnabled_ = true;
    bool musicEnabled_ = true;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace audio
