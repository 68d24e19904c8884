/*
 * Sums axis values by name, dropping infinities and NaN so that one bad value cannot spoil the
 * sum.
 */
#include "platform/input/InputFrame.h"

#include <cmath>

namespace input {

void InputFrame::AddAxis(std::string_view name, float value) {
    if (!std::isfinite(value)) return;
    auto it = axes_.find(name);
    if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second += value;
    }
}

}  // namespace input
