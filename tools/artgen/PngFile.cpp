/*
 * Encodes a picture as a PNG in memory and then writes it in one go. Write checks the size, puts a
 * filter byte before each row, compresses the rows with zlib, and wraps header and data in chunks
 * through Chunk. Nothing touches the disk until the whole file is built, so a size mismatch or a
 * failed compression leaves an existing file as it was.
 */
#include "tools/artgen/PngFile.h"

#include <zlib.h>

#include <fstream>
#include <stdexcept>
#include <string>

namespace artgen {

namespace {

void PutBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>(v >> shift));
    }
}

// The checksum covers the type and the data but not the length, so start is taken after the length
// has been written.
void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data) {
    PutBig32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBig32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

void PngFile::Write(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
    // The sign checks come first because a negative width would turn into a huge size_t. Widening
    // before the multiplication keeps the product out of int.
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        throw std::runtime_error("picture size does not match its pixels");
    }
    // Each row starts with filter type 0 (none).
    std::vector<std::uint8_t> raw;
    // One extra byte per row: a 2 by 2 picture has 16 bytes of pixels and 18 of raw data.
    raw.reserve(rgba.size() + static_cast<std::size_t>(height));
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        const auto row = rgba.begin() + static_cast<std::ptrdiff_t>(stride * y);
        raw.insert(raw.end(), row, row + static_cast<std::ptrdiff_t>(stride));
    }
    // compressBound gives the largest size the result can need. compress2 then replaces packedSize
    // with the real size, to which the buffer is cut below.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) {
        throw std::runtime_error("cannot compress " + path.string());
    }
    packed.resize(packedSize);

    std::vector<std::uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    PutBig32(header, static_cast<std::uint32_t>(width));
    PutBig32(header, static_cast<std::uint32_t>(height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace artgen
