#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace holdout {

/// Reads one incoming message field by field. Every read or skip that would pass the end of the
/// message throws PackageRangeError and leaves the cursor where it was.
class BluetoothReadPackage {
public:
    using Bytes = std::vector<std::uint8_t>;

    BluetoothReadPackage() = default;

    /// Begins reading _array from its first byte. Pass it with std::move to avoid a copy.
    void StartRead(Bytes _array);
    std::uint8_t ReadByte();
    /// The little-endian value of the next two bytes.
    std::uint16_t ReadUShort();
    void SkipByte();
    void SkipUShort();

    /// Read cursor.
    std::size_t Position() const { return position_; }
    /// Bytes left after the cursor.
    std::size_t Remaining() const { return array_.size() - position_; }
    /// Value returned by the last ReadUShort.
    std::uint16_t LastUShort() const { return lastUShort_; }
    /// Value returned by the last ReadByte.
    std::uint8_t LastByte() const { return lastByte_; }
    const Bytes& Array() const { return array_; }

private:
    void Require(std::size_t count) const;

    std::size_t position_ = 0;
    std::uint16_t lastUShort_ = 0;
    std::uint8_t lastByte_ = 0;
    Bytes array_;
};

}  // namespace holdout
