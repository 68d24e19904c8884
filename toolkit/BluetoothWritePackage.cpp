/*
 * Fills a fixed-capacity buffer between a start and an end call, then trims it to the bytes
 * written and keeps a copy.
 */
#include "toolkit/BluetoothWritePackage.h"

#include <stdexcept>
#include <string>

#include "toolkit/PackageRangeError.h"

namespace holdout {

namespace {

// Checks the sign before the cast, which would turn -1 into a huge capacity.
std::size_t CheckedCapacity(std::int32_t SizeOfBuffer) {
    if (SizeOfBuffer < 0) throw std::invalid_argument("BluetoothWritePackage: negative capacity");
    return static_cast<std::size_t>(SizeOfBuffer);
}

}  // namespace

BluetoothWritePackage::BluetoothWritePackage(std::int32_t SizeOfBuffer) : sizeOfArray_(CheckedCapacity(SizeOfBuffer)) {}

void BluetoothWritePackage::StartPackage() {
    // Always a new buffer: a finished message handed to the link is never written again.
    array_ = Bytes(sizeOfArray_, 0);
    position_ = 0;
    building_ = true;
}

void BluetoothWritePackage::Reserve(std::size_t count) const {
    if (!building_) throw PackageRangeError("BluetoothWritePackage: no message started");
    // Subtracting cannot wrap, since the position never passes the capacity.
    if (sizeOfArray_ - position_ < count) {
        throw PackageRangeError("BluetoothWritePackage: " + std::to_string(count) + " more bytes at position " +
                                std::to_string(position_) + " pass the capacity of " + std::to_string(sizeOfArray_));
    }
}

// The argument's type picks the one- or two-byte overload, so a plain int literal is ambiguous and
// needs a cast. 0x1234 is stored as 0x34, 0x12.
void BluetoothWritePackage::AddBytes(std::uint16_t value) {
    Reserve(2);
    array_[position_] = static_cast<std::uint8_t>(value & 0xFFu);
    array_[position_ + 1] = static_cast<std::uint8_t>(value >> 8);
    position_ += 2;
}

void BluetoothWritePackage::AddBytes(std::uint8_t value) {
    Reserve(1);
    array_[position_] = value;
    position_ += 1;
}

void BluetoothWritePackage::EndPackage() {
    if (!building_) throw PackageRangeError("BluetoothWritePackage: no message started");
    // Drops the unused tail: 3 bytes written into a capacity of 10 leave an array of 3.
    array_.resize(position_);
    // This copy survives the next StartPackage, which replaces array_.
    newarr_ = array_;
    position_ = 0;
    building_ = false;
}

}  // namespace holdout
