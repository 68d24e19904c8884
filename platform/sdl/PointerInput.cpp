/*
 * Translates SDL mouse, wheel and touch events into pointer calls on the event system, with
 * positions converted to drawing pixels. The mouse has one fixed pointer number, while each finger
 * gets a small number at touch-down and keeps it in fingers_ until it lifts or everything is
 * cancelled.
 */
#include "platform/sdl/PointerInput.h"

#include "platform/ui/EventSystem.h"

#include <SDL.h>

#include <algorithm>

namespace sdl {
namespace {

// On a screen with 2 pixels to a point, (100, 50) becomes (200, 100). A window size of zero leaves
// the position unscaled instead of dividing by zero.
engine::Vector2 FromPoints(int x, int y, PixelSize pixels, PixelSize points) {
    const float sx = points.width > 0 ? static_cast<float>(pixels.width) / static_cast<float>(points.width) : 1.0f;
    const float sy = points.height > 0 ? static_cast<float>(pixels.height) / static_cast<float>(points.height) : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so 0.5 across 1280 pixels is 640.
engine::Vector2 FromTouch(float x, float y, PixelSize pixels) {
    return {x * static_cast<float>(pixels.width), y * static_cast<float>(pixels.height)};
}

}  // namespace

// With fingers on 0 and 1, lifting the first frees 0, and the next new finger takes 0 rather than
// 2.
int PointerInput::FingerPointer(std::int64_t finger) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    // The smallest number no finger down now uses: pointer ids stay small.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& f) { return f.second == id; })) ++id;
    fingers_.emplace(finger, id);
    return id;
}

bool PointerInput::Handle(const SDL_Event& event, ui::EventSystem& events, PixelSize pixels, PixelSize points) {
    constexpr int kMouse = ui::EventSystem::kMousePointer;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Touches arrive as fingers too; their mouse copies would press twice.
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return true;
            const engine::Vector2 at = FromPoints(event.button.x, event.button.y, pixels, points);
            if (event.type == SDL_MOUSEBUTTONDOWN) events.PointerDown(kMouse, at);
            else events.PointerUp(kMouse, at);
            return true;
        }
        case SDL_MOUSEMOTION:
            // Moves without the left button held are taken but not passed on, so the event system
            // gets drags and no hovering from the mouse.
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK)) {
                events.PointerMove(kMouse, FromPoints(event.motion.x, event.motion.y, pixels, points));
            }
            return true;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return true;
            // SDL counts a turn away from the user as positive, and a flipped wheel reverses that.
            // A normal y of -1 and a flipped y of 1 both give 1.
            const int towardsUser = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y;
            if (towardsUser != 0) {
                events.Scroll(FromPoints(event.wheel.mouseX, event.wheel.mouseY, pixels, points), static_cast<float>(towardsUser));
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            const engine::Vector2 at = FromTouch(event.tfinger.x, event.tfinger.y, pixels);
            if (event.type == SDL_FINGERDOWN) {
                events.PointerDown(FingerPointer(event.tfinger.fingerId), at);
            } else if (auto it = fingers_.find(event.tfinger.fingerId); it != fingers_.end()) {
                if (event.type == SDL_FINGERMOTION) {
                    events.PointerMove(it->second, at);
                } else {
                    events.PointerUp(it->second, at);
                    // Erased after the release is sent, since the iterator supplies the pointer
                    // number; from here on a new finger may take it.
                    fingers_.erase(it);
                }
            }
            return true;
        }
        default: return false;
    }
}

void PointerInput::CancelAll(ui::EventSystem& events) {
    events.CancelAll();
    // A finger still on the glass is now unknown, so its later moves and lift are ignored until it
    // touches down again.
    fingers_.clear();
}

}  // namespace sdl
