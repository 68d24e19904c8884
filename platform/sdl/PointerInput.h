#pragma once

#include "platform/sdl/Window.h"

#include <cstdint>
#include <map>

union SDL_Event;

namespace ui {
class EventSystem;
}

namespace sdl {

/// The mouse (left button and wheel) and fingers on a touch screen, handed to the interface's event system in
/// window pixels, for its buttons, lists and on-screen sticks. The mouse is one pointer; each finger is another.
class PointerInput {
public:
    /// Takes a mouse or touch event; returns whether it was one. `pixels` is the drawing size, `points` the
    /// window size that mouse positions are given in (they differ on high-DPI screens).
    bool Handle(const SDL_Event& event, ui::EventSystem& events, PixelSize pixels, PixelSize points);
    /// Lets go of every press without a click (focus lost).
    void CancelAll(ui::EventSystem& events);

    std::size_t fingersDown() const { return fingers_.size(); }

private:
    int FingerPointer(std::int64_t finger);

    std::map<std::int64_t, int> fingers_;  // SDL finger id -> pointer id
};

}  // namespace sdl
