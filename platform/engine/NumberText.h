#pragma once

#include <cstdint>
#include <string>

namespace engine {

/// Numbers as the interface shows them: integers in decimal; floats with at most 7 significant
/// digits and no fractional part when whole (150.0 shows as "150").
std::string NumberText(float value);
std::string NumberText(double value);
std::string NumberText(std::int64_t value);
inline std::string NumberText(std::int32_t value) { return NumberText(static_cast<std::int64_t>(value)); }
inline std::string NumberText(std::uint32_t value) { return NumberText(static_cast<std::int64_t>(value)); }
inline std::string NumberText(std::uint16_t value) { return NumberText(static_cast<std::int64_t>(value)); }
inline std::string NumberText(std::uint8_t value) { return NumberText(static_cast<std::int64_t>(value)); }

}  // namespace engine
