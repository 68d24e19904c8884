/*
 * Plays clips through SDL_mixer while a ledger keeps the game's account of what is playing. An
 * accepted play goes to the ledger, then to Sound, which gets the clip's converted chunk, picks a
 * mixer channel and notes it in heard_; stops and volume changes reach the ledger first and then
 * the channels in heard_. With no device open, only the ledger's half has an effect. On a 16-bit
 * device, Headroom lowers each channel before the mixer adds them up, and PostMix raises the sum
 * again through the limiter, both on the audio thread.
 */
#include "platform/sdl/SdlAudioManager.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

// Gives 0 to 1: 1.5 becomes 1 and -0.2 becomes 0.
float ClampVolume(float volume) {
    // NaN compares false both ways and ends up silent.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

// Runs on the audio thread as each channel is mixed: scales the channel down by the headroom.
void SDLCALL Headroom(int /*channel*/, void* stream, int len, void* /*udata*/) {
    // The cast holds because this effect is registered only when the limiter exists, which means
    // the device takes native 16-bit samples.
    auto* samples = static_cast<Sint16*>(stream);
    const auto count = static_cast<std::size_t>(len) / sizeof(Sint16);
    for (std::size_t i = 0; i < count; ++i) {
        // At a headroom of 0.25 a peak of 32767 becomes 8192, so about four channels at full scale
        // fit into the mixer's 16-bit sum.
        samples[i] = static_cast<Sint16>(std::lround(samples[i] * SdlAudioManager::kHeadroom));
    }
}

}  // namespace

void SdlAudioManager::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

