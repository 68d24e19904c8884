#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>

namespace audio {

/// The two ways a clip can be playing.
enum class AudioChannel { Sound, Music };

/// What the game asks of the sound output; the window front end and the headless recorder both serve it.
///
/// Clips are compared by identity (the same AudioClip object), not by name. A null clip is ignored. Volumes are
/// clamped to [0, 1]. Time advances only through Update(), on the game clock. Main thread only.
class AudioManager {
public:
    using ClipPtr = std::shared_ptr<const AudioClip>;
    /// Copies of one clip that sound together on the sound channel at most.
    static constexpr int kMaxCopies = 3;

    virtual ~AudioManager() = default;

    /// Plays the clip once on the sound channel. A sound not kept is cut by the next OnSceneChange(); a kept one
    /// plays to its end. The same clip may overlap itself up to kMaxCopies times; a further play cuts the oldest.
    virtual void PlayOnce(const ClipPtr& clip, float volume = 1.0f, bool keepAcrossScenes = false) = 0;
    /// Starts the clip on the music channel, beside any music already playing (StopAllMusic() first to replace it).
    /// A looping clip plays until stopped; music is kept across scene changes unless `keepAcrossScenes` is false.
    virtual void PlayMusic(const ClipPtr& clip, float volume = 1.0f, bool loop = true,
                           bool keepAcrossScenes = true) = 0;

    virtual bool IsPlayingAsMusic(const ClipPtr& clip) const = 0;
    virtual bool IsPlayingAsSound(const ClipPtr& clip) const = 0;

    virtual void StopAllMusic() = 0;
    /// Called when a scene is replaced: stops everything that was not asked to be kept.
    virtual void OnSceneChange() = 0;
    /// Advances playback by `dt` seconds of game time; clips that reach their end stop, looping ones wrap.
    virtual void Update(float dt) = 0;

    /// Master switch. Turning it off silences everything playing; while off, play requests are dropped.
    virtual void SetEnabled(bool enabled) = 0;
    virtual bool IsEnabled() const = 0;
    /// One channel's switch, under the master switch (both must be on to hear it). Turning a channel off silences
    /// what plays on it; while off, its play requests are dropped.
    virtual void SetChannelEnabled(AudioChannel channel, bool enabled) = 0;
    virtual bool IsChannelEnabled(AudioChannel channel) const = 0;
    /// One channel's loudness, 0..1 (clamped), that scales every clip on it, playing or to come. 1 at first.
    virtual void SetChannelVolume(AudioChannel channel, float volume) = 0;
    virtual float ChannelVolume(AudioChannel channel) const = 0;

protected:
    AudioManager() = default;
    AudioManager(const AudioManager&) = default;
    AudioManager& operator=(const AudioManager&) = default;
    AudioManager(AudioManager&&) = default;
    AudioManager& operator=(AudioManager&&) = default;
};

}  // namespace audio
