#pragma once

#include <cstdint>
#include <string>

namespace skeleton {

/// One key of an animation's event list: which event fires, when, with what payload.
struct Event {
    /// Index of the event's description in the skeleton's event list.
    int data = 0;
    std::string name;
    /// Seconds from the start of a pass of the animation.
    float time = 0;
    std::int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

}  // namespace skeleton
