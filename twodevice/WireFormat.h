#pragma once

#include "toolkit/BluetoothReadPackage.h"
#include "toolkit/ByteArrays.h"
#include "toolkit/PackageRangeError.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace holdout::wire {

// A record of a two-device message lists its fields in wire order, the way the registry's records
// describe themselves:
//
//     template <class Fields>
//     static constexpr void Describe(Fields& f) { f.field("id", &R::id).offset("x", &R::x); }
//
//   field   one byte (a std::uint8_t member) or two bytes, low byte first (a std::uint16_t member)
//   offset  two bytes of a position offset; an offset whose low byte is 255 is sent one higher
//   record  a nested record
//   list    a count of two bytes, low byte first, then that many records (at most 65535)
//
// A message is a record with its code (`static constexpr std::uint8_t kCode`), which comes first
// on the wire, and the device it is meant for (`static constexpr Receiver kFor`). The writer, the
// reader and the length check all walk this one description.

/// The device a message is meant for.
enum class Receiver { Client, Server, Either };

using Bytes = std::vector<std::uint8_t>;

/// The low byte a guarded offset never has.
constexpr std::uint8_t kGuardedByte = 255;
constexpr std::size_t kMaxCount = 65535;

template <class M>
constexpr bool kWireField = std::is_same_v<M, std::uint8_t> || std::is_same_v<M, std::uint16_t>;

// ----- sizes -----

template <class R>
constexpr std::size_t FixedSize();

/// Bytes of a record when every list in it is empty.
template <class R>
class Sizer {
public:
    template <class M>
    constexpr Sizer& field(const char*, M R::*) {
        static_assert(kWireField<M>, "a wire field is one or two bytes");
        size += sizeof(M);
        return *this;
    }
    constexpr Sizer& offset(const char*, std::uint16_t R::*) {
        size += 2;
        return *this;
    }
    template <class S>
    constexpr Sizer& record(const char*, S R::*) {
        size += FixedSize<S>();
        return *this;
    }
    template <class S>
    constexpr Sizer& list(const char*, std::vector<S> R::*) {
        size += 2;
        return *this;
    }

    std::size_t size = 0;
};

template <class R>
constexpr std::size_t FixedSize() {
    Sizer<R> s;
    R::Describe(s);
    return s.size;
}

/// Bytes of a message with every list empty, its code included.
template <class M>
constexpr std::size_t MessageSize() {
    return 1 + FixedSize<M>();
}

// ----- writing -----

/// Collects bytes the way a write package does, without a capacity.
struct ByteSink {
    Bytes bytes;
    void AddBytes(std::uint8_t value) { bytes.push_back(value); }
    void AddBytes(std::uint16_t value) {
        bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(value >> 8));
    }
};

template <class R, class Sink>
void WriteRecord(const R& record, Sink& out);

/// Writes a record's fields to a sink with AddBytes (a write package or a ByteSink).
template <class R, class Sink>
class Writer {
public:
    Writer(const R& record, Sink& out) : record_(record), out_(out) {}

    template <class M>
    Writer& field(const char*, M R::*member) {
        out_.AddBytes(record_.*member);
        return *this;
    }
    Writer& offset(const char*, std::uint16_t R::*member) {
        out_.AddBytes(ByteArrays::UShortIncreaseConflict(record_.*member, kGuardedByte));
        return *this;
    }
    template <class S>
    Writer& record(const char*, S R::*member) {
        WriteRecord(record_.*member, out_);
        return *this;
    }
    template <class S>
    Writer& list(const char* name, std::vector<S> R::*member) {
        const std::vector<S>& entries = record_.*member;
        if (entries.size() > kMaxCount) throw PackageRangeError(std::string(name) + ": more than 65535 entries");
        out_.AddBytes(static_cast<std::uint16_t>(entries.size()));
        for (const S& entry : entries) WriteRecord(entry, out_);
        return *this;
    }

private:
    const R& record_;
    Sink& out_;
};

template <class R, class Sink>
void WriteRecord(const R& record, Sink& out) {
    Writer<R, Sink> writer(record, out);
    R::Describe(writer);
}

/// Writes a message, its code first.
template <class M, class Sink>
void WriteMessage(const M& message, Sink& out) {
    out.AddBytes(M::kCode);
    WriteRecord(message, out);
}

template <class M>
Bytes Encode(const M& message) {
    ByteSink sink;
    sink.bytes.reserve(MessageSize<M>());
    WriteMessage(message, sink);
    return std::move(sink.bytes);
}

// ----- reading -----

