#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace audio {

/// A look-ahead peak limiter for an interleaved float stream (full scale is 1.0).
///
/// Each frame leaves `lookaheadFrames` late. The gain needed to keep the loudest frame in the look-ahead window at
/// or under the ceiling is known before that frame goes out, so the gain glides down to it over the window (the
/// attack) instead of jumping, and rises back slowly (the release) once the peak has passed. Loud passages are
/// turned down as a whole; no sample is ever cut flat.
class Limiter {
public:
    struct Settings {
        float ceiling = 0.9f;         ///< the loudest sample let out, a fraction of full scale
        float lookaheadSeconds = 0.003f;
        float releaseSeconds = 0.15f;  ///< time for the gain to rise most of the way back
    };

    Limiter(int sampleRate, int channels, Settings settings);
    Limiter(int sampleRate, int channels) : Limiter(sampleRate, channels, Settings{}) {}

    /// Limits `samples` in place (whole frames; a trailing part frame is passed through unchanged in gain).
    void Process(std::span<float> samples);
    /// The gain applied to the last frame that went out (1 when nothing was loud).
    float gain() const { return gain_; }
    int channels() const { return channels_; }

private:
    float WindowGain() const;

    int channels_;
    float ceiling_;
    std::size_t lookahead_;
    float attackStep_;  // per frame: the share of the way to the target covered
    float releaseStep_;
    std::vector<float> delay_;     // lookahead_ frames, ring
    std::vector<float> needed_;    // the gain each delayed frame needs, ring
    std::size_t head_ = 0;
    float gain_ = 1.0f;
};

}  // namespace audio
