/*
 * Each side is clamped on its own, so setSize(0, 600) keeps 1 by 600 and neither side can be a
 * zero divisor.
 */
#include "platform/ui/Screen.h"

#include "platform/engine/World.h"

#include <algorithm>

namespace ui {

void Screen::setSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

engine::Vector2 Screen::SizeOf(const engine::World& world) {
    if (const Screen* s = world.service<Screen>()) return s->size();
    return {static_cast<float>(kDefaultWidth), static_cast<float>(kDefaultHeight)};
}

}  // namespace ui
