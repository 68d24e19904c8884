/*
 * Builds each weapon sound from nothing: a method makes its own Synth from a fixed seed, generates
 * layers of noise and tone, shapes them with filters and gain curves, and mixes them into the one
 * signal it returns. Shot does this for the gun-like sounds with three common layers, and several
 * callers add echoes, clicks or another fade on top. The layers of a sound draw from the same
 * random state, so adding, removing or moving a noise layer changes the noise made after it.
 * Nothing is normalised here, so peaks may pass 1.
 */
#include "tools/soundgen/WeaponSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

// Draws its noise from the caller's Synth, so two calls with equal settings on the same Synth
// still give two different shots.
Signal WeaponSounds::Shot(Synth& synth, const Gunshot& g) const {
    Signal out = synth.Silence(g.length);

    Signal crack = synth.Noise(g.length);
    synth.HighPass(crack, Synth::Constant(g.crackLow));
    synth.LowPass(crack, Synth::Constant(g.crackHigh));
    synth.ApplyGain(crack, Synth::Decay(g.crackDecay));
    synth.Mix(out, crack, 0.0, 1.0);

    // The glide lasts twice the decay time, so the pitch lands on bodyTo when the body has faded
    // to exp(-2), about 0.14. For the pistol that is 260 to 110 Hz in 70 ms.
    Signal body = synth.Tone(Shape::Sine, Synth::Sweep(g.bodyFrom, g.bodyTo, g.bodyDecay * 2.0), g.length);
    synth.ApplyGain(body, Synth::Decay(g.bodyDecay));
    synth.Mix(out, body, 0.0, g.bodyGain);

    Signal tail = synth.Noise(g.length);
    synth.LowPass(tail, Synth::Constant(g.tailCutoff));
    // The 4 ms ramp starts the tail at zero, which leaves the attack to the crack and the body.
    synth.ApplyGain(tail, [&](double t) { return std::min(1.0, t / 0.004) * std::exp(-t / g.tailDecay); });
    synth.Mix(out, tail, 0.0, g.tailGain);

    // Rounds off the summed layers instead of cutting them: 1 stays 1, and however loud the sum,
    // the result stays below 1 / tanh(1.6), about 1.085.
    Synth::Saturate(out, 1.6);
    // Short shots fade over 30% of their length, so the fade cannot eat the attack: 0.18 s gives
    // 54 ms, while 0.35 s reaches the 80 ms cap.
    synth.FadeOut(out, std::min(0.08, g.length * 0.3));
    return out;
}

Signal WeaponSounds::Pistol() {
    Synth synth(rate_, 30);
    // The numbers fill Gunshot in field order, from crackDecay to length. All are doubles, so two
    // swapped values still compile and only the sound tells.
    return Shot(synth, {0.02, 900, 6500, 260, 110, 0.035, 0.7, 0.09, 1800, 0.35, 0.35});
}

Signal WeaponSounds::Magnum() {
    Synth synth(rate_, 31);
    Signal s = Shot(synth, {0.03, 500, 5000, 170, 60, 0.07, 1.0, 0.17, 1200, 0.5, 0.6});
    synth.Echo(s, 0.11, 0.25, 0.3);
    return s;
}

Signal WeaponSounds::Smg() {
    Synth synth(rate_, 28);
    Signal s = Shot(synth, {0.012, 1500, 8000, 340, 160, 0.02, 0.5, 0.04, 2500, 0.25, 0.18});
    synth.Mix(s, synth.MetalClick(3400, 0.04), 0.05, 0.25);
    synth.FadeOut(s, 0.03);
    return s;
}

Signal WeaponSounds::Rifle() {
    Synth synth(rate_, 29);
    Signal s = Shot(synth, {0.018, 1600, 9000, 200, 75, 0.045, 0.8, 0.2, 2200, 0.4, 0.6});
    synth.Echo(s, 0.09, 0.3, 0.25);
    return s;
}

Signal WeaponSounds::MachineGun() {
    Synth synth(rate_, 36);
    Signal s = Shot(synth, {0.02, 700, 6000, 150, 65, 0.05, 1.0, 0.1, 1500, 0.45, 0.32});
    synth.Mix(s, synth.MetalClick(2200, 0.05), 0.09, 0.35);
    synth.FadeOut(s, 0.04);
    return s;
}

Signal WeaponSounds::Sniper() {
    Synth synth(rate_, 34);
    Signal s = Shot(synth, {0.012, 2200, 10000, 140, 50, 0.06, 1.0, 0.35, 1600, 0.45, 0.95});
    // A long rolling echo off distant walls.
    synth.Echo(s, 0.17, 0.45, 0.45);
    // Shot has already faded its end, but the echo lays delayed copies over it, so the end must be
    // faded again.
    synth.FadeOut(s, 0.2);
    return s;
}

