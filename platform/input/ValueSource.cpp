/*
 * Stores only what is active: a nonzero axis, a held button or a held key. Write reports all of it
 * each time and clears nothing, so a value lasts until a setter or Clear removes it.
 */
#include "platform/input/ValueSource.h"

#include "platform/input/InputFrame.h"

namespace input {

void ValueSource::SetAxis(std::string_view name, float value) {
    auto it = axes_.find(name);
    // Zero is kept as a missing entry, which axis() reads back as 0.
    if (value == 0) {
        if (it != axes_.end()) axes_.erase(it);
    } else if (it == axes_.end()) {
        axes_.emplace(std::string(name), value);
    } else {
        it->second = value;
    }
}

float ValueSource::axis(std::string_view name) const {
    auto it = axes_.find(name);
    return it != axes_.end() ? it->second : 0.0f;
}

void ValueSource::SetButton(std::string_view name, bool held) {
    if (held) {
        buttons_.emplace(name);
    } else if (auto it = buttons_.find(name); it != buttons_.end()) {
        // Erases by iterator because erasing a set entry by string_view needs C++23.
        buttons_.erase(it);
    }
}

void ValueSource::SetKey(Key key, bool held) {
    if (held) {
        keys_.insert(key);
    } else {
        keys_.erase(key);
    }
}

void ValueSource::Clear() {
    axes_.clear();
    buttons_.clear();
    keys_.clear();
}

void ValueSource::Write(InputFrame& out, std::int64_t) {
    for (const auto& [name, value] : axes_) out.AddAxis(name, value);
    for (const auto& name : buttons_) out.HoldButton(name);
    for (Key k : keys_) out.HoldKey(k);
}

}  // namespace input
