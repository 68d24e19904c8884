/*
 * Checks a clip's format when it is built and derives its length in seconds; a clip that breaks a
 * rule throws and never exists.
 */
#include "platform/audio/AudioClip.h"

#include <stdexcept>
#include <utility>

namespace audio {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), channels_(channels), sampleRate_(sampleRate) {
    if (channels_ != 1 && channels_ != 2) {
        throw std::invalid_argument("audio clip '" + name_ + "': " + std::to_string(channels_) +
                                    " channels, only mono and stereo are supported");
    }
    if (sampleRate_ <= 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample rate must be positive");
    }
    // The channel check above rules out a zero divisor. In stereo 6 samples make 3 frames, while 7
    // throw.
    if (samples_.size() % static_cast<std::size_t>(channels_) != 0) {
        throw std::invalid_argument("audio clip '" + name_ + "': sample count is not a whole number of frames");
    }
}

double AudioClip::length() const {
    // The casts keep the fraction: 22050 frames at 44100 a second give 0.5.
    return static_cast<double>(frameCount()) / static_cast<double>(sampleRate_);
}

}  // namespace audio
