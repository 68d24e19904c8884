#pragma once

#include "tools/soundgen/Synth.h"

namespace soundgen {

/// Menu and game-feedback sounds: clicks, coins, failures, building, reloading, spells and plain blips.
class InterfaceSounds {
public:
    explicit InterfaceSounds(int sampleRate) : rate_(sampleRate) {}

    Signal Click();
    Signal Coin();
    Signal Fail();
    Signal BuildThud();
    Signal Reload();
    Signal SpellShimmer();
    /// A short soft blip; `pitch` in Hz tells the spare cues apart.
    Signal Blip(double pitch);

private:
    int rate_;
};

}  // namespace soundgen
