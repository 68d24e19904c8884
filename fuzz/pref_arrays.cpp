// The integer arrays and tables kept as text in the saved progress: any stored text reads as
// entries in their places (unreadable ones 0), what is read writes back and reads the same, and a
// table always has the size asked for.
#include "fuzz/FuzzCheck.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "toolkit/UniScrs.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

using holdout::UniScrs;
using holdout::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    // Bytes 0 and 1: a table's size; byte 2: its separator; the rest: the stored text.
    const int rows = data[0] % 12;
    const int columns = data[1] % 12;
    const char comma = static_cast<char>(data[2]);
    const std::string text(reinterpret_cast<const char*>(data) + 3, size - 3);

    prefs::MemoryPrefStore store;
    store.SetString("A", text);
    if (!store.HasKey("A")) return 0;  // not UTF-8: the store keeps no such text
    const UniScrs::IntArray array = UniScrs::PrefsIntArrayGet(store, "A");
    const auto pieces = text.empty() ? 0 : std::count(text.begin(), text.end(), '|') + 1;
    Check(array.size() == static_cast<std::size_t>(pieces), "an array has not one entry per piece");
    std::size_t start = 0;
    for (const std::int32_t entry : array) {
        const std::size_t stop = std::min(text.find('|', start), text.size());
        Check(entry == UniScrs::ParseInt32(std::string_view(text).substr(start, stop - start)).value_or(0),
              "an entry is not its piece read as a number");
        start = stop + 1;
    }
    UniScrs::PrefsIntArraySet(store, "B", array);
    Check(UniScrs::PrefsIntArrayGet(store, "B") == array, "an array does not read back as written");

    const UniScrs::IntTable table = UniScrs::IntStrToArray2(text, rows, columns, comma);
    Check(table.size() == static_cast<std::size_t>(rows), "a table has the wrong number of rows");
    for (const auto& row : table) Check(row.size() == static_cast<std::size_t>(columns), "a row has the wrong length");
    if (comma != '-' && comma != '+' && (comma < '0' || comma > '9') && comma != ' ' && comma != '\t') {
        Check(UniScrs::IntStrToArray2(UniScrs::IntArray2ToStr(table, comma), rows, columns, comma) == table,
              "a table does not read back as written");
    }
    const UniScrs::IntTable stored = UniScrs::PrefsIntArray2Get(store, "A", rows, columns);
    Check(stored.size() == static_cast<std::size_t>(rows), "a stored table has the wrong number of rows");
    for (const auto& row : stored) Check(row.size() == static_cast<std::size_t>(columns), "a stored row has the wrong length");

    if (const auto number = UniScrs::ParseInt32(text)) {
        Check(UniScrs::ParseInt32(std::to_string(*number)) == number, "a number does not read back as printed");
    }
    return 0;
}
