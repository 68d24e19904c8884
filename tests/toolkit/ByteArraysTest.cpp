/*
 * Checks the conversions between game values and wire bytes, along with helpers that grow and
 * consume byte vectors. Numbers are truncated toward zero and then cut to their low bits, and
 * position offsets build on that as unsigned 16-bit distances from a reference point. Two ways of
 * packing bools exist with opposite bit orders, so a byte must be unpacked by the counterpart of
 * the function that packed it.
 */
#include "toolkit/ByteArrays.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "toolkit/PackageRangeError.h"

using holdout::ByteArrays;
using holdout::PackageRangeError;
using Bytes = std::vector<std::uint8_t>;

// 300 keeps 300 - 256 = 44 in a byte, and -1.5 is first cut to -1, whose low byte is 255.
TEST(ByteArrays, QuantitiesKeepTheLowBitsOfTheirTruncatedValue) {
    EXPECT_EQ(ByteArrays::LowByte(255.9f), 255);
    EXPECT_EQ(ByteArrays::LowByte(256.0f), 0);
    EXPECT_EQ(ByteArrays::LowByte(std::int32_t{300}), 44);
    EXPECT_EQ(ByteArrays::LowByte(-1.5f), 255);
    EXPECT_EQ(ByteArrays::LowUShort(300.7f), 0x012C);
    EXPECT_EQ(ByteArrays::LowUShort(std::int32_t{-10}), 0xFFF6);
    EXPECT_EQ(ByteArrays::LowUShort(std::int32_t{70000}), 70000 - 65536);

    EXPECT_EQ(ByteArrays::TruncateToInt32(-2.7f), -2);
    // A plain cast of NaN or of an out-of-range float to an integer is undefined in C++. Here NaN
    // gives 0 and values too large or too small stop at the limits.
    EXPECT_EQ(ByteArrays::TruncateToInt32(std::nanf("")), 0);
    EXPECT_EQ(ByteArrays::TruncateToInt32(std::numeric_limits<float>::infinity()),
              std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(ByteArrays::TruncateToInt32(-3e9f), std::numeric_limits<std::int32_t>::min());
    // The largest float below 2^31. It still fits, so it must convert exactly and not be clamped.
    EXPECT_EQ(ByteArrays::TruncateToInt32(2147483520.0f), 2147483520);
}

TEST(ByteArrays, PositionOffsetsWrapBelowTheReferencePoint) {
    EXPECT_EQ(ByteArrays::OffsetToWire(310.7f, 10.0f, false), 0x012C);
    EXPECT_EQ(ByteArrays::OffsetToWire(-10.0f, 0.0f, false), 0xFFF6);
    // -1 wraps to 0xFFFF, whose low byte is 255. With the guard on it steps up once more and wraps
    // to 0; with the guard off it stays.
    EXPECT_EQ(ByteArrays::OffsetToWire(-1.0f, 0.0f, true), 0x0000);
    EXPECT_EQ(ByteArrays::OffsetToWire(-1.0f, 0.0f, false), 0xFFFF);
    EXPECT_EQ(ByteArrays::OffsetToWire(0x12FF, 0.0f, true), 0x1300);
    // Decoding is unsigned, so an offset of -10 sent as 65526 does not return as -10.
    EXPECT_FLOAT_EQ(ByteArrays::OffsetFromWire(65526, 0.0f), 65526.0f);
    EXPECT_FLOAT_EQ(ByteArrays::OffsetFromWire(300, -40.5f), 259.5f);
}

// A number whose low byte equals the given byte is raised by one, which changes that low byte. The
// high byte does not count: 0xFF12 stays as it is for 255. 0xFFFF wraps to 0.
TEST(ByteArrays, IncreaseConflictStepsPastALowByteOf255) {
    struct Case {
        std::uint16_t number;
        std::uint8_t contains;
        std::uint16_t result;
    };
    const std::vector<Case> cases = {
        {0x12FF, 255, 0x1300}, {0xFFFF, 255, 0x0000}, {0x0100, 255, 0x0100},
        {0xFF12, 255, 0xFF12}, {0x0007, 7, 0x0008},   {0x0000, 0, 0x0001},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ByteArrays::UShortIncreaseConflict(c.number, c.contains), c.result) << c.number;
        // The test for containing the byte must agree with the step: it is true exactly where the
        // number was changed.
        EXPECT_EQ(ByteArrays::isNumberContainsByte(c.number, c.contains), c.result != c.number) << c.number;
    }
}