Signal WeaponSounds::Shotgun() {
    Synth synth(rate_, 33);
    Signal s = synth.Silence(0.7);
    // The shot is 0.5 s long and starts its own 80 ms fade at 0.42 s, just where the first pump
    // click comes in.
    synth.Mix(s, Shot(synth, {0.05, 300, 4000, 130, 45, 0.09, 1.0, 0.25, 1300, 0.7, 0.5}), 0.0);
    // The pump: back, then forward.
    synth.Mix(s, synth.MetalClick(1500, 0.06), 0.42, 0.55);
    synth.Mix(s, synth.MetalClick(1900, 0.06), 0.52, 0.6);
    synth.FadeOut(s, 0.05);
    return s;
}

Signal WeaponSounds::DoubleBarrel() {
    Synth synth(rate_, 32);
    Signal s = synth.Silence(0.7);
    const Gunshot barrel{0.06, 250, 3500, 110, 40, 0.1, 1.0, 0.3, 1000, 0.8, 0.6};
    synth.Mix(s, Shot(synth, barrel), 0.0, 0.8);
    // The second barrel goes off 45 ms later and ends at 0.645 s, inside the 0.7 s bed, so the mix
    // does not grow.
    synth.Mix(s, Shot(synth, barrel), 0.045, 0.8);
    synth.FadeOut(s, 0.1);
    return s;
}

Signal WeaponSounds::Flamer() {
    Synth synth(rate_, 35);
    const double len = 0.75;
    Signal s = synth.Noise(len);
    // The centre rises from 500 Hz to 2100 Hz at 0.3 s and is back at 500 Hz by 0.6 s. Without the
    // min() the sine would turn negative after that and pull the centre below zero before the
    // sound ends.
    synth.BandPass(s, [](double t) { return 500.0 + 1600.0 * std::sin(std::numbers::pi * std::min(1.0, t / 0.6)); },
                   0.8);
    // Flutter of the flame front.
    synth.ApplyGain(s, [](double t) { return 0.7 + 0.3 * std::sin(kTwoPi * 23.0 * t) * std::sin(kTwoPi * 7.0 * t); });
    Signal rumble = synth.Noise(len);
    synth.LowPass(rumble, Synth::Constant(180.0));
    synth.Mix(s, rumble, 0.0, 2.0);
    Signal crackle = synth.Silence(len);
    for (int i = 0; i < 40; ++i) {
        Signal pop = synth.Noise(0.004);
        synth.Mix(crackle, pop, synth.Random(0.02, len - 0.1), synth.Random(0.2, 0.6));
    }
    synth.HighPass(crackle, Synth::Constant(2500.0));
    synth.Mix(s, crackle, 0.0, 1.0);
    // The three times add up to len (0.04 + 0.35 + 0.36 = 0.75), so the sound ends on zero without
    // a FadeOut. Change them together with len.
    synth.ApplyGain(s, Synth::Envelope(0.04, 0.35, 0.36));
    return s;
}

Signal WeaponSounds::Laser() {
    Synth synth(rate_, 38);
    const double len = 0.5;
    Signal s = synth.Tone(Shape::Saw, Synth::Sweep(2600, 280, 0.32), len);
    // Half the saw's frequency at both ends and the same glide time keep this layer exactly one
    // octave below it throughout.
    Signal sub = synth.Tone(Shape::Square, Synth::Sweep(1300, 140, 0.32), len);
    synth.Mix(s, sub, 0.0, 0.5);
    synth.LowPass(s, [](double t) { return 6000.0 * std::exp(-t / 0.2) + 800.0; }, 2.0);
    // A fast wobble makes it buzz like a beam rather than a whistle.
    synth.ApplyGain(s, [](double t) { return (0.75 + 0.25 * std::sin(kTwoPi * 60.0 * t)) * std::exp(-t / 0.16); });
    synth.Echo(s, 0.07, 0.3, 0.4);
    synth.FadeOut(s, 0.08);
    return s;
}

Signal WeaponSounds::Shock() {
    Synth synth(rate_, 40);
    const double len = 0.55;
    // The arc hops between pitches every few milliseconds.
    std::vector<double> hops;
    // At 8 ms a hop, 80 pitches cover 0.64 s, more than len, so the tone never repeats its
    // pattern.
    for (int i = 0; i < 80; ++i) {
        hops.push_back(synth.Random(70.0, 320.0));
    }
    Signal s = synth.Tone(Shape::Square, [&](double t) { return hops[static_cast<std::size_t>(t / 0.008) % hops.size()]; },
                          len);
    Signal sizzle = synth.Noise(len);
    synth.HighPass(sizzle, Synth::Constant(3500.0));
    // Reads the same list in 11 ms steps, so the jumps in loudness drift against the jumps in
    // pitch.
    synth.ApplyGain(sizzle, [&](double t) { return hops[static_cast<std::size_t>(t / 0.011) % hops.size()] > 200 ? 1.0 : 0.3; });
    synth.Mix(s, sizzle, 0.0, 0.8);
    synth.LowPass(s, Synth::Constant(5000.0));
    synth.ApplyGain(s, Synth::Envelope(0.005, 0.2, 0.34));
    return s;
}

