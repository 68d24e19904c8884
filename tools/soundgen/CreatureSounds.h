#pragma once

#include "tools/soundgen/Synth.h"

#include <vector>

namespace soundgen {

/// Zombie voices and bodies: cries, snarls, spit, hits and death squelches.
/// A voice is a buzzing glottal source shaped by three moving formants, with a slow rough growl on top.
class CreatureSounds {
public:
    explicit CreatureSounds(int sampleRate) : rate_(sampleRate) {}

    /// One of four cries, `variant` 0 to 3.
    Signal Cry(int variant);
    /// One of four wet deaths, `variant` 0 to 3.
    Signal Squelch(int variant);
    /// Fist-on-body thud (0) or a tearing claw swipe (1).
    Signal Hit(int variant);
    /// The snarl as an attack begins.
    Signal Snarl();
    /// The wet spit of a ranged zombie.
    Signal Spit();

private:
    struct Vowel {
        double f1, f2, f3;  ///< formant centres, Hz
    };
    struct VoicePlan {
        Curve pitch;                ///< glottal frequency, Hz
        std::vector<Vowel> vowels;  ///< glided through evenly over the length
        double seconds;
        double growl;               ///< depth of the rough amplitude modulation, 0 to 1
        double growlRate;           ///< Hz
        double breath;              ///< share of noise in the source
        double scale;               ///< formant scale; below 1 sounds bigger
    };

    Signal Voice(Synth& synth, const VoicePlan& plan) const;
    Signal Bubbles(Synth& synth, double seconds, int count) const;

    int rate_;
};

}  // namespace soundgen
