/*
 * Builds short feedback sounds by layering tones and filtered noise. Each method makes its own
 * Synth with a fixed seed, so a sound comes out the same on every call and does not depend on what
 * was rendered earlier. The usual path is to create a layer, filter it, shape it with a gain curve
 * that starts at the layer's own time zero, and mix it into the result. Gains matter only relative
 * to each other here, since CueBook::Render rescales the finished signal.
 */
#include "tools/soundgen/InterfaceSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// A 10 ms downward chirp gives the click its body, and a far shorter burst of high noise gives it
// the sharp edge.
Signal InterfaceSounds::Click() {
    Synth synth(rate_, 25);
    Signal s = synth.Tone(Shape::Sine, Synth::Sweep(2200, 1500, 0.01), 0.045);
    synth.ApplyGain(s, Synth::Decay(0.007));
    Signal tick = synth.Noise(0.045);
    synth.HighPass(tick, Synth::Constant(3000.0));
    synth.ApplyGain(tick, Synth::Decay(0.0015));
    synth.Mix(s, tick, 0.0, 0.6);
    synth.FadeOut(s, 0.01);
    return s;
}

Signal InterfaceSounds::Coin() {
    Synth synth(rate_, 18);
    Signal s = synth.Silence(0.5);
    // Two rising notes, B5 then E6, like a coin landing in a till.
    Signal first = synth.Tone(Shape::Square, 987.8, 0.08);
    synth.ApplyGain(first, Synth::Envelope(0.002, 0.06, 0.018));
    Signal second = synth.Tone(Shape::Square, 1318.5, 0.42);
    synth.ApplyGain(second, [](double t) { return std::min(1.0, t / 0.002) * std::exp(-t / 0.12); });
    synth.Mix(s, first, 0.0, 0.7);
    // The second note starts at 0.075 s, 5 ms before the first one ends, so there is no gap
    // between them. The sparkle starts with it, one octave higher (2637 = 2 x 1318.5).
    synth.Mix(s, second, 0.075, 0.7);
    Signal sparkle = synth.Tone(Shape::Sine, 2637.0, 0.3);
    synth.ApplyGain(sparkle, Synth::Decay(0.07));
    synth.Mix(s, sparkle, 0.075, 0.25);
    synth.LowPass(s, Synth::Constant(6000.0));
    synth.FadeOut(s, 0.05);
    return s;
}

Signal InterfaceSounds::Fail() {
    Synth synth(rate_, 19);
    const double len = 0.42;
    // A soft "poof": a falling tone inside a puff of air.
    Signal s = synth.Tone(Shape::Triangle, Synth::Sweep(620, 180, 0.3), len);
    // Both sweeps fall by the same ratio in the same time, so the buzz stays exactly an octave
    // below the main tone all the way down.
    Signal buzz = synth.Tone(Shape::Square, Synth::Sweep(310, 90, 0.3), len);
    synth.LowPass(buzz, Synth::Constant(1200.0));
    synth.Mix(s, buzz, 0.0, 0.35);
    // Applied before the puff is mixed in, so that the noise keeps its own faster decay.
    synth.ApplyGain(s, Synth::Envelope(0.005, 0.12, 0.28));
    Signal puff = synth.Noise(len);
    synth.LowPass(puff, Synth::Sweep(3000, 500, 0.2));
    synth.ApplyGain(puff, [](double t) { return std::min(1.0, t / 0.01) * std::exp(-t / 0.08); });
    synth.Mix(s, puff, 0.0, 0.6);
    synth.FadeOut(s, 0.05);
    return s;
}

