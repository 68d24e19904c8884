/*
 * Provides the building blocks of the sound generators: oscillators, noise, filters, echo, mixing
 * and gain curves, working on buffers of float samples. Curves are functions of time in seconds
 * from the start of the buffer they are applied to, not from its place in a mix. Most operations
 * change a buffer in place, and levels may exceed 1 between steps, so scaling comes last. Only the
 * random generator carries state from call to call, which makes noise depend on the seed and the
 * order of calls.
 */
#include "tools/soundgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

/// Correction that removes most aliasing at the jumps of a naive saw or square (phase t in [0, 1), step dt).
double PolyBlep(double t, double dt) {
    // The correction runs from -1 at the jump to 0 one step later, and from 0 to +1 in the step
    // before it. A saw therefore passes through the middle at its jump. A step of zero matches
    // neither branch, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

enum class FilterKind { Low, High, Band };

/// Second-order filter with the usual audio-cookbook coefficients, recomputed as the frequency moves.
void Biquad(Signal& s, int rate, FilterKind kind, const Curve& freq, double q) {
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    // Keeps the frequency safely below half the sample rate, where the filter would degenerate.
    const double nyquistGuard = rate * 0.45;
    // No clamped frequency can equal -1, so the first sample always computes the coefficients.
    // After that a constant curve costs no further trigonometry.
    double lastF = -1;
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double f = std::clamp(freq(static_cast<double>(i) / rate), 10.0, nyquistGuard);
        if (f != lastF) {
            lastF = f;
            const double w = kTwoPi * f / rate;
            const double alpha = std::sin(w) / (2.0 * q);
            const double c = std::cos(w);
            const double a0 = 1.0 + alpha;
            switch (kind) {
            case FilterKind::Low:
                b0 = (1 - c) / 2;
                b1 = 1 - c;
                b2 = (1 - c) / 2;
                break;
            case FilterKind::High:
                b0 = (1 + c) / 2;
                b1 = -(1 + c);
                b2 = (1 + c) / 2;
                break;
            case FilterKind::Band:
                b0 = alpha;
                b1 = 0;
                b2 = -alpha;
                break;
            }
            b0 /= a0;
            b1 /= a0;
            b2 /= a0;
            a1 = -2 * c / a0;
            a2 = (1 - alpha) / a0;
        }
        const double x0 = s[i];
        // The output history stays in double precision; only the stored sample is rounded to
        // float, so rounding does not feed back into the filter.
        const double y0 = b0 * x0 + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
        s[i] = static_cast<float>(y0);
    }
}

}  // namespace

Synth::Synth(int sampleRate, uint64_t seed) : rate_(sampleRate), state_(seed * 0x9E3779B97F4A7C15ull + 1) {}

// Rounds to the nearest sample: 0.0001 s at 44100 Hz is 4.41, giving 4. Zero or negative times
// give 0.
std::size_t Synth::Samples(double seconds) const {
    return seconds <= 0 ? 0 : static_cast<std::size_t>(std::lround(seconds * rate_));
}

double Synth::Random() {
    // splitmix64: tiny, and the same sequence on every machine.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 53 bits fill a double's mantissa, giving values from 0 up to but not including 1.
    return static_cast<double>(z >> 11) * 0x1.0p-53;
}

Signal Synth::Noise(double seconds) {
    Signal s(Samples(seconds));
    for (float& v : s) {
        v = static_cast<float>(Random(-1.0, 1.0));
    }
    return s;
}

Signal Synth::Tone(Shape shape, const Curve& freq, double seconds, double startPhase) const {
    Signal s(Samples(seconds));
    double phase = startPhase - std::floor(startPhase);
    for (std::size_t i = 0; i < s.size(); ++i) {
        // The step is the fraction of a cycle per sample: 441 Hz at 44100 Hz gives 0.01. Adding up
        // steps keeps the wave continuous while the pitch moves. The limit of 0.49 also keeps the
        // two PolyBlep zones from overlapping.
        const double dt = std::clamp(freq(static_cast<double>(i) / rate_) / rate_, 0.0, 0.49);
        double v = 0.0;
        switch (shape) {
        case Shape::Sine:
            v = std::sin(kTwoPi * phase);
            break;
        case Shape::Saw:
            v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
            break;
        case Shape::Square:
            // A square jumps twice per cycle, up at phase 0 and down at 0.5, so the second
            // correction uses the phase shifted by half a cycle.
            v = (phase < 0.5 ? 1.0 : -1.0) + PolyBlep(phase, dt) - PolyBlep(std::fmod(phase + 0.5, 1.0), dt);
            break;
        case Shape::Triangle:
            // Its overtones fall off fast enough to need no correction.
            v = 4.0 * std::abs(phase - 0.5) - 1.0;
            break;
        }
        s[i] = static_cast<float>(v);
        phase += dt;
        phase -= std::floor(phase);
    }
    return s;
}

Signal Synth::Tone(Shape shape, double freq, double seconds) const {
    return Tone(shape, [freq](double) { return freq; }, seconds);
}

void Synth::ApplyGain(Signal& s, const Curve& gain) const {
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] = static_cast<float>(s[i] * gain(static_cast<double>(i) / rate_));
    }
}

void Synth::LowPass(Signal& s, const Curve& cutoff, double q) const {
    Biquad(s, rate_, FilterKind::Low, cutoff, q);
}

void Synth::HighPass(Signal& s, const Curve& cutoff, double q) const {
    Biquad(s, rate_, FilterKind::High, cutoff, q);
}

