/*
 * Reads bytes and 16-bit numbers from a received message with a cursor that moves from front to
 * back. StartRead takes the bytes and rewinds the cursor, and each read or skip then checks that
 * enough bytes are left before it moves. The last test sends values through the writer and the
 * ByteArrays helpers and back, showing what the wire format rounds away.
 */
#include "toolkit/BluetoothReadPackage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "toolkit/BluetoothWritePackage.h"
#include "toolkit/ByteArrays.h"
#include "toolkit/PackageRangeError.h"

using holdout::BluetoothReadPackage;
using holdout::BluetoothWritePackage;
using holdout::ByteArrays;
using holdout::PackageRangeError;

TEST(BluetoothReadPackage, ReadsLittleEndianFieldsInOrder) {
    BluetoothReadPackage package;
    package.StartRead({0x05, 0x34, 0x12});
    EXPECT_EQ(package.ReadByte(), 5);
    EXPECT_EQ(package.ReadUShort(), 0x1234);
    EXPECT_EQ(package.LastByte(), 5);
    EXPECT_EQ(package.LastUShort(), 0x1234);
    EXPECT_EQ(package.Position(), 3u);
    // A failed read changes neither the cursor nor the last value read.
    EXPECT_THROW(package.ReadByte(), PackageRangeError);
    EXPECT_EQ(package.Position(), 3u);
    EXPECT_EQ(package.LastByte(), 5);

    package.StartRead({0xF6, 0xFF, 0x09});
    EXPECT_EQ(package.Position(), 0u);
    // The low byte comes first, so F6 FF is 0xFFF6. It reads as the unsigned 65526, not as -10.
    EXPECT_EQ(package.ReadUShort(), 65526);
    EXPECT_EQ(package.ReadByte(), 9);
}

TEST(BluetoothReadPackage, SkipsMoveTheCursorWithoutReading) {
    BluetoothReadPackage package;
    package.StartRead({1, 2, 3, 4});
    package.SkipByte();
    package.SkipUShort();
    EXPECT_EQ(package.Position(), 3u);
    // Still the initial 0: a skip passes over the byte without storing it.
    EXPECT_EQ(package.LastByte(), 0);
    EXPECT_EQ(package.ReadByte(), 4);
}

TEST(BluetoothReadPackage, NothingIsReadPastTheEnd) {
    BluetoothReadPackage package;
    package.StartRead({0x07});
    EXPECT_THROW(package.ReadUShort(), PackageRangeError);  // a uint16 at the last byte
    EXPECT_THROW(package.SkipUShort(), PackageRangeError);
    // One byte was left and two were needed. Both calls failed before moving, so that byte can
    // still be read below.
    EXPECT_EQ(package.Position(), 0u);
    EXPECT_EQ(package.ReadByte(), 7);
    EXPECT_THROW(package.SkipByte(), PackageRangeError);
    EXPECT_EQ(package.Remaining(), 0u);

    package.StartRead({});
    EXPECT_THROW(package.ReadByte(), PackageRangeError);
}

TEST(BluetoothReadPackage, RoundTripOfEveryWireEncoding) {
    const float centerX = -500.0f;
    const float centerY = 20.0f;
    // The capacity of 16 is more than the nine bytes written; EndPackage cuts the array down to
    // those nine.
    BluetoothWritePackage writer(16);
    writer.StartPackage();
    // The argument's type picks the width, one byte or two, hence the explicit types on the
    // literals.
    writer.AddBytes(std::uint8_t{1});
    writer.AddBytes(ByteArrays::LowByte(255.9f));
    writer.AddBytes(ByteArrays::ConvertToByte({true, false, true, false, false, false, false, false}));
    writer.AddBytes(ByteArrays::OffsetToWire(-199.5f, centerX, true));  // offset 300 -> 2C 01
    writer.AddBytes(ByteArrays::OffsetToWire(275.0f, centerY, true));   // offset 255 is guarded -> 256
    writer.AddBytes(std::uint16_t{777});
    writer.EndPackage();
    EXPECT_EQ(writer.Array(), (std::vector<std::uint8_t>{0x01, 0xFF, 0x05, 0x2C, 0x01, 0x00, 0x01, 0x09, 0x03}));

    BluetoothReadPackage reader;
    // The bytes carry no types or field names, so the reads must repeat the order and widths of
    // the writes.
    reader.StartRead(writer.Array());
    EXPECT_EQ(reader.ReadByte(), 1);
    EXPECT_EQ(reader.ReadByte(), 255);
    const std::uint8_t flags = reader.ReadByte();
    EXPECT_EQ((std::array{ByteArrays::IsFlagSet(flags, 0), ByteArrays::IsFlagSet(flags, 1),
                          ByteArrays::IsFlagSet(flags, 2)}),
              (std::array{true, false, true}));
    // The offset 300.5 was cut to 300, so -199.5 comes back as -200.
    EXPECT_FLOAT_EQ(ByteArrays::OffsetFromWire(reader.ReadUShort(), centerX), -200.0f);
    // The guard turned the offset 255 into 256 so that its low byte is not 255, and 275 therefore
    // comes back as 276.
    EXPECT_FLOAT_EQ(ByteArrays::OffsetFromWire(reader.ReadUShort(), centerY), 276.0f);
    EXPECT_EQ(reader.ReadUShort(), 777);
    EXPECT_EQ(reader.Remaining(), 0u);
}
