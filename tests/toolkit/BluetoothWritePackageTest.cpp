/*
 * Writes messages into a buffer of fixed capacity, between StartPackage and EndPackage. While a
 * message is open, Array shows the whole buffer; EndPackage trims it to the bytes written, puts
 * the position back to 0 and leaves the result in newarr as well. A write that does not fit, or
 * that comes outside an open message, throws and changes nothing.
 */
#include "toolkit/BluetoothWritePackage.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "toolkit/PackageRangeError.h"

using holdout::BluetoothWritePackage;
using holdout::PackageRangeError;
using Bytes = std::vector<std::uint8_t>;

TEST(BluetoothWritePackage, FinishedMessageHoldsExactlyTheBytesWritten) {
    BluetoothWritePackage package(64);
    package.StartPackage();
    package.AddBytes(std::uint8_t{6});
    package.AddBytes(std::uint8_t{1});
    EXPECT_EQ(package.Position(), 2u);
    package.EndPackage();
    EXPECT_EQ(package.Array(), (Bytes{0x06, 0x01}));
    EXPECT_EQ(package.newarr(), package.Array());
    EXPECT_EQ(package.Position(), 0u);

    package.StartPackage();
    package.AddBytes(std::uint16_t{0x1234});
    package.AddBytes(std::uint8_t{0xFF});
    package.AddBytes(std::uint16_t{0xFFF6});
    package.EndPackage();
    // Each 16-bit value goes in low byte first, so 0x1234 becomes 34 12.
    EXPECT_EQ(package.Array(), (Bytes{0x34, 0x12, 0xFF, 0xF6, 0xFF}));

    package.StartPackage();
    package.EndPackage();
    // A message without content is allowed and ends as an empty array.
    EXPECT_EQ(package.Array(), Bytes{});
}

TEST(BluetoothWritePackage, EachStartGivesAFreshZeroFilledBuffer) {
    BluetoothWritePackage package(4);
    EXPECT_EQ(package.SizeOfArray(), 4u);
    package.StartPackage();
    // The loop variable turns the integer literals into bytes, so each call writes one byte and
    // the four fill the buffer exactly.
    for (std::uint8_t b : {1, 2, 3, 4}) package.AddBytes(b);
    package.EndPackage();

    package.StartPackage();
    EXPECT_EQ(package.Array(), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(package.newarr(), (Bytes{1, 2, 3, 4}));  // the last finished message is untouched
}

TEST(BluetoothWritePackage, WritingPastCapacityFailsAndWritesNothing) {
    BluetoothWritePackage package(3);
    package.StartPackage();
    package.AddBytes(std::uint16_t{0xABCD});
    EXPECT_THROW(package.AddBytes(std::uint16_t{0x1111}), PackageRangeError);  // only one byte left
    EXPECT_EQ(package.Position(), 2u);
    // The 16-bit write is refused as a whole: no half of it lands in the last byte, which a single
    // byte can still fill.
    EXPECT_EQ(package.Array(), (Bytes{0xCD, 0xAB, 0x00}));
    package.AddBytes(std::uint8_t{7});
    // The overflow error can also be caught as the standard std::out_of_range.
    EXPECT_THROW(package.AddBytes(std::uint8_t{8}), std::out_of_range);
    package.EndPackage();
    EXPECT_EQ(package.Array(), (Bytes{0xCD, 0xAB, 0x07}));

    // A capacity of zero is accepted and a message can be started; the first byte is what fails.
    BluetoothWritePackage none(0);
    none.StartPackage();
    EXPECT_THROW(none.AddBytes(std::uint8_t{1}), PackageRangeError);
}

TEST(BluetoothWritePackage, AddingOutsideAStartedMessageFails) {
    BluetoothWritePackage package(8);
    EXPECT_THROW(package.AddBytes(std::uint8_t{1}), PackageRangeError);
    EXPECT_THROW(package.EndPackage(), PackageRangeError);
    package.StartPackage();
    package.AddBytes(std::uint8_t{1});
    package.EndPackage();
    EXPECT_THROW(package.AddBytes(std::uint8_t{2}), PackageRangeError);
    EXPECT_EQ(package.Array(), Bytes{1});
    // A negative capacity is refused by the constructor, with a different error from the one for
    // range failures.
    EXPECT_THROW(BluetoothWritePackage(-1), std::invalid_argument);
}
