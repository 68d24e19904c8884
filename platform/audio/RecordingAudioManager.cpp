/*
 * Simulates playback without output: requests become voices that age with the game clock, plus
 * entries in a log. Both play methods go through Start, which applies the switches and the copy
 * limit; Update, the stop methods and the switches remove voices. Additions go to the end and
 * removals keep the order of the rest, and the lookups rely on that order.
 */
#include "platform/audio/RecordingAudioManager.h"

#include <algorithm>
#include <cmath>

namespace audio {
namespace {

float ClampVolume(float volume) {
    // NaN compares false both ways and ends up silent.
    return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

}  // namespace

void RecordingAudioManager::PlayOnce(const ClipPtr& clip, float volume, bool keepAcrossScenes) {
    Start(clip, volume, AudioChannel::Sound, false, keepAcrossScenes);
}

void RecordingAudioManager::PlayMusic(const ClipPtr& clip, float volume, bool loop, bool keepAcrossScenes) {
    Start(clip, volume, AudioChannel::Music, loop, keepAcrossScenes);
}

void RecordingAudioManager::Start(const ClipPtr& clip, float volume, AudioChannel channel, bool loop, bool keep) {
    if (!clip || !enabled_ || !IsChannelEnabled(channel)) {
        return;
    }
    // The log keeps the request's own clamped volume; the channel volume is not multiplied in.
    plays_.push_back({now_, clip->name(), ClampVolume(volume), channel, loop, keep});
    // An empty clip is over as soon as it starts, looping or not.
    if (clip->length() > 0.0) {
        if (channel == AudioChannel::Sound) {
            // Voices are kept in the order they started, so the first copy found is the oldest.
            auto copy = [&](const Voice& v) { return v.clip == clip && v.channel == AudioChannel::Sound; };
            // With a limit of 3, a fourth play finds three copies, drops the first and appends
            // itself, leaving three. The same clip playing as music is not counted.
            if (std::count_if(voices_.begin(), voices_.end(), copy) >= kMaxCopies) {
                voices_.erase(std::find_if(voices_.begin(), voices_.end(), copy));
            }
        }
        voices_.push_back({clip, channel, loop, keep, 0.0});
    }
}

bool RecordingAudioManager::IsPlayingAsMusic(const ClipPtr& clip) const {
    return Find(clip, AudioChannel::Music) != nullptr;
}

bool RecordingAudioManager::IsPlayingAsSound(const ClipPtr& clip) const {
    return Find(clip, AudioChannel::Sound) != nullptr;
}

void RecordingAudioManager::StopAllMusic() {
    std::erase_if(voices_, [](const Voice& v) { return v.channel == AudioChannel::Music; });
}

void RecordingAudioManager::OnSceneChange() {
    std::erase_if(voices_, [](const Voice& v) { return !v.keep; });
}

void RecordingAudioManager::Update(float dt) {
    // The negated comparison rejects NaN along with zero and negative steps.
    if (!(dt > 0.0f) || !std::isfinite(dt)) {
        return;
    }
    now_ += dt;
    for (Voice& v : voices_) {
        v.position += dt;
        if (v.loop) {
            // fmod copes with a step of several laps: a 2 s clip at 1.9 s moved by 0.5 s lands on
            // 0.4 s. The result is below the length, so the erase below spares looping voices. The
            // length is above zero because Start makes no voice for an empty clip.
            v.position = std::fmod(v.position, v.clip->length());
        }
    }
    std::erase_if(voices_, [](const Voice& v) { return v.position >= v.clip->length(); });
}

void RecordingAudioManager::SetEnabled(bool enabled) {
    // The channel switches, the log and the clock are left alone, and switching back on resumes
    // nothing.
    enabled_ = enabled;
    if (!enabled_) {
        voices_.clear();
    }
}

void RecordingAudioManager::SetChannelEnabled(AudioChannel channel, bool enabled) {
    (channel == AudioChannel::Music ? musicEnabled_ : soundEnabled_) = enabled;
    if (!enabled) {
        std::erase_if(voices_, [channel](const Voice& v) { return v.channel == channel; });
    }
}

void RecordingAudioManager::SetChannelVolume(AudioChannel channel, float volume) {
    (channel == AudioChannel::Music ? musicVolume_ : soundVolume_) = volume > 0.0f ? std::min(volume, 1.0f) : 0.0f;
}

// Matches by name, so distinct clips sharing a name are counted together, unlike in Find.
std::size_t RecordingAudioManager::playCount(const std::string& name) const {
    return static_cast<std::size_t>(
        std::count_if(plays_.begin(), plays_.end(), [&](const PlayRecord& p) { return p.clip == name; }));
}

std::size_t RecordingAudioManager::playingCount(AudioChannel channel) const {
    return static_cast<std::size_t>(
        std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.channel == channel; }));
}

double RecordingAudioManager::playPosition(const ClipPtr& clip, AudioChannel channel) const {
    const Voice* v = Find(clip, channel);
    return v ? v->position : -1.0;
}

// Returns the oldest match, as a pointer into voices_ that is good only until the list changes.
const RecordingAudioManager::Voice* RecordingAudioManager::Find(const ClipPtr& clip, AudioChannel channel) const {
    if (!clip) {
        return nullptr;
    }
    const auto it = std::find_if(voices_.begin(), voices_.end(),
                                 [&](const Voice& v) { return v.clip == clip && v.channel == channel; });
    return it == voices_.end() ? nullptr : &*it;
}

}  // namespace audio
