/*
 * Converts numbers, coordinates and flags to and from bytes, and edits byte vectors used as simple
 * queues. Floats are first cut to a 32-bit integer, then masked to the wanted width. Two-byte
 * values are appended and read low byte first, so ArrayAddUShort and ArrayReadUShort undo each
 * other.
 */
#include "toolkit/ByteArrays.h"

#include <cmath>
#include <limits>

#include "toolkit/PackageRangeError.h"

namespace holdout {

// Saturates out-of-range input and maps NaN to 0, because casting such a float to an integer is
// undefined. Exactly -2^31 passes the second test and converts normally.
std::int32_t ByteArrays::TruncateToInt32(float value) {
    if (std::isnan(value)) return 0;
    // 2^31 is exactly representable as a float; the largest float below it fits in int32.
    constexpr float kLimit = 2147483648.0f;
    if (value >= kLimit) return std::numeric_limits<std::int32_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

// Keeps the value modulo 256: 300 gives 44 and -1 gives 255.
std::uint8_t ByteArrays::LowByte(std::int32_t value) {
    return static_cast<std::uint8_t>(static_cast<std::uint32_t>(value) & 0xFFu);
}

std::uint8_t ByteArrays::LowByte(float value) { return LowByte(TruncateToInt32(value)); }

std::uint16_t ByteArrays::LowUShort(std::int32_t value) {
    return static_cast<std::uint16_t>(static_cast<std::uint32_t>(value) & 0xFFFFu);
}

std::uint16_t ByteArrays::LowUShort(float value) { return LowUShort(TruncateToInt32(value)); }

// The fraction is dropped, and guarded moves an offset off a low byte of 255: coordinate 355
// around center 100 gives 255, sent as 256.
std::uint16_t ByteArrays::OffsetToWire(float coordinate, float center, bool guarded) {
    const std::uint16_t offset = LowUShort(coordinate - center);
    return guarded ? UShortIncreaseConflict(offset, 255) : offset;
}

float ByteArrays::OffsetFromWire(std::uint16_t offset, float center) { return center + static_cast<float>(offset); }

// Bit 0 is the lowest, matching ConvertToByte. An index outside 0 to 7 reads as false instead of
// reaching the shift.
bool ByteArrays::IsFlagSet(std::uint8_t flags, int i) { return i >= 0 && i < 8 && ((flags >> i) & 1u) != 0; }

// Compares the low byte only. Adding 1 to 0xFFFF wraps to 0.
std::uint16_t ByteArrays::UShortIncreaseConflict(std::uint16_t Number, std::uint8_t ByteContains) {
    return isNumberContainsByte(Number, ByteContains) ? static_cast<std::uint16_t>(Number + 1u) : Number;
}

bool ByteArrays::isNumberContainsByte(std::uint16_t Number, std::uint8_t ByteContains) {
    return (Number & 0xFFu) == ByteContains;
}

std::uint8_t ByteArrays::ConvertToByte(const std::array<bool, 8>& bits) {
    unsigned result = 0;
    for (unsigned i = 0; i < bits.size(); ++i) {
        if (bits[i]) result |= 1u << i;
    }
    return static_cast<std::uint8_t>(result);
}

// The last flag lands in bit 0, the reverse of ConvertToByte: {true, false, false} gives 4. An
// empty span gives 0.
std::uint8_t ByteArrays::ConvertBoolArrayToByte(std::span<const bool> source) {
    if (source.size() > 8) throw PackageRangeError("ConvertBoolArrayToByte: more than 8 flags");
    unsigned result = 0;
    const std::size_t n = source.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (source[i]) result |= 1u << (n - 1 - i);
    }
    return static_cast<std::uint8_t>(result);
}

// Index 0 is the highest bit, so this undoes ConvertBoolArrayToByte for eight flags. Shorter
// inputs come back at the end of the array: 4 sets index 5.
std::array<bool, 8> ByteArrays::ConvertByteToBoolArray(std::uint8_t b) {
    std::array<bool, 8> bits{};
    for (unsigned i = 0; i < bits.size(); ++i) bits[i] = ((b >> (7 - i)) & 1u) != 0;
    return bits;
}

ByteArrays::Bytes ByteArrays::ArraysSum(std::span<const std::uint8_t> arr1, std::span<const std::uint8_t> arr2) {
    Bytes sum(arr1.begin(), arr1.end());
    sum.insert(sum.end(), arr2.begin(), arr2.end());
    return sum;
}

void ByteArrays::ArrayAddByte(Bytes& arr1, std::uint8_t _byte) { arr1.push_back(_byte); }

void ByteArrays::ArrayAddUShort(Bytes& arr1, std::uint16_t _ushort) {
    arr1.push_back(static_cast<std::uint8_t>(_ushort & 0xFFu));
    arr1.push_back(static_cast<std::uint8_t>(_ushort >> 8));
}

void ByteArrays::ArrayAddArray(Bytes& arr1, std::span<const std::uint8_t> arr2) {
    // Copy first: arr2 may view arr1 itself.
    const Bytes tail(arr2.begin(), arr2.end());
    arr1.insert(arr1.end(), tail.begin(), tail.end());
}

// Takes from the front and shifts the rest down, so each read costs time in proportion to what is
// left.
std::uint8_t ByteArrays::ArrayReadByte(Bytes& arr1) {
    if (arr1.empty()) throw PackageRangeError("ArrayReadByte: empty array");
    const std::uint8_t first = arr1.front();
    arr1.erase(arr1.begin());
    return first;
}

std::uint16_t ByteArrays::ArrayReadUShort(Bytes& arr1) {
    // Checked before anything is erased, so a lone byte stays in the array when this throws.
    if (arr1.size() < 2) throw PackageRangeError("ArrayReadUShort: fewer than 2 bytes");
    const auto value = static_cast<std::uint16_t>(arr1[0] | (arr1[1] << 8));
    arr1.erase(arr1.begin(), arr1.begin() + 2);
    return value;
}

}  // namespace holdout
