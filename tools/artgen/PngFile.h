#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace artgen {

/// Writes RGBA pictures as PNG files.
class PngFile {
public:
    /// rgba holds width × height × 4 bytes, rows from the top. Throws std::runtime_error when the file cannot be
    /// written.
    static void Write(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);
};

}  // namespace artgen
