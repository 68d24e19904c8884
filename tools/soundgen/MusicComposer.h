#pragma once

#include "tools/soundgen/Synth.h"

#include <vector>

namespace soundgen {

/// The game's music: two seamless loops and the two end-of-level tunes, played by a handful of small
/// synthesised instruments. A loop is rendered on a circular timeline, so tails that run past its end sound
/// at its start and the seam cannot be heard.
class MusicComposer {
public:
    explicit MusicComposer(int sampleRate);

    /// Driving D-minor loop at 140 BPM, 16 bars, for while a wave runs.
    Signal WaveMusic();
    /// Calm A-minor loop at 84 BPM, 12 bars, for menus and the pauses between waves.
    Signal MenuMusic();
    /// A short C-major fanfare.
    Signal WinTune();
    /// A falling, sagging brass phrase over a low drone.
    Signal DefeatTune();

private:
    struct Note {
        double beat;      ///< start, in beats from the start of the phrase
        int midi;         ///< pitch, MIDI note number
        double beats;     ///< length in beats
    };

    static double Hz(int midi);

    Signal Kick(double punch);
    Signal Snare(double tone);
    Signal Hat(double seconds);
    Signal SawBass(double freq, double seconds);
    Signal SoftBass(double freq, double seconds);
    Signal Arp(double freq, double seconds);
    Signal Pluck(double freq, double seconds);
    Signal Lead(double freq, double seconds);
    Signal Bell(double freq, double seconds);
    Signal Pad(const std::vector<int>& chord, double seconds, double brightness);
    Signal Brass(double freq, double seconds, double sag = 0.0);
    Signal Crash(double seconds);
    Signal Timpani(double freq, double seconds);

    /// Places a phrase of notes on a loop, each `beat` seconds long, starting at `offset` seconds.
    template <typename Instrument>
    void PlayPhrase(Signal& loop, const std::vector<Note>& notes, double beat, double offset, double gain,
                    Instrument instrument);

    Synth synth_;
};

}  // namespace soundgen