// open_ turns true only at the very end. Each failed step undoes the ones before it itself,
// because the destructor does nothing while open_ is false.
SdlAudioManager::SdlAudioManager() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        spdlog::warn("sound is off: no audio driver ({})", SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        spdlog::warn("sound is off: the audio device did not open ({})", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int channels = 0;
    // The device may run at another rate or channel count than was asked for, so clips are
    // converted to what is reported here.
    if (Mix_QuerySpec(&deviceRate_, &deviceFormat_, &channels) == 0) {
        spdlog::warn("sound is off: the audio device reports no format ({})", Mix_GetError());
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    deviceChannels_ = channels;
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kMusicChannels);
    if (deviceFormat_ == AUDIO_S16SYS) {
        limiter_ = std::make_unique<audio::Limiter>(deviceRate_, deviceChannels_);
        mix_.reserve(16384);  // the device's buffer is far smaller; the audio thread should not allocate
        // Hooked up last: the audio thread may call PostMix straight away, and that uses limiter_
        // and mix_ without checking them.
        Mix_SetPostMix(&SdlAudioManager::PostMix, this);
    } else {
        spdlog::warn("the audio device took format {:#x}; sounds are mixed without the limiter", deviceFormat_);
    }
    open_ = true;
}

// The channels are halted and the hook removed before the chunks go, since a playing channel reads
// a chunk's samples in place. The chunks are freed while the mixer is still open.
SdlAudioManager::~SdlAudioManager() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_SetPostMix(nullptr, nullptr);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioManager::PlayOnce(const ClipPtr& clip, float volume, bool keepAcrossScenes) {
    // A play refused here does not reach the ledger either, so the game will not see it as
    // playing.
    if (!clip || !IsEnabled() || !IsChannelEnabled(audio::AudioChannel::Sound)) return;
    ledger_.PlayOnce(clip, volume, keepAcrossScenes);
    ledger_.ClearLog();  // only what plays now matters here
    Sound(clip, volume, audio::AudioChannel::Sound, false, keepAcrossScenes);
}

void SdlAudioManager::PlayMusic(const ClipPtr& clip, float volume, bool loop, bool keepAcrossScenes) {
    if (!clip || !IsEnabled() || !IsChannelEnabled(audio::AudioChannel::Music)) return;
    ledger_.PlayMusic(clip, volume, loop, keepAcrossScenes);
    ledger_.ClearLog();
    Sound(clip, volume, audio::AudioChannel::Music, loop, keepAcrossScenes);
}

void SdlAudioManager::Sound(const ClipPtr& clip, float volume, audio::AudioChannel channel, bool loop, bool keep) {
    // The negated test turns away a NaN length as well as an empty clip.
    if (!open_ || !(clip->length() > 0.0)) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Only sounds have a cap on copies; music goes straight to the search for a free channel.
    int free = channel == audio::AudioChannel::Sound ? OldestCopyOverCap(clip.get()) : -1;
    if (free >= 0) Mix_HaltChannel(free);  // the newest copy takes the place of the oldest
    else free = FreeChannel(channel);
    if (free < 0) {
        spdlog::debug("no free mixer channel for '{}'", clip->name());
        return;
    }
    // Whatever last played there has fallen silent; halting it later must not cut this one.
    std::erase_if(heard_, [free](const Heard& h) { return h.mixerChannel == free; });
    // Set before the clip starts, so it does not begin at the volume the last clip left on the
    // channel.
    Mix_Volume(free, MixerVolume(volume, channel));
    // A channel's effects are dropped whenever it stops, so the headroom is set again for each play.
    if (limiter_) Mix_RegisterEffect(free, Headroom, nullptr, nullptr);
    if (Mix_PlayChannel(free, chunk, loop ? -1 : 0) < 0) {
        spdlog::debug("mixer refused '{}': {}", clip->name(), Mix_GetError());
        return;
    }
    // Added at the end, which keeps heard_ in starting order; OldestCopyOverCap depends on that.
    heard_.push_back({clip.get(), channel, keep, free, volume});
}

// Returns the clip's chunk, converting it on first use, or null when it could not be made. The map
// owns the chunk, so callers must not free it.
Mix_Chunk* SdlAudioManager::ChunkFor(const ClipPtr& clip) {
    if (auto it = chunks_.find(clip.get()); it != chunks_.end()) return it->second.chunk.get();

    Chunk entry;
    entry.clip = clip;
    SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(clip->channels()),
                                                 clip->sampleRate(), deviceFormat_,
                                                 static_cast<Uint8>(deviceChannels_), deviceRate_);
    if (!stream) {
        spdlog::warn("clip '{}' cannot be converted for the device: {}", clip->name(), SDL_GetError());
        chunks_.emplace(clip.get(), std::move(entry));
        return nullptr;
    }
    const auto& samples = clip->samples();
    // Flushing pushes out the samples the converter holds back for resampling; without it the end
    // of the clip could be missing from the count below.
    bool ok = SDL_AudioStreamPut(stream, samples.data(), static_cast<int>(samples.size() * sizeof(int16_t))) == 0 &&
              SDL_AudioStreamFlush(stream) == 0;
    if (ok) {
        entry.pcm.resize(static_cast<std::size_t>(std::max(SDL_AudioStreamAvailable(stream), 0)));
        const int got = SDL_AudioStreamGet(stream, entry.pcm.data(), static_cast<int>(entry.pcm.size()));
        ok = got >= 0;
        // Cut to what was really read, or to nothing on an error.
        entry.pcm.resize(static_cast<std::size_t>(std::max(got, 0)));
    }
    SDL_FreeAudioStream(stream);
    if (ok && !entry.pcm.empty()) {
        // The chunk points into pcm without copying it. Moving the entry into the map keeps that
        // buffer in place, but pcm must not be resized or freed while the chunk exists.
        entry.chunk.reset(Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size())));
    }
    if (!entry.chunk) spdlog::warn("clip '{}' could not be made into a mixer chunk", clip->name());
    // A failed clip is remembered as such, so it is not converted again on every play.
    auto [it, inserted] = chunks_.emplace(clip.get(), std::move(entry));
    (void)inserted;
    return it->second.chunk.get();
}

// Music searches channels 0 to 3 and sounds 4 to 31, so neither can use up the other's. With all
// 28 sound channels busy, a further sound gets -1 and is dropped.
int SdlAudioManager::FreeChannel(audio::AudioChannel channel) const {
    const int first = channel == audio::AudioChannel::Music ? 0 : kMusicChannels;
    const int last = channel == audio::AudioChannel::Music ? kMusicChannels : kChannels;
    for (int c = first; c < last; ++c) {
        if (!Mix_Playing(c)) return c;
    }
    return -1;
}

