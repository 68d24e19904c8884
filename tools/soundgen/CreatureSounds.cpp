/*
 * Builds creature noises out of tones and filtered noise. Every public method creates its own
 * Synth from the sample rate and a number fixed by sound and variant, renders layers, shapes their
 * loudness and mixes them into one Signal. Cry and Snarl describe a voice as a VoicePlan and let
 * Voice render it, while Squelch, Hit and Spit stack their layers directly. Bubbles adds wetness
 * to several of them. Layers of one sound share its Synth, and the finishing fade, where there is
 * one, comes after the last mix.
 */
#include "tools/soundgen/CreatureSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Needs at least one vowel, since size() - 1 would wrap around on an empty list, and a length
// above about 0.18 s, so that the final envelope's last part stays positive.
Signal CreatureSounds::Voice(Synth& synth, const VoicePlan& plan) const {
    // Pitch jitter, drawn once per 20 ms, keeps the voice from sounding like a machine.
    std::vector<double> jitter;
    // The two extra entries cover the rounding down and the end point; the min in `pitch` holds
    // the last entry beyond that.
    for (int i = 0; i < static_cast<int>(plan.seconds / 0.02) + 2; ++i) {
        jitter.push_back(synth.Random(-0.04, 0.04));
    }
    const Curve pitch = [&](double t) {
        // Shifts the planned pitch by up to 4 percent: 100 Hz wanders between 96 and 104.
        return plan.pitch(t) * (1.0 + jitter[std::min(jitter.size() - 1, static_cast<std::size_t>(t / 0.02))]);
    };
    Signal source = synth.Tone(Shape::Saw, pitch, plan.seconds);
    Signal breath = synth.Noise(plan.seconds);
    synth.Mix(source, breath, 0.0, plan.breath);

    // Blends neighbouring vowels linearly. With oo, uh, aa, uh over 1.6 s, t = 0.8 gives pos 1.5,
    // so i = 1, k = 0.5 and f1 = 640 + 90 * 0.5 = 685. At the end i and j both name the last
    // vowel.
    const auto vowelAt = [&](double t) {
        const double pos = std::clamp(t / plan.seconds, 0.0, 1.0) * static_cast<double>(plan.vowels.size() - 1);
        const std::size_t i = std::min(static_cast<std::size_t>(pos), plan.vowels.size() - 1);
        const std::size_t j = std::min(i + 1, plan.vowels.size() - 1);
        const double k = pos - static_cast<double>(i);
        const Vowel& a = plan.vowels[i];
        const Vowel& b = plan.vowels[j];
        return Vowel{a.f1 + (b.f1 - a.f1) * k, a.f2 + (b.f2 - a.f2) * k, a.f3 + (b.f3 - a.f3) * k};
    };

    Signal out = synth.Silence(plan.seconds);
    const double gains[] = {1.0, 0.6, 0.3};
    for (int f = 0; f < 3; ++f) {
        // The filter works in place, so each formant starts from a new copy of the source. The
        // three bands run side by side and are summed, not chained.
        Signal band = source;
        synth.BandPass(band,
                       [&, f](double t) {
                           const Vowel v = vowelAt(t);
                           return plan.scale * (f == 0 ? v.f1 : f == 1 ? v.f2 : v.f3);
                       },
                       f == 0 ? 5.0 : 8.0);
        synth.Mix(out, band, 0.0, gains[f]);
    }
    synth.ApplyGain(out, [&](double t) {
        // The gain swings between 1 - growl and 1. The inner sine bends the phase, so the rate
        // drifts by up to 9.3 Hz (3 * 3.1) around growlRate: 27 Hz moves between 17.7 and 36.3,
        // which avoids an even tremolo.
        return 1.0 - plan.growl * 0.5 * (1.0 + std::sin(kTwoPi * plan.growlRate * t + 3.0 * std::sin(kTwoPi * 3.1 * t)));
    });
    Synth::Saturate(out, 2.5);
    // The three parts add up to plan.seconds. It follows the saturation, whose effect depends on
    // level, so the fades do not change the timbre.
    synth.ApplyGain(out, Synth::Envelope(0.08, plan.seconds * 0.55, plan.seconds * 0.45 - 0.08));
    return out;
}

