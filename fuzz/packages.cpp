// The message packages: what one device writes reads back the same on the other, and reading a
// message of any bytes never passes its end.
#include "fuzz/FuzzCheck.h"
#include "toolkit/BluetoothReadPackage.h"
#include "toolkit/BluetoothWritePackage.h"
#include "toolkit/ByteArrays.h"
#include "toolkit/PackageRangeError.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <vector>

using holdout::BluetoothReadPackage;
using holdout::BluetoothWritePackage;
using holdout::ByteArrays;
using holdout::PackageRangeError;
using holdout::fuzz::Check;

namespace {

struct Field {
    bool wide;
    std::uint16_t value;
};

/// Writes the fields into a package of `capacity` bytes; the ones that do not fit are refused
/// whole and leave the package as it was. Returns the fields written.
std::vector<Field> WriteAndCheck(BluetoothWritePackage& out, const std::vector<Field>& fields) {
    std::vector<Field> written;
    std::vector<std::uint8_t> expected;
    out.StartPackage();
    for (const Field& f : fields) {
        const std::size_t before = out.Position();
        try {
            if (f.wide) {
                out.AddBytes(f.value);
            } else {
                out.AddBytes(static_cast<std::uint8_t>(f.value));
            }
        } catch (const PackageRangeError&) {
            Check(out.Position() == before, "a refused field moves the write cursor");
            Check(before + (f.wide ? 2 : 1) > out.SizeOfArray(), "a field that fits is refused");
            // A short may be refused where a byte still fits; past a refused byte nothing fits.
            if (!f.wide) break;
            continue;
        }
        written.push_back(f);
        expected.push_back(static_cast<std::uint8_t>(f.value));
        if (f.wide) expected.push_back(static_cast<std::uint8_t>(f.value >> 8));
        Check(out.Position() == expected.size(), "the write cursor counts the bytes written");
    }
    out.EndPackage();
    Check(out.Array() == expected && out.newarr() == expected, "the finished message is the bytes written");
    Check(out.Position() == 0, "a finished message leaves the cursor at 0");
    return written;
}

/// Reads a message of any bytes by the script; a read that would pass the end throws and moves nothing.
void ReadAnything(FuzzedDataProvider& in, const std::vector<std::uint8_t>& message) {
    BluetoothReadPackage read;
    read.StartRead(message);
    for (int reads = 0; reads < 64 && in.remaining_bytes() > 0; ++reads) {
        const int op = in.ConsumeIntegralInRange(0, 3);
        const std::size_t at = read.Position();
        const std::size_t need = op % 2 == 0 ? 1 : 2;
        try {
            switch (op) {
                case 0: Check(read.ReadByte() == message[at], "a byte reads as it was sent"); break;
                case 1:
                    Check(read.ReadUShort() == (message[at] | message[at + 1] << 8), "a short reads little-endian");
                    break;
                case 2: read.SkipByte(); break;
                default: read.SkipUShort(); break;
            }
        } catch (const PackageRangeError&) {
            Check(read.Position() == at, "a refused read moves the read cursor");
            Check(at + need > message.size(), "a read within the message is refused");
            if (read.Remaining() == 0) break;  // every further read is refused too
            continue;
        }
        Check(read.Position() == at + need, "a read moves the cursor by its size");
        Check(read.Remaining() == message.size() - read.Position(), "remaining bytes add up");
    }
}

void ByteArrayHelpers(const std::vector<std::uint8_t>& message) {
    std::vector<std::uint8_t> rest = message;
    while (!rest.empty()) {
        const std::vector<std::uint8_t> before = rest;
        if (rest.size() >= 2 && rest[0] % 2 == 0) {
            Check(ByteArrays::ArrayReadUShort(rest) == (before[0] | before[1] << 8), "ArrayReadUShort");
            Check(rest.size() == before.size() - 2, "ArrayReadUShort takes two bytes");
        } else if (rest.size() == 1 && rest[0] % 2 == 0) {
            try {
                ByteArrays::ArrayReadUShort(rest);
                Check(false, "a short read from one byte");
            } catch (const PackageRangeError&) {
                Check(rest == before, "a refused ArrayReadUShort changes the array");
            }
            rest.clear();
        } else {
            Check(ByteArrays::ArrayReadByte(rest) == before[0], "ArrayReadByte");
        }
    }
    const std::uint8_t b = message.empty() ? 0 : message[0];
    Check(ByteArrays::ConvertToByte([&] {
              std::array<bool, 8> bits{};
              const auto msb = ByteArrays::ConvertByteToBoolArray(b);
              for (int i = 0; i < 8; ++i) bits[static_cast<std::size_t>(i)] = msb[static_cast<std::size_t>(7 - i)];
              return bits;
          }()) == b,
          "a flags byte survives its bool arrays");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The first half: a package capacity and fields to write; the rest: a message to read.
    BluetoothWritePackage out(in.ConsumeIntegralInRange<std::int32_t>(0, 300));
    std::vector<Field> fields(in.ConsumeIntegralInRange<std::size_t>(0, 160));
    for (Field& f : fields) f = {in.ConsumeBool(), in.ConsumeIntegral<std::uint16_t>()};
    const std::vector<Field> written = WriteAndCheck(out, fields);

    BluetoothReadPackage back;
    back.StartRead(out.newarr());
    for (const Field& f : written) {
        if (f.wide) {
            Check(back.ReadUShort() == f.value, "a short reads back as written");
        } else {
            Check(back.ReadByte() == static_cast<std::uint8_t>(f.value), "a byte reads back as written");
        }
    }
    Check(back.Remaining() == 0, "the message is read to its end");

    const std::vector<std::uint8_t> message = in.ConsumeBytes<std::uint8_t>(in.ConsumeIntegralInRange(0, 512));
    ByteArrayHelpers(message);
    ReadAnything(in, message);
    return 0;
}
