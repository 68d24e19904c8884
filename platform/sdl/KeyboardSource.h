#pragma once

#include "platform/input/InputSource.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyboardInput.h"

#include <memory>

union SDL_Event;

namespace sdl {

/// The window's keyboard as the players' controls, by key position (so any layout plays the same), through the
/// players' key bindings (input::KeyBindings: by default W A S D, Space, Q E R F G Z X, 1 2 for player 1 and the
/// arrows, Right Ctrl, Insert Home Page Up Delete End Page Down Backspace, keypad 1 2 for player 2) and the fixed
/// keys (Escape pauses, Enter presses in the menus, B H J K N C V work player 1's construction window).
/// Every key the input layer knows is also reported as that key.
class KeyboardSource final : public input::InputSource {
public:
    /// Null bindings: the defaults.
    explicit KeyboardSource(std::shared_ptr<const input::KeyBindings> bindings = nullptr);

    /// Takes a key event (auto-repeats are ignored) or typed text; returns whether it was one.
    bool Handle(const SDL_Event& event);
    /// Lets go of every key (the window lost the focus).
    void ReleaseAll() { keys_.ReleaseAll(); }

    void Write(input::InputFrame& out, std::int64_t frame) override { keys_.Write(out, frame); }
    /// From now on tells the hints which player pressed a key of theirs.
    void ReportTo(std::shared_ptr<input::ButtonHints> hints) { keys_.ReportTo(std::move(hints)); }

private:
    input::KeyboardInput keys_;
};

}  // namespace sdl