// Scatters short chirps that rise to 1.8 times their starting pitch, such as 400 to 720 Hz.
// `seconds` must exceed 0.05, so that a 0.04 s bubble can start and still end inside the signal.
Signal CreatureSounds::Bubbles(Synth& synth, double seconds, int count) const {
    Signal s = synth.Silence(seconds);
    for (int i = 0; i < count; ++i) {
        const double f = synth.Random(250.0, 700.0);
        Signal b = synth.Tone(Shape::Sine, Synth::Sweep(f, f * 1.8, 0.03), 0.04);
        synth.ApplyGain(b, Synth::Decay(0.012));
        synth.Mix(s, b, synth.Random(0.0, seconds - 0.05), synth.Random(0.3, 1.0));
    }
    return s;
}

// The start numbers 14 to 17 follow those of Squelch, 10 to 13, so another squelch variant would
// share a number with the first cry.
Signal CreatureSounds::Cry(int variant) {
    Synth synth(rate_, 14 + static_cast<uint64_t>(variant));
    const Vowel uh{640, 1190, 2390}, aa{730, 1090, 2440}, oo{300, 870, 2240}, er{490, 1350, 1690}, ee{390, 2000, 2600};
    switch (variant) {
    case 0:  // a long hollow moan
        return Voice(synth, {Synth::Sweep(98, 78, 1.6), {oo, uh, aa, uh}, 1.6, 0.3, 9.0, 0.15, 0.85});
    case 1: {  // a low gravelly growl
        return Voice(synth, {[](double t) { return 72.0 + 6.0 * std::sin(kTwoPi * 1.5 * t); }, {er, uh, er}, 1.1,
                             0.75, 27.0, 0.25, 0.8});
    }
    case 2:  // a rising, strained howl
        // Climbs from 150 Hz to 240 at 0.6 s and is back at 150 by 1.2 s, where the min holds it
        // for the rest.
        return Voice(synth, {[](double t) { return 150.0 + 90.0 * std::sin(std::numbers::pi * std::min(1.0, t / 1.2)); },
                             {uh, aa, ee, aa}, 1.25, 0.2, 14.0, 0.2, 0.95});
    default: {  // two gurgling groans
        Signal s = Voice(synth, {Synth::Sweep(110, 85, 0.55), {uh, oo}, 0.55, 0.55, 19.0, 0.3, 0.8});
        // The second groan enters 0.05 s before the first ends and finishes at 0.5 + 0.8 = 1.3 s,
        // the length of the bubbles.
        synth.Mix(s, Voice(synth, {Synth::Sweep(95, 70, 0.8), {aa, uh, oo}, 0.8, 0.5, 22.0, 0.3, 0.8}), 0.5);
        synth.Mix(s, Bubbles(synth, 1.3, 10), 0.0, 0.25);
        synth.FadeOut(s, 0.08);
        return s;
    }
    }
}

Signal CreatureSounds::Snarl() {
    Synth synth(rate_, 24);
    const Vowel aa{730, 1090, 2440}, er{490, 1350, 1690};
    // Naming aa twice makes the mouth open during the first half and then stay open.
    Signal s = Voice(synth, {Synth::Sweep(110, 170, 0.3), {er, aa, aa}, 0.42, 0.6, 31.0, 0.45, 0.9});
    Signal swoosh = synth.Noise(0.42);
    synth.BandPass(swoosh, Synth::Sweep(600, 2400, 0.3), 1.2);
    synth.ApplyGain(swoosh, Synth::Envelope(0.15, 0.05, 0.22));
    synth.Mix(s, swoosh, 0.0, 0.5);
    return s;
}

