/*
 * Feeds synthetic stereo signals through the limiter and measures the level, the gain and the
 * delay of what comes out. Samples are interleaved floats, processed in place, and the limiter
 * carries its state from one block to the next, so a signal has to be passed in order through one
 * instance. The cases cover an overloaded mix, a steady overload, and quiet or non-finite input.
 */
#include "platform/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kStereo = 2;

// Ten loud cues, each a full-scale tone of its own pitch, starting 20 ms apart and lasting half a second: the sum a
// busy fight puts on the final mix.
std::vector<float> TenLoudCues(double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    std::vector<float> mix(frames * kStereo, 0.0f);
    for (int cue = 0; cue < 10; ++cue) {
        // Cue 9 starts at 0.18 s and ends at 0.68 s, so a mix of 1.5 s ends in about 0.8 s of
        // silence, in which the gain can recover.
        const auto start = static_cast<std::size_t>(cue * 0.02 * kRate);
        const auto end = std::min(frames, start + static_cast<std::size_t>(0.5 * kRate));
        const double hz = 110.0 * (cue + 1);
        for (std::size_t f = start; f < end; ++f) {
            const auto v = static_cast<float>(std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(f) / kRate));
            mix[f * kStereo] += v;
            // Even cues are inverted on the right, so the two channels carry different sums and
            // peak at different moments.
            mix[f * kStereo + 1] += cue % 2 ? v : -v;
        }
    }
    return mix;
}

// The last block may be shorter: 66150 frames in blocks of 1024 make 64 full blocks and one of 614
// frames.
void ProcessInBlocks(audio::Limiter& limiter, std::vector<float>& samples, std::size_t blockFrames) {
    for (std::size_t at = 0; at < samples.size(); at += blockFrames * kStereo) {
        const std::size_t n = std::min(blockFrames * kStereo, samples.size() - at);
        limiter.Process(std::span<float>(samples.data() + at, n));
    }
}

// `from` counts samples, not frames, so the second half of a stereo buffer starts at size() / 2.
float Peak(const std::vector<float>& samples, std::size_t from = 0) {
    float peak = 0.0f;
    for (std::size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
    return peak;
}

TEST(Limiter, TenLoudCuesStayUnderFullScaleAndStayLoud) {
    std::vector<float> mix = TenLoudCues(1.5);
    ASSERT_GT(Peak(mix), 5.0f) << "the raw sum is far over full scale";
    audio::Limiter limiter(kRate, kStereo);
    ProcessInBlocks(limiter, mix, 1024);
    const float peak = Peak(mix);
    EXPECT_LE(peak, 0.9f + 1e-4f);
    EXPECT_GT(peak, 0.8f) << "turned down to the ceiling, not to a whisper";
    // Once the cues are over the gain comes back for what follows.
    EXPECT_GT(limiter.gain(), 0.9f);
}

TEST(Limiter, TheGainGlidesInsteadOfCuttingTheWaveFlat) {
    // A steady sine at twice full scale: once the attack has settled the output is the same sine, scaled.
    const std::size_t frames = kRate / 2;
    std::vector<float> in(frames * kStereo);
    for (std::size_t f = 0; f < frames; ++f) {
        in[f * kStereo] = in[f * kStereo + 1] =
            2.0f * static_cast<float>(std::sin(2.0 * std::numbers::pi * 220.0 * static_cast<double>(f) / kRate));
    }
    std::vector<float> out = in;
    audio::Limiter limiter(kRate, kStereo);
    ProcessInBlocks(limiter, out, 512);

    float lowestGain = 1.0f;
    float highestGain = 0.0f;
    float largestStep = 0.0f;
    std::vector<float> gains;
    // The second pass starts from a fresh limiter and hands over one frame at a time, because the
    // gain can only be read between calls.
    limiter = audio::Limiter(kRate, kStereo);
    std::vector<float> again = in;
    for (std::size_t f = 0; f < frames; ++f) {
        limiter.Process(std::span<float>(again.data() + f * kStereo, kStereo));
        if (!gains.empty()) largestStep = std::max(largestStep, std::fabs(limiter.gain() - gains.back()));
        gains.push_back(limiter.gain());
        // Only the second half counts towards the range, which leaves the attack out of it.
        if (f > frames / 2) {
            lowestGain = std::min(lowestGain, limiter.gain());
            highestGain = std::max(highestGain, limiter.gain());
        }
    }
    EXPECT_LT(largestStep, 0.05f) << "no frame-to-frame jump in gain";
    // A peak of 2.0 brought down to the 0.9 ceiling needs a gain of 0.9 / 2.0 = 0.45.
    EXPECT_NEAR(lowestGain, 0.45f, 0.01f);
    EXPECT_LT(highestGain - lowestGain, 0.01f) << "a steady level is held at one gain, so the wave keeps its shape";
    EXPECT_LE(Peak(out), 0.9f + 1e-4f);
    EXPECT_GT(Peak(out, out.size() / 2), 0.89f);
}

TEST(Limiter, QuietSoundPassesUnchangedAndBrokenSamplesGoSilent) {
    std::vector<float> in(2000 * kStereo);
    for (std::size_t i = 0; i < in.size(); ++i) in[i] = 0.5f * static_cast<float>(std::sin(0.01 * static_cast<double>(i)));
    std::vector<float> out = in;
    audio::Limiter limiter(kRate, kStereo);
    ProcessInBlocks(limiter, out, 100);
    // Delayed by the look-ahead, otherwise the same.
    std::size_t lag = 0;
    while (lag < out.size() && out[lag] == 0.0f) ++lag;
    // The input's very first sample is sin(0) = 0, so the scan stops one sample late. With a delay
    // of D frames it stops at 2D + 1, and rounding down to a whole frame gives 2D.
    lag -= lag % kStereo;
    ASSERT_GT(lag, 0u);
    for (std::size_t i = lag; i < out.size(); ++i) ASSERT_FLOAT_EQ(out[i], in[i - lag]) << i;
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);

    // The buffer is four frames longer than the delay, so the bad first frame already reaches the
    // output within the first call. The second call pushes the remaining delayed samples through.
    std::vector<float> broken(lag + 4 * kStereo, 0.25f);
    broken[0] = std::nanf("");
    broken[1] = INFINITY;
    limiter.Process(broken);
    limiter.Process(broken);
    for (float v : broken) EXPECT_TRUE(std::isfinite(v));
    // The infinite sample must not count as a peak, or it would pull the gain down for the sound
    // after it.
    EXPECT_FLOAT_EQ(limiter.gain(), 1.0f);
}

}  // namespace