template <class R>
void ReadRecord(R& record, BluetoothReadPackage& in);

/// Reads a record's fields from a read package (which throws PackageRangeError past its end).
template <class R>
class Reader {
public:
    Reader(R& record, BluetoothReadPackage& in) : record_(record), in_(in) {}

    template <class M>
    Reader& field(const char*, M R::*member) {
        if constexpr (std::is_same_v<M, std::uint8_t>) {
            record_.*member = in_.ReadByte();
        } else {
            record_.*member = in_.ReadUShort();
        }
        return *this;
    }
    Reader& offset(const char*, std::uint16_t R::*member) {
        record_.*member = in_.ReadUShort();
        return *this;
    }
    template <class S>
    Reader& record(const char*, S R::*member) {
        ReadRecord(record_.*member, in_);
        return *this;
    }
    /// The count was measured against the message's length before (LayoutError).
    template <class S>
    Reader& list(const char*, std::vector<S> R::*member) {
        std::vector<S>& entries = record_.*member;
        entries.assign(in_.ReadUShort(), S{});
        for (S& entry : entries) ReadRecord(entry, in_);
        return *this;
    }

private:
    R& record_;
    BluetoothReadPackage& in_;
};

template <class R>
void ReadRecord(R& record, BluetoothReadPackage& in) {
    Reader<R> reader(record, in);
    R::Describe(reader);
}

/// Reads message M from a package whose cursor stands just past the code.
template <class M>
M Decode(BluetoothReadPackage& in) {
    M message;
    ReadRecord(message, in);
    return message;
}

// ----- the length check -----

/// Where the bytes of a message ended first, if they did.
struct Cut {
    std::size_t at = 0;
    const char* in = nullptr;
};

template <class R>
void MeasureRecord(const Bytes& data, Cut& cut);

/// Walks a record's description over raw bytes, reading only the counts of its lists.
template <class R>
class Measurer {
public:
    Measurer(const Bytes& data, Cut& cut) : data_(data), cut_(cut) {}

    template <class M>
    Measurer& field(const char* name, M R::*) {
        Need(sizeof(M), name);
        return *this;
    }
    Measurer& offset(const char* name, std::uint16_t R::*) {
        Need(2, name);
        return *this;
    }
    template <class S>
    Measurer& record(const char*, S R::*) {
        if (cut_.in == nullptr) MeasureRecord<S>(data_, cut_);
        return *this;
    }
    template <class S>
    Measurer& list(const char* name, std::vector<S> R::*) {
        if (!Need(2, name)) return *this;
        const std::size_t count = data_[cut_.at - 2] | (std::size_t{data_[cut_.at - 1]} << 8);
        // Each entry takes at least one byte: a count beyond what is left is cut at once.
        if (count > data_.size() - cut_.at) {
            cut_.in = name;
            return *this;
        }
        return Entries<S>(count, name);
    }

private:
    template <class S>
    Measurer& Entries(std::size_t count, const char* name) {
        for (std::size_t i = 0; i < count && cut_.in == nullptr; ++i) MeasureRecord<S>(data_, cut_);
        if (cut_.in != nullptr) cut_.in = name;
        return *this;
    }
    bool Need(std::size_t count, const char* name) {
        if (cut_.in != nullptr) return false;
        if (data_.size() - cut_.at < count) {
            cut_.in = name;
            return false;
        }
        cut_.at += count;
        return true;
    }

    const Bytes& data_;
    Cut& cut_;
};

template <class R>
void MeasureRecord(const Bytes& data, Cut& cut) {
    Measurer<R> measurer(data, cut);
    R::Describe(measurer);
}

/// Why `data` (its code included) is not exactly one message M; "" when it is.
template <class M>
std::string LayoutError(const Bytes& data) {
    Cut cut{1, nullptr};
    MeasureRecord<M>(data, cut);
    const std::string code = "code " + std::to_string(M::kCode);
    if (cut.in != nullptr) return code + " ends inside its " + cut.in + " (" + std::to_string(data.size()) + " bytes)";
    if (cut.at != data.size()) return code + " takes " + std::to_string(cut.at) + " bytes, not " + std::to_string(data.size());
    return "";
}

// ----- the messages by code -----

template <class... M>
struct MessageList {};

/// Calls `f.template operator()<M>()` for the message M of the list whose code is `code`; false
/// when none has it.
template <class F, class... M>
bool ForCode(std::uint8_t code, F&& f, MessageList<M...>) {
    return ((code == M::kCode ? (f.template operator()<M>(), true) : false) || ...);
}

}  // namespace holdout::wire