Signal InterfaceSounds::BuildThud() {
    Synth synth(rate_, 20);
    const double len = 0.5;
    Signal s = synth.Silence(len);
    // Two hammer blows on timber: a low thump, a knock, and a woody resonance.
    for (int blow = 0; blow < 2; ++blow) {
        // The second blow lands 0.16 s later at 0.6 of the strength. It draws fresh noise, so it
        // is not a plain copy of the first.
        const double gain = blow == 0 ? 1.0 : 0.6;
        Signal thump = synth.Tone(Shape::Sine, Synth::Sweep(120, 55, 0.06), 0.3);
        synth.ApplyGain(thump, Synth::Decay(0.07));
        Signal knock = synth.Noise(0.3);
        synth.BandPass(knock, Synth::Constant(420.0), 2.0);
        synth.ApplyGain(knock, Synth::Decay(0.03));
        Signal wood = synth.Noise(0.3);
        synth.BandPass(wood, Synth::Constant(880.0), 9.0);
        synth.ApplyGain(wood, Synth::Decay(0.04));
        synth.Mix(thump, knock, 0.0, 0.9);
        synth.Mix(thump, wood, 0.0, 1.6);
        synth.Mix(s, thump, blow * 0.16, gain);
    }
    // The layers add up to well over full scale; soft clipping rounds those peaks off and thickens
    // the thump.
    Synth::Saturate(s, 1.3);
    synth.FadeOut(s, 0.06);
    return s;
}

Signal InterfaceSounds::Reload() {
    Synth synth(rate_, 21);
    const double len = 0.34;
    Signal s = synth.Silence(len);
    synth.Mix(s, synth.MetalClick(2300, 0.08), 0.0, 1.0);
    // The magazine slides home between the two clicks.
    Signal slide = synth.Noise(0.1);
    synth.BandPass(slide, Synth::Sweep(1500, 3000, 0.1), 1.5);
    synth.ApplyGain(slide, Synth::Envelope(0.03, 0.03, 0.04));
    // The slide fills 0.05 to 0.15 s and is over 10 ms before the second click.
    synth.Mix(s, slide, 0.05, 0.25);
    synth.Mix(s, synth.MetalClick(3100, 0.1), 0.16, 1.1);
    synth.FadeOut(s, 0.04);
    return s;
}

Signal InterfaceSounds::SpellShimmer() {
    Synth synth(rate_, 37);
    const double len = 1.1;
    Signal s = synth.Silence(len);
    // A rising arpeggio of bell tones, E major, each slightly detuned against a twin for a chorus.
    const double notes[] = {659.3, 830.6, 987.8, 1318.5, 1661.2};
    for (int i = 0; i < 5; ++i) {
        for (const double detune : {0.996, 1.004}) {
            // Note i starts 0.07 * i late and is shorter by the same amount, so all the notes end
            // together at 1.1 s and none lengthens the mix.
            Signal tone = synth.Tone(Shape::Sine, notes[i] * detune, len - 0.07 * i);
            synth.ApplyGain(tone, [](double t) {
                return std::min(1.0, t / 0.01) * std::exp(-t / 0.35) * (0.8 + 0.2 * std::sin(kTwoPi * 9.0 * t));
            });
            synth.Mix(s, tone, 0.07 * i, 0.3);
        }
    }
    Signal air = synth.Noise(len);
    synth.BandPass(air, Synth::Sweep(1500, 7000, 0.7), 2.0);
    synth.ApplyGain(air, Synth::Envelope(0.25, 0.2, 0.6));
    synth.Mix(s, air, 0.0, 0.35);
    // The echo does not extend the signal, so repeats still sounding at 1.1 s are cut there; the
    // fade that follows hides the cut.
    synth.Echo(s, 0.09, 0.35, 0.4);
    synth.FadeOut(s, 0.15);
    return s;
}

Signal InterfaceSounds::Blip(double pitch) {
    Synth synth(rate_, static_cast<uint64_t>(pitch));
    Signal s = synth.Tone(Shape::Sine, pitch, 0.16);
    Signal over = synth.Tone(Shape::Triangle, pitch * 2.0, 0.16);
    synth.Mix(s, over, 0.0, 0.15);
    // Attack, hold and release add up to 0.16 s, the length of the tone, so the blip reaches zero
    // without a separate fade.
    synth.ApplyGain(s, Synth::Envelope(0.004, 0.03, 0.126));
    return s;
}

}  // namespace soundgen
