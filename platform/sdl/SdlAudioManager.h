#pragma once

#include "platform/audio/AudioManager.h"
#include "platform/audio/Limiter.h"
#include "platform/audio/RecordingAudioManager.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

struct Mix_Chunk;

namespace sdl {

/// Sound through SDL_mixer.
///
/// What plays is tracked on the game clock by the headless recorder, so the game sees the same answers with or
/// without a sound card; the mixer only makes it heard. Clips become mixer chunks converted to the
/// opened device format once, on their first play. Music plays on reserved mixer channels (several pieces may sound
/// together), sounds on the others.
///
/// When no audio device can be opened (no sound card, SDL_AUDIODRIVER naming a driver that is not there) the
/// manager stays silent and keeps working. Only one manager may hold the device at a time.
class SdlAudioManager final : public audio::AudioManager {
public:
    /// Opens the default device; failure is logged once and leaves the manager silent.
    SdlAudioManager();
    ~SdlAudioManager() override;
    SdlAudioManager(const SdlAudioManager&) = delete;
    SdlAudioManager& operator=(const SdlAudioManager&) = delete;

    void PlayOnce(const ClipPtr& clip, float volume = 1.0f, bool keepAcrossScenes = false) override;
    void PlayMusic(const ClipPtr& clip, float volume = 1.0f, bool loop = true, bool keepAcrossScenes = true) override;
    bool IsPlayingAsMusic(const ClipPtr& clip) const override;
    bool IsPlayingAsSound(const ClipPtr& clip) const override;
    void StopAllMusic() override;
    void OnSceneChange() override;
    void Update(float dt) override;
    void SetEnabled(bool enabled) override;
    bool IsEnabled() const override { return ledger_.IsEnabled(); }
    void SetChannelEnabled(audio::AudioChannel channel, bool enabled) override;
    bool IsChannelEnabled(audio::AudioChannel channel) const override { return ledger_.IsChannelEnabled(channel); }
    /// Playing clips change loudness at once.
    void SetChannelVolume(audio::AudioChannel channel, float volume) override;
    float ChannelVolume(audio::AudioChannel channel) const override { return ledger_.ChannelVolume(channel); }

    /// Whether a device is open (false: silent).
    bool isOpen() const { return open_; }
    /// Mixer channels sounding now.
    int audibleChannels() const;

    /// Mixer channels set aside for music; sounds use the rest.
    static constexpr int kMusicChannels = 4;
    static constexpr int kChannels = 32;
    /// Each channel is mixed at this share of its volume, so the mixer's own sum rarely reaches full scale; the
    /// final mix is brought back up by its inverse and the limiter keeps the peaks under full scale.
    static constexpr float kHeadroom = 0.25f;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    /// A clip in the device format; the mixer reads `pcm` in place.
    struct Chunk {
        ClipPtr clip;  // held so the key cannot be reused by another clip
        std::vector<std::uint8_t> pcm;
        std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk;
    };
    /// A clip given to a mixer channel, until the channel falls silent.
    struct Heard {
        const audio::AudioClip* clip;
        audio::AudioChannel channel;
        bool keep;
        int mixerChannel;
        float volume;  ///< as asked, before the channel's volume
    };
    /// The mixer's volume for a clip asked at `volume` on `channel`.
    int MixerVolume(float volume, audio::AudioChannel channel) const;

    void Sound(const ClipPtr& clip, float volume, audio::AudioChannel channel, bool loop, bool keep);
    Mix_Chunk* ChunkFor(const ClipPtr& clip);
    int FreeChannel(audio::AudioChannel channel) const;
    /// The mixer channel of the oldest copy of `clip` when kMaxCopies of it are sounding, else -1.
    int OldestCopyOverCap(const audio::AudioClip* clip) const;
    /// The mixer's last stage, on the audio thread: undoes the headroom and limits.
    static void PostMix(void* self, std::uint8_t* stream, int len);
    /// Halts the mixer channels of what `cut` picks and forgets them.
    template <class Pred>
    void Halt(Pred cut);

    audio::RecordingAudioManager ledger_;
    bool open_ = false;
    int deviceRate_ = 0;
    std::uint16_t deviceFormat_ = 0;
    int deviceChannels_ = 0;
    std::map<const audio::AudioClip*, Chunk> chunks_;
    std::vector<Heard> heard_;
    // Touched only by PostMix on the audio thread once the device is open.
    std::unique_ptr<audio::Limiter> limiter_;
    std::vector<float> mix_;
};

}  // namespace sdl
