/*
 * Renders four pieces of music from note tables, with small instruments built on one shared Synth.
 * Each piece first reseeds that Synth, then renders note after note and adds it to a buffer at a
 * time worked out from beats. The two loops place notes with wrapping, so tails past the end land
 * at the start, while the two tunes use plain mixing and are trimmed at the end. Noise and pad
 * phases draw from the shared random sequence, so adding or reordering such calls changes the
 * exact samples of what follows in that piece.
 */
#include "tools/soundgen/MusicComposer.h"

#include <cmath>
#include <numbers>

namespace soundgen {

namespace {

// One bar of harmony. The arpeggio patterns index the chord with 0 to 2, so it needs at least
// three tones.
struct Bar {
    int root;                ///< bass note, MIDI
    std::vector<int> chord;  ///< three chord tones in the middle register, MIDI
};

/// Vibrato that fades in after `delay` seconds.
Curve Vibrato(double freq, double depth, double rate, double delay) {
    // The curve captures by value because it outlives this call. With the delay of 0.25 s that
    // Lead uses, the wobble starts there and reaches full depth at 0.55 s, so short notes stay
    // steady.
    return [=](double t) {
        const double amount = t < delay ? 0.0 : std::min(1.0, (t - delay) / 0.3);
        return freq * (1.0 + depth * amount * std::sin(kTwoPi * rate * t));
    };
}

}  // namespace

// This seed holds only until a piece is rendered, since each piece replaces the Synth with one of
// its own seed.
MusicComposer::MusicComposer(int sampleRate) : synth_(sampleRate, 0x6D75736963ull) {}

// Equal temperament around note 69 = 440 Hz: each 12 steps double the frequency, so 57 gives 220
// Hz and 81 gives 880 Hz.
double MusicComposer::Hz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// Converts beats to seconds for both the length and the position of a note. In the wave music a
// beat is 0.4286 s, so a note at beat 1.5 of a phrase that starts after four bars (16 beats) lands
// at 17.5 beats, or 7.5 s. The instrument may return more than the nominal length; the surplus
// overlaps the next notes, or wraps round at the end of the loop.
template <typename Instrument>
void MusicComposer::PlayPhrase(Signal& loop, const std::vector<Note>& notes, double beat, double offset, double gain,
                               Instrument instrument) {
    for (const Note& n : notes) {
        synth_.MixWrapped(loop, instrument(Hz(n.midi), n.beats * beat), offset + n.beat * beat, gain);
    }
}

// ---- instruments ------------------------------------------------------------------------------------------

Signal MusicComposer::Kick(double punch) {
    // The fast drop in pitch is what makes a sine sound like a drum. A lower `punch` starts the
    // drop lower: 0.7 gives 105 Hz instead of 150.
    Signal body = synth_.Tone(Shape::Sine, Synth::Sweep(150.0 * punch, 45.0, 0.12), 0.35);
    synth_.ApplyGain(body, Synth::Decay(0.09));
    Signal click = synth_.Noise(0.01);
    synth_.LowPass(click, [](double) { return 3000.0; });
    synth_.Mix(body, click, 0.0, 0.3);
    return body;
}

Signal MusicComposer::Snare(double tone) {
    Signal noise = synth_.Noise(0.25);
    synth_.BandPass(noise, [](double) { return 2500.0; }, 0.7);
    synth_.ApplyGain(noise, Synth::Decay(0.06));
    Signal body = synth_.Tone(Shape::Triangle, Synth::Sweep(240.0, 160.0, 0.05), 0.25);
    synth_.ApplyGain(body, Synth::Decay(0.04));
    // `tone` sets how much of the pitched drum body is heard under the noise.
    synth_.Mix(noise, body, 0.0, tone);
    return noise;
}

Signal MusicComposer::Hat(double seconds) {
    Signal s = synth_.Noise(seconds + 0.05);
    synth_.HighPass(s, [](double) { return 7000.0; });
    // The level is down to about 5% after `seconds` (three time constants); the extra 0.05 s lets
    // the rest die away instead of being cut.
    synth_.ApplyGain(s, Synth::Decay(seconds / 3.0));
    return s;
}

Signal MusicComposer::SawBass(double freq, double seconds) {
    Signal a = synth_.Tone(Shape::Saw, freq, seconds + 0.05);
    // A square wave one octave down adds weight below the saw.
    Signal b = synth_.Tone(Shape::Square, freq * 0.5, seconds + 0.05);
    synth_.Mix(a, b, 0.0, 0.5);
    // The cutoff falls from 1150 Hz towards 250 Hz, so every note opens bright and darkens
    // quickly, which keeps fast repeated notes distinct.
    synth_.LowPass(a, [](double t) { return 250.0 + 900.0 * std::exp(-t / 0.06); }, 1.2);
    synth_.ApplyGain(a, Synth::Envelope(0.004, seconds * 0.6, seconds * 0.4 + 0.05));
    return a;
}

Signal MusicComposer::SoftBass(double freq, double seconds) {
    Signal a = synth_.Tone(Shape::Sine, freq, seconds + 0.3);
    Signal b = synth_.Tone(Shape::Triangle, freq * 2.0, seconds + 0.3);
    synth_.Mix(a, b, 0.0, 0.15);
    // Hold and release scale with the note, and the fixed 0.3 s added to the release lets a bass
    // note blend into the next one.
    synth_.ApplyGain(a, Synth::Envelope(0.02, seconds * 0.7, seconds * 0.3 + 0.3));
    return a;
}

Signal MusicComposer::Arp(double freq, double seconds) {
    Signal s = synth_.Tone(Shape::Square, freq, seconds + 0.1);
    synth_.LowPass(s, [](double t) { return 800.0 + 2600.0 * std::exp(-t / 0.05); }, 0.9);
    // With no hold the level starts to fall right after the 3 ms attack, giving short separate
    // pulses.
    synth_.ApplyGain(s, Synth::Envelope(0.003, 0.0, seconds + 0.1));
    return s;
}

Signal MusicComposer::Pluck(double freq, double seconds) {
    Signal s = synth_.Tone(Shape::Triangle, freq, seconds + 0.6);
    Signal octave = synth_.Tone(Shape::Sine, freq * 2.0, seconds + 0.6);
    synth_.Mix(s, octave, 0.0, 0.25);
    synth_.LowPass(s, [](double t) { return 600.0 + 2500.0 * std::exp(-t / 0.08); });
    synth_.ApplyGain(s, [](double t) { return std::min(1.0, t / 0.004) * std::exp(-t / 0.35); });
    // The exponential decay above never quite reaches zero, so this second gain closes the last
    // 0.15 s. An attack of zero is fine, as Envelope then skips its attack branch and does not
    // divide by it.
    synth_.ApplyGain(s, Synth::Envelope(0.0, seconds + 0.45, 0.15));
    return s;
}

Signal MusicComposer::Lead(double freq, double seconds) {
    const Curve pitch = Vibrato(freq, 0.006, 5.5, 0.25);
    Signal a = synth_.Tone(Shape::Saw, pitch, seconds + 0.15);
    // The second voice follows the same vibrato 0.4% sharp, so the two drift against each other
    // and sound fuller than one.
    Signal b = synth_.Tone(Shape::Square, [&](double t) { return pitch(t) * 1.004; }, seconds + 0.15);
    synth_.Mix(a, b, 0.0, 0.6);
    synth_.LowPass(a, [](double t) { return 1400.0 + 1400.0 * std::exp(-t / 0.15); }, 1.0);
    // The hold is the note length less 0.02 s, so notes must be longer than that. The shortest one
    // in the score, half a beat at 140 BPM, lasts 0.214 s.
    synth_.ApplyGain(a, Synth::Envelope(0.015, seconds - 0.02, 0.15));
    return a;
}

Signal MusicComposer::Bell(double freq, double seconds) {
    Signal s = synth_.Tone(Shape::Sine, freq, seconds + 1.0);
    // Inharmonic upper partials give the struck-metal colour.
    const double partials[][2] = {{2.76, 0.25}, {5.40, 0.1}, {2.0, 0.3}};
    for (const auto& p : partials) {
        Signal over = synth_.Tone(Shape::Sine, freq * p[0], seconds + 1.0);
        // Higher partials die sooner: the time constant is about 0.15 s for the 5.40 partial and
        // 0.225 s for the 2.0 one. The attack thus sounds metallic and the tail is nearly pure.
        synth_.ApplyGain(over, Synth::Decay(0.25 / p[0] + 0.1));
        synth_.Mix(s, over, 0.0, p[1]);
    }
    synth_.ApplyGain(s, [](double t) { return std::min(1.0, t / 0.003) * std::exp(-t / 0.7); });
    synth_.ApplyGain(s, Synth::Envelope(0.0, seconds + 0.7, 0.3));
    return s;
}

Signal MusicComposer::Pad(const std::vector<int>& chord, double seconds, double brightness) {
    Signal s = synth_.Silence(seconds + 0.6);
    for (const int note : chord) {
        for (const double detune : {0.997, 1.003}) {
            const double f = Hz(note) * detune;
            // Each voice starts at a random phase; starting together, the saws would jump in step
            // and make a hard, buzzing onset.
            Signal voice = synth_.Tone(Shape::Saw, [f](double) { return f; }, seconds + 0.6, synth_.Random());
            // Dividing by the chord size keeps the level about the same for three or four notes.
            // An empty chord gives silence, as the loop body does not run.
            synth_.Mix(s, voice, 0.0, 1.0 / static_cast<double>(chord.size()));
        }
    }
    synth_.LowPass(s, [brightness](double) { return brightness; }, 0.8);
    synth_.ApplyGain(s, Synth::Envelope(std::min(0.4, seconds * 0.3), seconds * 0.7, 0.6 + seconds * 0.3));
    return s;
}

Signal MusicComposer::Brass(double freq, double seconds, double sag) {
    // A small scoop into the note, then a vibrato; `sag` bends the note down over its length (in semitones).
    const Curve pitch = [=](double t) {
        const double scoop = 1.0 - 0.03 * std::exp(-t / 0.03);
        // With a sag of 0.3 the pitch ends 0.3 semitones low, a factor of about 0.983, and stays
        // there through the release.
        const double bend = std::pow(2.0, -sag * std::min(1.0, t / seconds) / 12.0);
        return freq * scoop * bend * (1.0 + 0.008 * std::min(1.0, t / 0.4) * std::sin(kTwoPi * 5.0 * t));
    };
    Signal a = synth_.Tone(Shape::Saw, pitch, seconds + 0.2);
    Signal b = synth_.Tone(Shape::Saw, [&](double t) { return pitch(t) * 1.005; }, seconds + 0.2);
    synth_.Mix(a, b, 0.0, 0.7);
    const Curve env = Synth::Envelope(0.03, seconds - 0.03, 0.2);
    // The brighter the louder, as a real horn does.
    synth_.LowPass(a, [&](double t) { return 500.0 + 2500.0 * env(t); }, 0.9);
    synth_.ApplyGain(a, env);
    return a;
}

Signal MusicComposer::Crash(double seconds) {
    Signal s = synth_.Noise(seconds);
    synth_.HighPass(s, [](double) { return 4000.0; });
    synth_.ApplyGain(s, [](double t) { return std::exp(-t / 0.5); });
    // Brings the noise to zero exactly at its end, where the exponential decay alone would leave a
    // step.
    synth_.ApplyGain(s, Synth::Envelope(0.002, 0.0, seconds - 0.002));
    return s;
}

Signal MusicComposer::Timpani(double freq, double seconds) {
    // The pitch settles from 10% sharp within 50 ms, like a struck drum skin.
    Signal s = synth_.Tone(Shape::Sine, Synth::Sweep(freq * 1.1, freq, 0.05), seconds);
    Signal noise = synth_.Noise(seconds);
    synth_.LowPass(noise, [](double) { return 400.0; });
    synth_.Mix(s, noise, 0.0, 0.4);
    synth_.ApplyGain(s, Synth::Decay(seconds / 3.0));
    synth_.ApplyGain(s, Synth::Envelope(0.002, 0.0, seconds - 0.002));
    return s;
}

// ---- pieces -----------------------------------------------------------------------------------------------

Signal MusicComposer::WaveMusic() {
    synth_ = Synth(synth_.rate(), 100);  // each piece sounds the same whatever was rendered before
    const double beat = 60.0 / 140.0;
    const double barLen = 4 * beat;
    // Chord tones are arranged to lie close together, so moving from one chord to the next shifts
    // each voice only a little.
    const Bar dm{38, {62, 65, 69}}, bb{34, {58, 62, 65}}, gm{31, {55, 58, 62}}, a{33, {57, 61, 64}},
        eb{39, {58, 63, 67}}, c{36, {55, 60, 64}};
    const std::vector<Bar> bars = {dm, bb, gm, a, dm, bb, gm, a, dm, eb, dm, a, bb, c, a, a};
    // 16 bars of 4 beats at 140 BPM make about 27.4 s. The length is fixed here, and MixWrapped
    // never changes it.
    Signal loop = synth_.Silence(bars.size() * barLen);

    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const double t0 = static_cast<double>(i) * barLen;
        const bool second = i >= 8;
        const bool fill = i == 7 || i == 15;

        // Bass: driving eighths with octave jumps; the last bar climbs back to the tonic.
        const int steps[] = {0, 0, 12, 0, 0, 0, 12, 0};
        // Over the last root, 33, this plays 33, 34, 36 and 37, two eighths each. That ends one
        // semitone below the 38 of the first bar, so the bass leads across the seam.
        const int climb[] = {0, 0, 1, 1, 3, 3, 4, 4};
        for (int e = 0; e < 8; ++e) {
            const int note = bar.root + (i == 15 ? climb[e] : steps[e]);
            synth_.MixWrapped(loop, SawBass(Hz(note), beat * 0.45), t0 + e * beat / 2, 0.42);
        }

        // Drums.
        const std::vector<double> kicks = second ? std::vector<double>{0, 1, 2, 2.5, 3} : std::vector<double>{0, 1.5, 2, 2.5};
        for (const double k : kicks) {
            synth_.MixWrapped(loop, Kick(1.0), t0 + k * beat, 0.85);
        }
        for (const double s : {1.0, 3.0}) {
            synth_.MixWrapped(loop, Snare(0.5), t0 + s * beat, 0.45);
        }
        if (fill) {
            // Four snare hits on the sixteenths of the last beat, rising from 0.2 to 0.41,
            // announce the next section.
            for (int f = 0; f < 4; ++f) {
                synth_.MixWrapped(loop, Snare(0.4), t0 + (3.0 + f * 0.25) * beat, 0.2 + 0.07 * f);
            }
        }
        const int hatsPerBeat = second ? 4 : 2;
        for (int h = 0; h < 4 * hatsPerBeat; ++h) {
            // The accent falls on the half beat at both densities: every second hit with two per
            // beat, and the third of each four with four per beat.
            const bool accent = h % hatsPerBeat == hatsPerBeat / 2;
            synth_.MixWrapped(loop, Hat(accent ? 0.09 : 0.04), t0 + h * beat / hatsPerBeat, accent ? 0.16 : 0.09);
        }

        // Pulsing arpeggio and a dark pad under everything.
        const int pattern[] = {0, 1, 2, 1};
        for (int s = 0; s < 16; ++s) {
            // In the second section the last two beats of each bar jump up an octave.
            const int note = bar.chord[static_cast<std::size_t>(pattern[s % 4])] + (s >= 8 && second ? 12 : 0);
            synth_.MixWrapped(loop, Arp(Hz(note), beat / 4 * 0.8), t0 + s * beat / 4, 0.07);
        }
        synth_.MixWrapped(loop, Pad(bar.chord, barLen, 900.0), t0, 0.12);
    }

