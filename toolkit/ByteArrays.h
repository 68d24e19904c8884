#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace holdout {

/// Byte-array helpers and the wire encodings of two-device messages.
class ByteArrays {
public:
    using Bytes = std::vector<std::uint8_t>;

    // Wire encodings.

    /// A float truncated toward zero to 32 bits; NaN gives 0, values beyond the range saturate.
    static std::int32_t TruncateToInt32(float value);
    /// The low 8 bits of the 32-bit value (300 -> 44).
    static std::uint8_t LowByte(std::int32_t value);
    static std::uint8_t LowByte(float value);
    /// The low 16 bits of the 32-bit value, two's complement for negatives (-10 -> 0xFFF6).
    static std::uint16_t LowUShort(std::int32_t value);
    static std::uint16_t LowUShort(float value);
    /// A world coordinate as its offset from the reference point's component; guarded offsets
    /// go through UShortIncreaseConflict(..., 255).
    static std::uint16_t OffsetToWire(float coordinate, float center, bool guarded);
    /// The world coordinate of an offset read from the wire.
    static float OffsetFromWire(std::uint16_t offset, float center);
    /// Whether bit i (0 = least significant) of a flags byte is set.
    static bool IsFlagSet(std::uint8_t flags, int i);

    // General helpers.

    /// Number + 1 (mod 65536) when its low byte equals ByteContains, else Number.
    static std::uint16_t UShortIncreaseConflict(std::uint16_t Number, std::uint8_t ByteContains);
    /// Whether the low byte of Number equals ByteContains.
    static bool isNumberContainsByte(std::uint16_t Number, std::uint8_t ByteContains);
    /// Bit i of the result = element i (the first element is the least significant bit).
    static std::uint8_t ConvertToByte(const std::array<bool, 8>& bits);
    /// For n <= 8 elements, element i sets bit (n - 1 - i): the first element is the highest of
    /// the n bits. Throws PackageRangeError for more than 8 elements.
    static std::uint8_t ConvertBoolArrayToByte(std::span<const bool> source);
    /// Element i = bit (7 - i): most significant bit first.
    static std::array<bool, 8> ConvertByteToBoolArray(std::uint8_t b);

    /// arr1 followed by arr2.
    static Bytes ArraysSum(std::span<const std::uint8_t> arr1, std::span<const std::uint8_t> arr2);
    static void ArrayAddByte(Bytes& arr1, std::uint8_t _byte);
    /// Appends the two bytes of _ushort, low byte first.
    static void ArrayAddUShort(Bytes& arr1, std::uint16_t _ushort);
    static void ArrayAddArray(Bytes& arr1, std::span<const std::uint8_t> arr2);
    /// Removes and returns the first byte. Throws PackageRangeError on an empty array.
    static std::uint8_t ArrayReadByte(Bytes& arr1);
    /// Removes the first two bytes and returns them as a little-endian value. Throws
    /// PackageRangeError (leaving arr1 as it was) when fewer than two bytes remain.
    static std::uint16_t ArrayReadUShort(Bytes& arr1);
};

}  // namespace holdout
