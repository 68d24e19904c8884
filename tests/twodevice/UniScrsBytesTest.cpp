/*
 * Checks, on fixed inputs, that the message byte helpers can be called through UniScrs and keep
 * their byte and bit order.
 */
#include "toolkit/UniScrs.h"

#include <gtest/gtest.h>

namespace holdout {
namespace {

// The toolkit hands out the message byte helpers under its own name.
TEST(UniScrsBytesTest, ByteHelpersAreReachableThroughTheToolkit) {
    EXPECT_EQ(UniScrs::UShortIncreaseConflict(0x12FF, 255), 0x1300);
    EXPECT_TRUE(UniScrs::isNumberContainsByte(0x01FF, 255));
    // ConvertToByte puts element 0 in bit 0, so elements 1 and 2 give 0x02 + 0x04;
    // ConvertBoolArrayToByte puts the first element highest, so three flags give binary 100.
    EXPECT_EQ(UniScrs::ConvertToByte({false, true, true, false, false, false, false, false}), 0x06);
    const bool three[] = {true, false, false};
    EXPECT_EQ(UniScrs::ConvertBoolArrayToByte(three), 0x04);
    EXPECT_TRUE(UniScrs::ConvertByteToBoolArray(0x01)[7]);
    UniScrs::Bytes a{7};
    UniScrs::ArrayAddUShort(a, 0x1234);
    UniScrs::ArrayAddByte(a, 9);
    UniScrs::ArrayAddArray(a, UniScrs::ArraysSum(UniScrs::Bytes{1}, UniScrs::Bytes{2}));
    EXPECT_EQ(a, (UniScrs::Bytes{7, 0x34, 0x12, 9, 1, 2}));
    // Reads take bytes off the front, low byte first.
    EXPECT_EQ(UniScrs::ArrayReadByte(a), 7);
    EXPECT_EQ(UniScrs::ArrayReadUShort(a), 0x1234);
    EXPECT_EQ(a, (UniScrs::Bytes{9, 1, 2}));
}

}  // namespace
}  // namespace holdout