int SdlAudioManager::OldestCopyOverCap(const audio::AudioClip* clip) const {
    int copies = 0;
    int oldest = -1;
    for (const Heard& h : heard_) {  // in the order they started
        // Entries of channels that fell silent can linger until the next Update, so the mixer is
        // asked before a copy is counted.
        if (h.clip != clip || h.channel != audio::AudioChannel::Sound || !Mix_Playing(h.mixerChannel)) continue;
        if (oldest < 0) oldest = h.mixerChannel;
        ++copies;
    }
    return copies >= kMaxCopies ? oldest : -1;
}

void SdlAudioManager::PostMix(void* self, std::uint8_t* stream, int len) {
    auto& me = *static_cast<SdlAudioManager*>(self);
    auto* samples = reinterpret_cast<Sint16*>(stream);
    const auto count = static_cast<std::size_t>(len) / sizeof(Sint16);
    // The 1024 stereo frames asked for come to 2048 samples, well inside the space reserved.
    me.mix_.resize(count);
    constexpr float kFullScale = 32768.0f;
    // Full scale times headroom is 8192, so a mixed sample of 8192 becomes 1.0 and one of 16384
    // becomes 2.0, which the limiter has to bring down.
    for (std::size_t i = 0; i < count; ++i) me.mix_[i] = samples[i] / (kFullScale * kHeadroom);
    me.limiter_->Process(me.mix_);
    for (std::size_t i = 0; i < count; ++i) {
        // The clamp comes before the cast, so the result stays within -32767 to 32767 and cannot
        // wrap around.
        samples[i] = static_cast<Sint16>(std::lround(std::clamp(me.mix_[i], -1.0f, 1.0f) * (kFullScale - 1.0f)));
    }
}

// Works from heard_ alone, which stays empty without a device, so its callers need not check
// open_.
template <class Pred>
void SdlAudioManager::Halt(Pred cut) {
    std::erase_if(heard_, [&](const Heard& h) {
        if (!cut(h)) return false;
        Mix_HaltChannel(h.mixerChannel);
        return true;
    });
}

bool SdlAudioManager::IsPlayingAsMusic(const ClipPtr& clip) const {
    return ledger_.IsPlayingAsMusic(clip);
}

bool SdlAudioManager::IsPlayingAsSound(const ClipPtr& clip) const {
    return ledger_.IsPlayingAsSound(clip);
}

void SdlAudioManager::StopAllMusic() {
    ledger_.StopAllMusic();
    Halt([](const Heard& h) { return h.channel == audio::AudioChannel::Music; });
}

void SdlAudioManager::OnSceneChange() {
    ledger_.OnSceneChange();
    // Clips asked to be kept play on; the rest stop, music and sounds alike.
    Halt([](const Heard& h) { return !h.keep; });
}

void SdlAudioManager::Update(float dt) {
    // A clip over on the game clock is left to finish on the device by itself.
    ledger_.Update(dt);
    std::erase_if(heard_, [](const Heard& h) { return !Mix_Playing(h.mixerChannel); });
}

void SdlAudioManager::SetEnabled(bool enabled) {
    ledger_.SetEnabled(enabled);
    // Halted clips are forgotten, so enabling again does not resume them on the device.
    if (!enabled) Halt([](const Heard&) { return true; });
}

void SdlAudioManager::SetChannelEnabled(audio::AudioChannel channel, bool enabled) {
    ledger_.SetChannelEnabled(channel, enabled);
    if (!enabled) Halt([channel](const Heard& h) { return h.channel == channel; });
}

void SdlAudioManager::SetChannelVolume(audio::AudioChannel channel, float volume) {
    ledger_.SetChannelVolume(channel, volume);
    if (!open_) return;
    for (const Heard& h : heard_) {
        // Worked out from the volume first asked for, so repeated changes do not pile up.
        if (h.channel == channel) Mix_Volume(h.mixerChannel, MixerVolume(h.volume, channel));
    }
}

int SdlAudioManager::MixerVolume(float volume, audio::AudioChannel channel) const {
    // With the mixer's maximum of 128, a clip at 0.5 on a channel at 0.5 gives 32; raising the
    // channel to 1 gives 64.
    return static_cast<int>(std::lround(ClampVolume(volume) * ledger_.ChannelVolume(channel) * MIX_MAX_VOLUME));
}

int SdlAudioManager::audibleChannels() const {
    return open_ ? Mix_Playing(-1) : 0;
}

}  // namespace sdl