void Synth::BandPass(Signal& s, const Curve& centre, double q) const {
    Biquad(s, rate_, FilterKind::Band, centre, q);
}

void Synth::Echo(Signal& s, double delaySeconds, double feedback, double wet, bool circular) const {
    const std::size_t d = Samples(delaySeconds);
    const std::size_t n = s.size();
    // A circular delay must be shorter than the buffer, or the wrapped index below would go
    // negative. In these cases the signal is left as it is.
    if (d == 0 || n == 0 || (circular && d >= n)) {
        return;
    }
    const Signal dry = s;
    Signal line(n, 0.0f);  // the delayed, fed-back part only
    // A wrapping line needs enough passes for the feedback to die out across the seam.
    const std::size_t passes = circular ? 2 + static_cast<std::size_t>(std::ceil(
                                                  std::log(1e-4) / std::log(std::max(feedback, 1e-3)) * d / n))
                                        : 1;
    // For the wave music's lead, feedback 0.3 needs about 7.7 repeats to fall to 0.0001, and the
    // delay is about 0.012 of the loop. The estimate rounds up to 1, making 3 passes. Circular
    // feedback must stay below 1 for this to work.
    for (std::size_t k = 0; k < passes * n; ++k) {
        const std::size_t i = k % n;
        double delayed = 0.0;
        if (i >= d) {
            delayed = dry[i - d] + line[i - d];
        } else if (circular) {
            // Reads from the end of the buffer as the previous pass left it: with n = 10 and d =
            // 3, sample 1 takes sample 8.
            delayed = dry[n + i - d] + line[n + i - d];
        }
        line[i] = static_cast<float>(feedback * delayed);
    }
    for (std::size_t i = 0; i < n; ++i) {
        // Feedback is already applied to the first repeat, so its level is wet * feedback, the
        // next one wet * feedback squared.
        s[i] = static_cast<float>(dry[i] + wet * line[i]);
    }
}

void Synth::Mix(Signal& dst, const Signal& src, double at, double gain) const {
    const std::size_t start = Samples(at);
    // A source that runs past the end lengthens the destination, so callers that need a fixed
    // length must fit the source or trim afterwards.
    if (dst.size() < start + src.size()) {
        dst.resize(start + src.size(), 0.0f);
    }
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[start + i] += static_cast<float>(src[i] * gain);
    }
}

void Synth::MixWrapped(Signal& dst, const Signal& src, double at, double gain) const {
    if (dst.empty()) {
        return;
    }
    // With 1000 samples, a 30-sample source at 990 fills 990 to 999 and then 0 to 19. The empty
    // check above prevents a remainder by zero.
    const std::size_t start = Samples(at) % dst.size();
    for (std::size_t i = 0; i < src.size(); ++i) {
        dst[(start + i) % dst.size()] += static_cast<float>(src[i] * gain);
    }
}

void Synth::FadeOut(Signal& s, double seconds) const {
    const double end = static_cast<double>(s.size()) / rate_;
    // A fade longer than the signal starts below full level instead of failing.
    ApplyGain(s, [=](double t) { return std::clamp((end - t) / seconds, 0.0, 1.0); });
}

Signal Synth::MetalClick(double freq, double seconds) {
    Signal s = Noise(seconds);
    BandPass(s, Constant(freq), 5.0);
    ApplyGain(s, Decay(0.007));
    Signal ring = Tone(Shape::Sine, freq * 1.27, seconds);
    ApplyGain(ring, Decay(0.015));
    Mix(s, ring, 0.0, 0.3);
    return s;
}

void Synth::Saturate(Signal& s, double drive) {
    // Dividing by tanh(drive) maps full scale back to full scale. With a drive of 1.3, louder
    // input levels off at about 1.16.
    const double norm = std::tanh(drive);
    for (float& v : s) {
        v = static_cast<float>(std::tanh(drive * v) / norm);
    }
}

float Synth::Peak(const Signal& s) {
    float peak = 0.0f;
    for (const float v : s) {
        peak = std::max(peak, std::abs(v));
    }
    return peak;
}

void Synth::Normalize(Signal& s, double peak) {
    const float current = Peak(s);
    // Silent and empty signals are left alone, which avoids dividing by zero.
    if (current <= 0.0f) {
        return;
    }
    const double k = peak / current;
    for (float& v : s) {
        v = static_cast<float>(v * k);
    }
}

Curve Synth::Constant(double value) {
    return [value](double) { return value; };
}

Curve Synth::Decay(double tau) {
    return [tau](double t) { return std::exp(-t / tau); };
}

Curve Synth::Envelope(double attack, double hold, double release) {
    // Envelope(0.002, 0.06, 0.018) at 0.071 s is halfway through its release, so x is 0.5 and the
    // gain 0.25. A release of zero returns 0 before the division.
    return [=](double t) {
        if (t < attack) {
            return t / attack;
        }
        t -= attack;
        if (t < hold) {
            return 1.0;
        }
        t -= hold;
        if (t >= release) {
            return 0.0;
        }
        const double x = 1.0 - t / release;
        return x * x;  // falls fast, lands softly
    };
}

Curve Synth::Sweep(double from, double to, double seconds) {
    // Moves by equal ratios in equal times, as pitch is heard: from 120 to 55 Hz the halfway point
    // is about 81 Hz, not 87.5. Both ends must be above zero.
    return [=](double t) { return t >= seconds ? to : from * std::pow(to / from, t / seconds); };
}

}  // namespace soundgen
