/*
 * Turns a cue number into finished audio samples. Render checks the number, has Raw pick the
 * generator that synthesises the sound, then scales the result to the peak listed in the table, so
 * the balance between cues is set by the table and not by the generators. The table and the switch
 * in Raw are separate lists keyed by the same number, and a change to one has to be matched in the
 * other.
 */
#include "tools/soundgen/CueBook.h"

#include <cstdio>
#include <stdexcept>

namespace soundgen {

// Render finds a peak by position, so entry N must describe cue N and the list must hold kCueCount
// entries; one inserted in the middle would shift the peaks of those after it. The four generators
// get the same sample rate, so every cue comes out at one rate.
CueBook::CueBook(int sampleRate)
    : cues_{
          {0, "music while a wave runs: driving D-minor loop", true, 0.55},
          {1, "music in menus and between waves: calm A-minor loop", true, 0.5},
          {2, "spare: soft blip", false, 0.3},
          {3, "spare: soft blip", false, 0.3},
          {4, "spare: soft blip", false, 0.3},
          {5, "ranged zombie spits", false, 0.7},
          {6, "spare: soft blip", false, 0.3},
          {7, "spare: soft blip", false, 0.3},
          {8, "spare: soft blip", false, 0.3},
          {9, "blast", false, 0.9},
          {10, "zombie destroyed: squelch 1", false, 0.6},
          {11, "zombie destroyed: squelch 2", false, 0.6},
          {12, "zombie destroyed: squelch 3", false, 0.6},
          {13, "zombie destroyed: squelch and fall", false, 0.6},
          {14, "zombie cry: long moan", false, 0.5},
          {15, "zombie cry: low growl", false, 0.5},
          {16, "zombie cry: strained howl", false, 0.42},
          {17, "zombie cry: gurgling groans", false, 0.5},
          {18, "purchase: coin", false, 0.5},
          {19, "fail or expire: poof", false, 0.55},
          {20, "barricade built: hammer thuds", false, 0.85},
          {21, "clip reloaded: clack-click", false, 0.6},
          {22, "zombie attack hits: thud", false, 0.8},
          {23, "zombie attack hits: claw swipe", false, 0.75},
          {24, "zombie starts its attack: snarl", false, 0.65},
          {25, "button click", false, 0.45},
          {26, "win tune: fanfare", false, 0.7},
          {27, "defeat tune: falling brass", false, 0.65},
          {28, "shot: submachine gun", false, 0.75},
          {29, "shot: rifle", false, 0.8},
          {30, "shot: pistol", false, 0.75},
          {31, "shot: magnum revolver", false, 0.85},
          {32, "shot: double-barrelled blast", false, 0.9},
          {33, "shot: shotgun with pump", false, 0.85},
          {34, "shot: sniper rifle with echo", false, 0.85},
          {35, "shot: flamethrower burst", false, 0.7},
          {36, "shot: machine gun", false, 0.8},
          {37, "spell cast: shimmer", false, 0.55},
          {38, "shot: laser ray", false, 0.65},
          {39, "shot: cannon", false, 0.85},
          {40, "shot: electric discharge", false, 0.45},
          {41, "shot: grenade launcher", false, 0.85},
          {42, "shot: plasma bolts", false, 0.65},
      },
      music_(sampleRate),
      weapons_(sampleRate),
      creatures_(sampleRate),
      interface_(sampleRate) {}

std::string CueBook::FileName(int cue) {
    char name[16];
    // Two digits is a minimum width: 7 gives cue07.wav, while 100 would give cue100.wav. The
    // number is not checked against the table here.
    std::snprintf(name, sizeof name, "cue%02d.wav", cue);
    return name;
}

Signal CueBook::Render(int cue) {
    // Checked before anything else, because Raw would answer an unknown number with its default
    // sound and the peak lookup would index outside the table.
    if (cue < 0 || cue >= kCueCount) {
        throw std::out_of_range("no sound cue " + std::to_string(cue));
    }
    Signal s = Raw(cue);
    // Scaling the complete mix makes the table's peaks comparable: the blast at 0.9 peaks three
    // times as high as a spare blip at 0.3, whatever levels their generators used inside.
    Synth::Normalize(s, cues_[static_cast<std::size_t>(cue)].peak);
    return s;
}

Signal CueBook::Raw(int cue) {
    switch (cue) {
    case 0: return music_.WaveMusic();
    case 1: return music_.MenuMusic();
    case 2: return interface_.Blip(523.3);
    case 3: return interface_.Blip(587.3);
    case 4: return interface_.Blip(659.3);
    case 5: return creatures_.Spit();
    case 6: return interface_.Blip(784.0);
    case 7: return interface_.Blip(880.0);
    case 8: return interface_.Blip(987.8);
    case 9: return weapons_.Explosion();
    // Variants count from zero inside the generator, so cue 12 becomes Squelch(2). The cues of
    // such a group must stay consecutive for the subtraction to work.
    case 10: case 11: case 12: case 13: return creatures_.Squelch(cue - 10);
    case 14: case 15: case 16: case 17: return creatures_.Cry(cue - 14);
    case 18: return interface_.Coin();
    case 19: return interface_.Fail();
    case 20: return interface_.BuildThud();
    case 21: return interface_.Reload();
    case 22: case 23: return creatures_.Hit(cue - 22);
    case 24: return creatures_.Snarl();
    case 25: return interface_.Click();
    case 26: return music_.WinTune();
    case 27: return music_.DefeatTune();
    case 28: return weapons_.Smg();
    case 29: return weapons_.Rifle();
    case 30: return weapons_.Pistol();
    case 31: return weapons_.Magnum();
    case 32: return weapons_.DoubleBarrel();
    case 33: return weapons_.Shotgun();
    case 34: return weapons_.Sniper();
    case 35: return weapons_.Flamer();
    case 36: return weapons_.MachineGun();
    case 37: return interface_.SpellShimmer();
    case 38: return weapons_.Laser();
    case 39: return weapons_.Cannon();
    case 40: return weapons_.Shock();
    case 41: return weapons_.GrenadeLauncher();
    // Through Render only cue 42 gets here. A cue added to the table without its own case would
    // come out as this sound.
    default: return weapons_.Plasma();
    }
}

}  // namespace soundgen