Signal CreatureSounds::Squelch(int variant) {
    Synth synth(rate_, 10 + static_cast<uint64_t>(variant));
    const double len = 0.45 + 0.08 * variant;
    Signal s = synth.Silence(len);
    // Several wet slaps, each a noise band whose centre wobbles quickly.
    const int slaps = 2 + variant % 2;
    for (int i = 0; i < slaps; ++i) {
        // The first slap always starts at 0. The second falls at 0.05 to 0.11 s and the third at
        // 0.10 to 0.22 s, and each is shortened by its start so that it ends with the sound.
        const double at = i * synth.Random(0.05, 0.11);
        const double centre = synth.Random(350.0, 1200.0);
        const double wobble = synth.Random(14.0, 30.0);
        Signal slap = synth.Noise(len - at);
        synth.BandPass(slap, [=](double t) { return centre * (1.0 + 0.6 * std::sin(kTwoPi * wobble * t)); }, 3.0);
        // The 3 ms ramp avoids a click at the start.
        synth.ApplyGain(slap, [](double t) { return std::min(1.0, t / 0.003) * std::exp(-t / 0.07); });
        synth.Mix(s, slap, at, 1.0 / (1.0 + 0.4 * i));
    }
    // A low gloop under the slaps.
    const double gloop = 90.0 + 25.0 * variant;
    // Drops from 1.2 to 0.7 times `gloop` within 0.25 s and then holds: 90 Hz goes from 108 to 63,
    // with a 15 percent wobble on top.
    Signal low = synth.Tone(Shape::Sine, [=](double t) { return gloop * (1.2 - 0.5 * std::min(1.0, t / 0.25)) *
                                                                (1.0 + 0.15 * std::sin(kTwoPi * 11.0 * t)); },
                            len);
    synth.ApplyGain(low, Synth::Decay(0.12));
    synth.Mix(s, low, 0.0, 0.8);
    synth.Mix(s, Bubbles(synth, len, 3 + 2 * variant), 0.05, 0.35);
    if (variant == 3) {
        // The body hits the ground.
        Signal thud = synth.Tone(Shape::Sine, Synth::Sweep(120, 45, 0.1), 0.25);
        synth.ApplyGain(thud, Synth::Decay(0.06));
        // Here len is 0.69, so the thud lands at 0.41 s and ends at 0.66.
        synth.Mix(s, thud, len - 0.28, 1.0);
    }
    Synth::Saturate(s, 1.5);
    synth.FadeOut(s, 0.08);
    return s;
}

// Any variant other than 0 takes the claw branch. Both share the falling low tone, which is
// shorter and starts lower for the claws.
Signal CreatureSounds::Hit(int variant) {
    Synth synth(rate_, 22 + static_cast<uint64_t>(variant));
    const double len = 0.3;
    Signal s = synth.Tone(Shape::Sine, Synth::Sweep(variant == 0 ? 150 : 110, 48, 0.08), len);
    synth.ApplyGain(s, Synth::Decay(variant == 0 ? 0.055 : 0.035));
    Signal flesh = synth.Noise(len);
    if (variant == 0) {
        synth.LowPass(flesh, Synth::Constant(1400.0));
        synth.ApplyGain(flesh, Synth::Decay(0.03));
        synth.Mix(s, flesh, 0.0, 0.9);
        Signal slap = synth.Noise(0.03);
        synth.BandPass(slap, Synth::Constant(1300.0), 2.0);
        synth.ApplyGain(slap, Synth::Decay(0.008));
        synth.Mix(s, slap, 0.0, 0.7);
    } else {
        // Claws dragged across: a bright band that slides down, in three strokes.
        synth.BandPass(flesh, Synth::Sweep(3200, 700, 0.14), 2.5);
        synth.ApplyGain(flesh, [](double t) {
            // One stroke lasts about 45 ms. By the fourth, the decay has cut the level to about a
            // seventh, so roughly three are heard.
            const double strokes = 0.6 + 0.4 * std::sin(kTwoPi * 22.0 * t);
            return std::min(1.0, t / 0.01) * std::exp(-t / 0.07) * strokes;
        });
        synth.Mix(s, flesh, 0.0, 1.4);
    }
    Synth::Saturate(s, 1.5);
    synth.FadeOut(s, 0.06);
    return s;
}

Signal CreatureSounds::Spit() {
    Synth synth(rate_, 5);
    const double len = 0.38;
    // Lips pop, then the gob flies out with a wet rattle.
    Signal s = synth.Noise(len);
    synth.BandPass(s, Synth::Sweep(1800, 500, 0.12), 2.0);
    synth.ApplyGain(s, [](double t) { return std::min(1.0, t / 0.004) * std::exp(-t / 0.06); });
    Signal pop = synth.Tone(Shape::Sine, Synth::Sweep(500, 180, 0.06), len);
    synth.ApplyGain(pop, Synth::Decay(0.03));
    synth.Mix(s, pop, 0.0, 0.8);
    Signal rattle = synth.Noise(len);
    synth.BandPass(rattle, Synth::Constant(900.0), 4.0);
    // The sine opens and closes the noise fully 38 times a second, which makes the rattle.
    synth.ApplyGain(rattle, [](double t) { return 0.5 * (1.0 + std::sin(kTwoPi * 38.0 * t)) * std::exp(-t / 0.1); });
    synth.Mix(s, rattle, 0.04, 0.6);
    // Shortened by the same 0.05 s as its offset, so the bubbles end with the spit.
    synth.Mix(s, Bubbles(synth, len - 0.05, 4), 0.05, 0.3);
    synth.FadeOut(s, 0.06);
    return s;
}

}  // namespace soundgen