    // The lead enters in the second half of each eight-bar section.
    const std::vector<Note> answer = {{0, 69, 1.5}, {1.5, 67, 0.5}, {2, 65, 1}, {3, 64, 1},
                                      {4, 65, 1.5}, {5.5, 67, 0.5}, {6, 70, 2},
                                      {8, 67, 1.5}, {9.5, 65, 0.5}, {10, 62, 2},
                                      {12, 61, 1},  {13, 64, 1},    {14, 69, 2}};
    const std::vector<Note> climax = {{0, 70, 1.5}, {1.5, 69, 0.5}, {2, 67, 2},  {4, 72, 1.5}, {5.5, 70, 0.5},
                                      {6, 67, 2},   {8, 69, 3},     {11, 67, 0.5}, {11.5, 65, 0.5},
                                      {12, 64, 2},  {14, 61, 2}};
    // The lead gets its own buffer so that the echo touches only the lead. It has the same length
    // as the loop, because plain Mix would otherwise make the loop longer and break the seam.
    Signal lead = synth_.Silence(bars.size() * barLen);
    const auto leadVoice = [this](double f, double s) { return Lead(f, s); };
    PlayPhrase(lead, answer, beat, 4 * barLen, 1.0, leadVoice);
    PlayPhrase(lead, climax, beat, 12 * barLen, 1.0, leadVoice);
    // The delay is three quarters of a beat, so repeats fall between the beats. The circular mode
    // carries repeats from the last bars into the first.
    synth_.Echo(lead, beat * 0.75, 0.3, 0.35, true);
    synth_.Mix(loop, lead, 0.0, 0.2);
    return loop;
}

