#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace holdout {

/// Builds one outgoing message at a time: StartPackage, any number of AddBytes, EndPackage,
/// then the finished Array goes to the link.
class BluetoothWritePackage {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// A package of SizeOfBuffer bytes capacity, with no buffer yet. Throws
    /// std::invalid_argument for a negative capacity.
    explicit BluetoothWritePackage(std::int32_t SizeOfBuffer);

    /// Begins a message in a fresh zero-filled buffer of SizeOfArray bytes.
    void StartPackage();
    /// Writes the low byte then the high byte.
    void AddBytes(std::uint16_t value);
    void AddBytes(std::uint8_t value);
    /// Finishes the message: Array becomes exactly the bytes written, and Position returns to 0.
    void EndPackage();

    /// Bytes written since the last start.
    std::size_t Position() const { return position_; }
    /// Capacity in bytes.
    std::size_t SizeOfArray() const { return sizeOfArray_; }
    /// The working buffer while a message is built; the finished message after EndPackage.
    const Bytes& Array() const { return array_; }
    /// The last finished message.
    const Bytes& newarr() const { return newarr_; }

private:
    // Throws PackageRangeError, writing nothing, when count bytes do not fit the message being built.
    void Reserve(std::size_t count) const;

    std::size_t position_ = 0;
    std::size_t sizeOfArray_ = 0;
    bool building_ = false;
    Bytes array_;
    Bytes newarr_;
};

}  // namespace holdout
