#pragma once

#include "tools/soundgen/CreatureSounds.h"
#include "tools/soundgen/InterfaceSounds.h"
#include "tools/soundgen/MusicComposer.h"
#include "tools/soundgen/Synth.h"
#include "tools/soundgen/WeaponSounds.h"

#include <string>
#include <vector>

namespace soundgen {

/// What one sound cue is for and how loud it sits in the mix.
struct CueInfo {
    int cue;
    std::string description;
    bool loop;    ///< music that repeats seamlessly
    double peak;  ///< level the cue is normalised to, 0 to 1
};

/// The game's sound cue table, from cue 0 to cue 42, and the recipe for each.
class CueBook {
public:
    static constexpr int kCueCount = 43;

    explicit CueBook(int sampleRate);

    const std::vector<CueInfo>& cues() const { return cues_; }
    /// The finished cue, normalised to its peak. Throws std::out_of_range for a number outside the table.
    Signal Render(int cue);
    /// "cueNN.wav", two digits.
    static std::string FileName(int cue);

private:
    Signal Raw(int cue);

    std::vector<CueInfo> cues_;
    MusicComposer music_;
    WeaponSounds weapons_;
    CreatureSounds creatures_;
    InterfaceSounds interface_;
};

}  // namespace soundgen
