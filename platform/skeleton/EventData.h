#pragma once

#include <cstdint>
#include <string>

namespace skeleton {

/// A named event a skeleton's animations can fire, with the payload its keys get unless they set their own.
struct EventData {
    std::string name;
    std::int32_t intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

}  // namespace skeleton