Signal WeaponSounds::Plasma() {
    Synth synth(rate_, 42);
    const double len = 0.45;
    Signal s = synth.Silence(len);
    // Three bolts a hair apart: one per projectile of the fan.
    for (int k = 0; k < 3; ++k) {
        const double base = 700.0 + 120.0 * k;
        // The wobble runs at 1.5 times the falling pitch and swings it by up to half either way,
        // fast enough to add overtones rather than a vibrato.
        const Curve carrier = [=](double t) {
            const double f = base * std::exp(-t / 0.12) + 160.0;
            return f * (1.0 + 0.5 * std::sin(kTwoPi * f * 1.5 * t));
        };
        // Later bolts are shortened by more than they are delayed, so all end within len: the
        // third runs from 0.05 s to 0.44 s.
        Signal bolt = synth.Tone(Shape::Sine, carrier, len - 0.03 * k);
        synth.ApplyGain(bolt, [](double t) { return std::min(1.0, t / 0.003) * std::exp(-t / 0.1); });
        synth.Mix(s, bolt, 0.025 * k, 0.5);
    }
    Signal hiss = synth.Noise(len);
    synth.BandPass(hiss, Synth::Constant(4000.0), 1.5);
    synth.ApplyGain(hiss, Synth::Decay(0.05));
    synth.Mix(s, hiss, 0.0, 0.4);
    synth.FadeOut(s, 0.06);
    return s;
}

Signal WeaponSounds::Cannon() {
    Synth synth(rate_, 39);
    const double len = 1.0;
    Signal s = Shot(synth, {0.04, 200, 2500, 95, 32, 0.2, 1.4, 0.3, 700, 1.0, len});
    Signal hiss = synth.Noise(len);
    synth.BandPass(hiss, [](double t) { return 3000.0 - 1800.0 * std::min(1.0, t / 0.8); }, 1.2);
    synth.ApplyGain(hiss, [](double t) { return std::min(1.0, t / 0.05) * std::exp(-t / 0.3); });
    synth.Mix(s, hiss, 0.0, 0.35);
    synth.FadeOut(s, 0.2);
    return s;
}

Signal WeaponSounds::GrenadeLauncher() {
    Synth synth(rate_, 41);
    const double len = 0.5;
    // A hollow "thoomp" from the tube rather than a crack.
    Signal s = synth.Tone(Shape::Sine, Synth::Sweep(190, 55, 0.12), len);
    synth.ApplyGain(s, Synth::Decay(0.07));
    Signal puff = synth.Noise(len);
    synth.LowPass(puff, Synth::Constant(700.0));
    synth.ApplyGain(puff, Synth::Decay(0.05));
    synth.Mix(s, puff, 0.0, 0.9);
    Signal tube = synth.Noise(len);
    synth.BandPass(tube, Synth::Constant(420.0), 8.0);
    synth.ApplyGain(tube, Synth::Decay(0.08));
    synth.Mix(s, tube, 0.0, 1.5);
    synth.Mix(s, synth.MetalClick(2600, 0.08), 0.2, 0.3);
    Synth::Saturate(s, 1.4);
    synth.FadeOut(s, 0.06);
    return s;
}

Signal WeaponSounds::Explosion() {
    Synth synth(rate_, 9);
    const double len = 1.4;
    Signal boom = synth.Tone(Shape::Sine, Synth::Sweep(75, 28, 0.6), len);
    synth.ApplyGain(boom, [](double t) { return std::min(1.0, t / 0.005) * std::exp(-t / 0.35); });
    Signal roar = synth.Noise(len);
    synth.LowPass(roar, [](double t) { return 250.0 + 4000.0 * std::exp(-t / 0.12); }, 0.9);
    synth.ApplyGain(roar, [](double t) { return std::min(1.0, t / 0.003) * std::exp(-t / 0.4); });
    synth.Mix(boom, roar, 0.0, 1.2);
    Signal debris = synth.Silence(len);
    for (int i = 0; i < 60; ++i) {
        // Squaring the draw crowds the debris towards the blast: half of the pieces fall before
        // 0.3 s, the last before 1.05 s.
        const double at = 0.05 + std::pow(synth.Random(), 2.0) * 1.0;
        synth.Mix(debris, synth.Noise(0.003), at, synth.Random(0.1, 0.5) * std::exp(-at / 0.5));
    }
    synth.BandPass(debris, Synth::Constant(2000.0), 0.7);
    synth.Mix(boom, debris, 0.0, 1.0);
    Synth::Saturate(boom, 2.0);
    synth.FadeOut(boom, 0.3);
    return boom;
}

}  // namespace soundgen
