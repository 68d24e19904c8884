/*
 * Turns SDL's typed text and key events into calls on the shared keyboard input object, and
 * answers false for any other event so the caller can tell it was not taken.
 */
#include "platform/sdl/KeyboardSource.h"

#include <SDL.h>

namespace sdl {

KeyboardSource::KeyboardSource(std::shared_ptr<const input::KeyBindings> bindings) : keys_(std::move(bindings)) {}

bool KeyboardSource::Handle(const SDL_Event& event) {
    if (event.type == SDL_TEXTINPUT) {
        keys_.Type(event.text.text);
        return true;
    }
    if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
    // Repeats of a held key count as taken but press nothing again.
    if (event.key.repeat) return true;
    // SDL's scancodes are the USB positions the input layer counts in.
    const input::Scancode code = event.key.keysym.scancode;
    if (event.type == SDL_KEYDOWN) {
        keys_.Press(code);
    } else {
        keys_.Release(code);
    }
    return true;
}

}  // namespace sdl
