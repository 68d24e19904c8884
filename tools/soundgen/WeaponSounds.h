#pragma once

#include "tools/soundgen/Synth.h"

#include <cstdint>

namespace soundgen {

/// Hero gunfire, one voice per weapon family, and the blast.
/// Every call starts from its own fixed seed, so the order of calls never changes a sound.
class WeaponSounds {
public:
    explicit WeaponSounds(int sampleRate) : rate_(sampleRate) {}

    Signal Pistol();
    Signal Magnum();
    Signal Smg();
    Signal Rifle();
    Signal MachineGun();
    Signal Sniper();
    Signal Shotgun();
    Signal DoubleBarrel();
    Signal Flamer();
    Signal Laser();
    Signal Shock();
    Signal Plasma();
    Signal Cannon();
    Signal GrenadeLauncher();
    Signal Explosion();

private:
    /// The parts every firearm shares: a bright crack, a pitched body thump and a duller tail of gas and room.
    struct Gunshot {
        double crackDecay;   ///< seconds
        double crackLow;     ///< high-pass corner of the crack, Hz
        double crackHigh;    ///< low-pass corner of the crack, Hz
        double bodyFrom;     ///< body pitch at the start, Hz
        double bodyTo;       ///< body pitch it falls to, Hz
        double bodyDecay;    ///< seconds
        double bodyGain;
        double tailDecay;    ///< seconds
        double tailCutoff;   ///< Hz
        double tailGain;
        double length;       ///< seconds
    };

    Signal Shot(Synth& synth, const Gunshot& g) const;

    int rate_;
};

}  // namespace soundgen
