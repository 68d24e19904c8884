#pragma once

#include "platform/input/InputSource.h"

#include <set>

union SDL_Event;

namespace sdl {

/// The keyboard as the players' controls, by key position (so any layout plays the same):
///   player 1: W A S D move ("Horizontal1", "Vertical1"), Space fires ("Fire1");
///   player 2: the arrow keys move ("Horizontal2", "Vertical2"), Right Ctrl or Enter fires ("Fire2");
///   Escape is the pause button ("Pause");
///   the panels: Q / Insert open and close the shop ("Shop1", "Shop2"), E / Home buy the next weapon
///   ("BuyWeapon"), R / Page Up change weapon ("ChangeWeapon"), F / Delete buy cartridges ("BuyAmmo"),
///   G / End buy a barricade ("BuyBarricade"), Z / Page Down confirm it ("AcceptBuild"), X / Backspace cancel it
///   ("CancelBuild"), the first key for player 1, the second for player 2;
///   the spells: 1 and 2 cast player 1's first and second spell ("Spell11", "Spell21"), keypad 1 and 2
///   player 2's ("Spell12", "Spell22").
/// Every key the input layer knows is also reported as that key.
class KeyboardSource final : public input::InputSource {
public:
    /// Takes a key event (auto-repeats are ignored); returns whether it was one.
    bool Handle(const SDL_Event& event);
    /// Lets go of every key (the window lost the focus).
    void ReleaseAll();

    void Write(input::InputFrame& out, std::int64_t frame) override;

private:
    std::set<int> held_;     // scancodes down now
    std::set<int> tapped_;   // went down since the last frame and are up again
    std::set<int> pressed_;  // went down since the last frame
};

}  // namespace sdl