Signal MusicComposer::MenuMusic() {
    synth_ = Synth(synth_.rate(), 101);  // each piece sounds the same whatever was rendered before
    const double beat = 60.0 / 84.0;
    const double barLen = 4 * beat;
    const Bar am{45, {57, 60, 64}}, f{41, {57, 60, 65}}, c{48, {55, 60, 64}}, g{43, {55, 59, 62}},
        dm{50, {57, 62, 65}}, e{40, {56, 59, 64}};
    const std::vector<Bar> bars = {am, f, c, g, am, f, c, g, dm, am, f, e};
    Signal loop = synth_.Silence(bars.size() * barLen);
    Signal plucks = synth_.Silence(bars.size() * barLen);

    for (std::size_t i = 0; i < bars.size(); ++i) {
        const Bar& bar = bars[i];
        const double t0 = static_cast<double>(i) * barLen;
        synth_.MixWrapped(loop, SoftBass(Hz(bar.root), beat * 1.9), t0, 0.4);
        // The fifth above the root, seven semitones up, answers on the third beat.
        synth_.MixWrapped(loop, SoftBass(Hz(bar.root + 7), beat * 1.9), t0 + 2 * beat, 0.3);
        synth_.MixWrapped(loop, Pad(bar.chord, barLen, 1000.0), t0, 0.13);

        const int order[] = {0, 1, 2, 3, 2, 1, 3, 1};
        for (int s = 0; s < 8; ++s) {
            const int idx = order[s];
            // Index 3 stands for the lowest chord tone an octave up. For A minor the bar runs 57,
            // 60, 64, 69, 64, 60, 69, 60.
            const int note = idx == 3 ? bar.chord[0] + 12 : bar.chord[static_cast<std::size_t>(idx)];
            synth_.MixWrapped(plucks, Pluck(Hz(note), beat * 0.45), t0 + s * beat / 2, s % 2 == 0 ? 1.0 : 0.75);
        }
        // A brushed tick on the off-beats, barely there.
        if (i >= 4) {
            for (int h = 0; h < 4; ++h) {
                synth_.MixWrapped(loop, Hat(0.06), t0 + (h + 0.5) * beat, 0.05);
            }
            synth_.MixWrapped(loop, Kick(0.7), t0, 0.35);
            synth_.MixWrapped(loop, Kick(0.7), t0 + 2 * beat, 0.25);
        }
    }
    // Plucks and bells are kept apart from the loop until they are echoed, since each has its own
    // delay and the bass, pads and drums stay dry.
    synth_.Echo(plucks, beat * 0.75, 0.35, 0.4, true);
    synth_.Mix(loop, plucks, 0.0, 0.28);

    const std::vector<Note> theme = {{0, 76, 2},  {2, 72, 1},  {3, 74, 1},  {4, 72, 3},  {7, 69, 1},
                                     {8, 67, 2},  {10, 72, 2}, {12, 71, 3}, {15, 67, 1}};
    const std::vector<Note> close = {{0, 69, 2}, {2, 65, 2}, {4, 64, 2}, {6, 60, 2},
                                     {8, 65, 2}, {10, 69, 2}, {12, 68, 4}};
    Signal bells = synth_.Silence(bars.size() * barLen);
    const auto bell = [this](double f, double s) { return Bell(f, s); };
    PlayPhrase(bells, theme, beat, 4 * barLen, 1.0, bell);
    // The last bell note lasts until the very end of the loop, so its extra second of ringing
    // wraps into the first bar.
    PlayPhrase(bells, close, beat, 8 * barLen, 1.0, bell);
    synth_.Echo(bells, beat, 0.3, 0.3, true);
    synth_.Mix(loop, bells, 0.0, 0.24);
    return loop;
}