TEST(ByteArrays, FlagsBytesPutTheFirstElementInBitZero) {
    // Elements 1 and 2 are set, so the byte is 2 + 4 = 6.
    EXPECT_EQ(ByteArrays::ConvertToByte({false, true, true, false, false, false, false, false}), 0x06);
    EXPECT_EQ(ByteArrays::ConvertToByte({true, false, false, false, false, false, false, true}), 0x81);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(ByteArrays::IsFlagSet(0x06, i), i == 1 || i == 2) << i;
    }
    // A bit index outside 0 to 7 reads as not set, even in a byte with all bits on.
    EXPECT_FALSE(ByteArrays::IsFlagSet(0xFF, 8));
    EXPECT_FALSE(ByteArrays::IsFlagSet(0xFF, -1));
}

TEST(ByteArrays, BoolArraysPutTheFirstElementHighest) {
    const std::array<bool, 3> three{true, false, false};
    // Shorter arrays are aligned to the low end: true, false, false reads as binary 100, which is
    // 4.
    EXPECT_EQ(ByteArrays::ConvertBoolArrayToByte(three), 0x04);
    EXPECT_EQ(ByteArrays::ConvertBoolArrayToByte({}), 0x00);
    EXPECT_EQ(ByteArrays::ConvertByteToBoolArray(0x01),
              (std::array<bool, 8>{false, false, false, false, false, false, false, true}));
    // The counter is an int because an 8-bit one would wrap at 255 and never end the loop.
    for (int b = 0; b < 256; ++b) {
        const std::array<bool, 8> bits = ByteArrays::ConvertByteToBoolArray(static_cast<std::uint8_t>(b));
        ASSERT_EQ(ByteArrays::ConvertBoolArrayToByte(bits), b);
    }
    // Nine bools do not fit in a byte and are refused even when all are false.
    const std::array<bool, 9> nine{};
    EXPECT_THROW(ByteArrays::ConvertBoolArrayToByte(nine), PackageRangeError);
}

TEST(ByteArrays, ArraysGrowAtTheEnd) {
    const Bytes a{1, 2};
    EXPECT_EQ(ByteArrays::ArraysSum(a, Bytes{3}), (Bytes{1, 2, 3}));
    Bytes grown = a;
    ByteArrays::ArrayAddByte(grown, 9);
    ByteArrays::ArrayAddUShort(grown, 0x1234);
    ByteArrays::ArrayAddArray(grown, Bytes{7, 8});
    EXPECT_EQ(grown, (Bytes{1, 2, 9, 0x34, 0x12, 7, 8}));
    Bytes doubled{5, 6};
    // Appending a vector to itself is the delicate case, since growing it may move the very
    // elements being copied.
    ByteArrays::ArrayAddArray(doubled, doubled);
    EXPECT_EQ(doubled, (Bytes{5, 6, 5, 6}));
}

// Each read removes what it returns from the front, so the vector itself keeps the position. A
// read that needs more bytes than are left throws and removes nothing, which leaves the single
// 0x42 available.
TEST(ByteArrays, ArraysAreReadFromTheFront) {
    Bytes arr{0xAA, 0x34, 0x12};
    EXPECT_EQ(ByteArrays::ArrayReadByte(arr), 0xAA);
    EXPECT_EQ(ByteArrays::ArrayReadUShort(arr), 0x1234);
    EXPECT_EQ(arr, Bytes{});

    Bytes one{0x42};
    EXPECT_THROW(ByteArrays::ArrayReadUShort(one), PackageRangeError);
    EXPECT_EQ(one, Bytes{0x42});
    EXPECT_EQ(ByteArrays::ArrayReadByte(one), 0x42);
    EXPECT_EQ(one, Bytes{});
    EXPECT_THROW(ByteArrays::ArrayReadByte(one), PackageRangeError);
}
