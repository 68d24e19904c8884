#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <numbers>
#include <vector>

namespace soundgen {

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

/// Mono samples in [-1, 1] (before the final normalisation anything goes).
using Signal = std::vector<float>;
/// A value that changes over a sound's life; the argument is seconds since its start.
using Curve = std::function<double(double)>;

enum class Shape { Sine, Triangle, Saw, Square };

/// The building blocks every generated sound is made of: oscillators, noise, envelopes, filters, mixing.
/// Randomness comes from an own seeded generator, so the same seed always gives the same samples.
class Synth {
public:
    Synth(int sampleRate, uint64_t seed);

    int rate() const { return rate_; }
    std::size_t Samples(double seconds) const;

    /// Uniform in [0, 1).
    double Random();
    double Random(double lo, double hi) { return lo + (hi - lo) * Random(); }

    Signal Silence(double seconds) const { return Signal(Samples(seconds), 0.0f); }
    /// White noise in [-1, 1].
    Signal Noise(double seconds);
    /// An oscillator whose frequency (Hz) follows `freq`. Saw and square are band-limited.
    Signal Tone(Shape shape, const Curve& freq, double seconds, double startPhase = 0.0) const;
    Signal Tone(Shape shape, double freq, double seconds) const;

    /// Multiplies every sample by `gain`(t).
    void ApplyGain(Signal& s, const Curve& gain) const;
    /// Filters in place; the cut-off or centre (Hz) may move over time. `q` is the resonance.
    void LowPass(Signal& s, const Curve& cutoff, double q = 0.707) const;
    void HighPass(Signal& s, const Curve& cutoff, double q = 0.707) const;
    void BandPass(Signal& s, const Curve& centre, double q) const;
    /// A feedback echo. With `circular` the delay line wraps around the end, as a seamless loop needs.
    void Echo(Signal& s, double delaySeconds, double feedback, double wet, bool circular = false) const;

    /// Adds `src` × `gain` starting at `at` seconds, growing `dst` when needed.
    void Mix(Signal& dst, const Signal& src, double at, double gain = 1.0) const;
    /// Adds `src` × `gain` starting at `at`; what runs past the end of `dst` continues at its start.
    void MixWrapped(Signal& dst, const Signal& src, double at, double gain = 1.0) const;

    /// Scales the last `seconds` down to silence, so every effect ends on zero whatever its last layer did.
    void FadeOut(Signal& s, double seconds) const;
    /// A struck-metal click: a narrow noise band around `freq` with a faint ring above it.
    Signal MetalClick(double freq, double seconds);

    /// Smooth saturation: tanh(drive x) / tanh(drive).
    static void Saturate(Signal& s, double drive);
    /// Scales so that the largest magnitude is `peak`; a silent signal stays silent.
    static void Normalize(Signal& s, double peak);
    static float Peak(const Signal& s);

    static Curve Constant(double value);
    /// Envelope helpers for ApplyGain().
    static Curve Decay(double tau);                       ///< exp(-t / tau)
    static Curve Envelope(double attack, double hold, double release);  ///< linear up, flat, smooth fall to 0
    static Curve Sweep(double from, double to, double seconds);        ///< exponential glide, then stays

private:
    int rate_;
    uint64_t state_;
};

}  // namespace soundgen
