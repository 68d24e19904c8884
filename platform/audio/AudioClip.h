#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace audio {

/// A named piece of sound in memory: signed 16-bit PCM, mono or stereo, frames interleaved.
/// Immutable once built; shared between players as std::shared_ptr<const AudioClip>.
class AudioClip {
public:
    /// Throws std::invalid_argument when `channels` is not 1 or 2, `sampleRate` is not positive, or the sample
    /// count is not a whole number of frames.
    AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate);

    const std::string& name() const { return name_; }
    /// Interleaved samples: frame i of a stereo clip is samples()[2 i] (left) and samples()[2 i + 1] (right).
    const std::vector<int16_t>& samples() const { return samples_; }
    int channels() const { return channels_; }
    /// Frames per second.
    int sampleRate() const { return sampleRate_; }
    std::size_t frameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    /// Playing time in seconds.
    double length() const;

private:
    std::string name_;
    std::vector<int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace audio
