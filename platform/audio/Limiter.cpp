#include "platform/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace audio {

Limiter::Limiter(int sampleRate, int channels, Settings settings)
    : channels_(std::max(channels, 1)),
      ceiling_(std::clamp(settings.ceiling, 0.01f, 1.0f)),
      lookahead_(static_cast<std::size_t>(std::max(1.0f, settings.lookaheadSeconds * static_cast<float>(std::max(sampleRate, 1))))),
      // The attack covers 99% of the way within the window; the guard in Process takes the rest.
      attackStep_(1.0f - std::exp(std::log(0.01f) / static_cast<float>(lookahead_))),
      releaseStep_(1.0f - std::exp(std::log(0.05f) /
                                   std::max(1.0f, settings.releaseSeconds * static_cast<float>(std::max(sampleRate, 1))))),
      delay_(lookahead_ * static_cast<std::size_t>(channels_), 0.0f),
      needed_(lookahead_, 1.0f) {}

float Limiter::WindowGain() const {
    return *std::min_element(needed_.begin(), needed_.end());
}

void Limiter::Process(std::span<float> samples) {
    const auto width = static_cast<std::size_t>(channels_);
    const std::size_t frames = samples.size() / width;
    for (std::size_t f = 0; f < frames; ++f) {
        float* frame = samples.data() + f * width;
        float peak = 0.0f;
        for (std::size_t c = 0; c < width; ++c) {
            // A NaN or infinite sample would poison the gain for good; it goes out as silence.
            if (!std::isfinite(frame[c])) frame[c] = 0.0f;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        // The oldest frame leaves; the new one takes its place in the window.
        float* slot = delay_.data() + head_ * width;
        const float outgoingNeed = needed_[head_];
        needed_[head_] = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        const float target = std::min(WindowGain(), outgoingNeed);
        gain_ += (target - gain_) * (target < gain_ ? attackStep_ : releaseStep_);
        const float applied = std::min(gain_, outgoingNeed);
        for (std::size_t c = 0; c < width; ++c) {
            const float out = slot[c] * applied;
            slot[c] = frame[c];
            frame[c] = out;
        }
        head_ = (head_ + 1) % lookahead_;
    }
}

}  // namespace audio
