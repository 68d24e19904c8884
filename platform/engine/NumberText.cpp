#include "platform/engine/NumberText.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string NumberText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.7G", value);
    std::string s = buf;
    // "%G" writes exponents as E+07; the interface form is E+07 too, but never "-0".
    if (s == "-0") s = "0";
    return s;
}

std::string NumberText(float value) { return NumberText(static_cast<double>(value)); }

std::string NumberText(std::int64_t value) { return std::to_string(value); }

}  // namespace engine
