/*
 * Walks a cursor through a message it owns, checking the remaining length before each read or skip
 * touches the bytes.
 */
#include "toolkit/BluetoothReadPackage.h"

#include <string>
#include <utility>

#include "toolkit/PackageRangeError.h"

namespace holdout {

void BluetoothReadPackage::StartRead(Bytes _array) {
    array_ = std::move(_array);
    position_ = 0;
}

// Runs before any state changes, which is what keeps the cursor in place on a throw. At position 3
// of a 4-byte message, a two-byte read finds 1 byte left and throws.
void BluetoothReadPackage::Require(std::size_t count) const {
    if (Remaining() < count) {
        throw PackageRangeError("BluetoothReadPackage: " + std::to_string(count) + " bytes at position " +
                                std::to_string(position_) + " pass the end of a " + std::to_string(array_.size()) +
                                "-byte message");
    }
}

std::uint8_t BluetoothReadPackage::ReadByte() {
    Require(1);
    lastByte_ = array_[position_];
    position_ += 1;
    return lastByte_;
}

std::uint16_t BluetoothReadPackage::ReadUShort() {
    Require(2);
    // Bytes 0x34, 0x12 give 0x1234.
    lastUShort_ = static_cast<std::uint16_t>(array_[position_] | (array_[position_ + 1] << 8));
    position_ += 2;
    return lastUShort_;
}

void BluetoothReadPackage::SkipByte() {
    Require(1);
    position_ += 1;
}

void BluetoothReadPackage::SkipUShort() {
    Require(2);
    position_ += 2;
}

}  // namespace holdout
