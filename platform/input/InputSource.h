#pragma once

#include <cstdint>

namespace input {

class InputFrame;

/// Something that drives the virtual controls: the window's keyboard and gamepads, an on-screen joystick, a script.
class InputSource {
public:
    virtual ~InputSource() = default;
    /// Writes this source's axis, button and key values for frame number `frame` (the clock's frame count).
    virtual void Write(InputFrame& out, std::int64_t frame) = 0;
};

}  // namespace input