Signal MusicComposer::WinTune() {
    synth_ = Synth(synth_.rate(), 126);  // each piece sounds the same whatever was rendered before
    Signal s = synth_.Silence(3.0);
    const double t = 0.14;
    const std::vector<std::pair<double, int>> line = {{0, 67}, {t, 67}, {2 * t, 67}, {3 * t, 72},
                                                       {5 * t, 67}, {6 * t, 72}, {7 * t, 76}};
    for (const auto& [at, midi] : line) {
        // The first three notes are clipped short at 0.112 s as a pickup; the later ones last
        // twice as long.
        synth_.Mix(s, Brass(Hz(midi), at < 3 * t ? t * 0.8 : t * 1.6), at, 0.5);
    }
    const double hit = 8 * t;
    // The final chord at 1.12 s stacks four brass voices, each at a lower gain than the single
    // melody notes.
    for (const int midi : {72, 76, 79, 84}) {
        synth_.Mix(s, Brass(Hz(midi), 1.4, 0.0), hit, 0.3);
    }
    synth_.Mix(s, Timpani(Hz(36), 1.2), hit, 0.6);
    synth_.Mix(s, Timpani(Hz(43), 0.5), 3 * t, 0.4);
    synth_.Mix(s, Crash(1.6), hit, 0.25);
    // Trimming to 2.82 s has to come before the fade. The fade has no lower limit, so any samples
    // past that point would get a negative gain and come back inverted.
    s.resize(synth_.Samples(hit + 1.7));
    synth_.ApplyGain(s, [end = hit + 1.7](double x) { return std::min(1.0, (end - x) / 0.25); });
    return s;
}

Signal MusicComposer::DefeatTune() {
    synth_ = Synth(synth_.rate(), 127);  // each piece sounds the same whatever was rendered before
    Signal s = synth_.Silence(4.0);
    const double step = 0.55;
    const int notes[] = {62, 61, 60};
    for (int i = 0; i < 3; ++i) {
        // Three notes fall by semitones, 0.55 s apart, each sagging by 0.3 semitones. Their
        // release runs a little into the next note.
        synth_.Mix(s, Brass(Hz(notes[i]), step * 0.85, 0.3), i * step, 0.55);
    }
    // The last note sinks and wobbles, the classic sad trombone.
    const double last = 3 * step;
    const Curve wobble = [f = Hz(59)](double t) {
        // The pitch sinks 0.8 semitones over 1.6 s, from about 247 to 236 Hz, while swinging 2%
        // either way six times a second.
        return f * std::pow(2.0, -0.8 * std::min(1.0, t / 1.6) / 12.0) * (1.0 + 0.02 * std::sin(kTwoPi * 6.0 * t));
    };
    Signal tail = synth_.Tone(Shape::Saw, wobble, 1.8);
    synth_.LowPass(tail, [](double t) { return 1800.0 * std::exp(-t / 1.0) + 300.0; }, 0.9);
    synth_.ApplyGain(tail, Synth::Envelope(0.03, 1.0, 0.77));
    synth_.Mix(s, tail, last, 0.5);
    // A low minor drone and a single drum stroke at the start.
    synth_.Mix(s, Pad({38, 45, 50, 53}, 3.0, 500.0), 0.0, 0.35);
    synth_.Mix(s, Timpani(Hz(38), 1.5), 0.0, 0.6);
    synth_.Mix(s, Timpani(Hz(35), 1.5), last, 0.5);
    // Cuts the four-second buffer at 1.65 + 1.8 = 3.45 s, where the last note's envelope reaches
    // zero.
    s.resize(synth_.Samples(last + 1.8));
    return s;
}

}  // namespace soundgen
