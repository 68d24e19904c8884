// INI text and the wave tables read from it: the table does not depend on which line ends the text
// uses, it writes back to text that reads as the same table, and a wave table is whole or refused.
#include "core/IniParser2.h"
#include "fuzz/FuzzCheck.h"
#include "waves/WaveTable.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using holdout::IniParser2;
using holdout::WaveTable;
using holdout::fuzz::Check;

namespace {

std::optional<IniParser2> Read(std::string_view text) {
    try {
        return IniParser2::FromText("fuzz.ini", text);
    } catch (const IniParser2::LoadError&) {
        return std::nullopt;
    }
}

std::optional<IniParser2::Table> TableOf(std::string_view text) {
    auto ini = Read(text);
    return ini ? std::optional(ini->keyPairs()) : std::nullopt;
}

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

/// The table as INI text, or nullopt when a key cannot be written as it reads (a key without a
/// value that looks like a section header).
std::optional<std::string> Write(const IniParser2::Table& table) {
    std::string text;
    std::map<std::string, std::vector<std::string>> sections;
    for (const auto& [pair, value] : table) {
        if (!value && pair.Key.size() >= 2 && pair.Key.front() == '[' && pair.Key.back() == ']') return std::nullopt;
        sections[pair.Section].push_back(pair.Key + (value ? "=" + *value : ""));
    }
    for (const auto& [section, lines] : sections) {
        text += "[" + section + "]\n";
        for (const auto& line : lines) text += line + "\n";
    }
    return text;
}

void CheckWaveTable(const IniParser2& ini) {
    const auto read = WaveTable::Read("fuzz", ini);
    Check(read.table.has_value() == read.error.empty(), "a wave table is both read and refused, or neither");
    if (!read.table) return;
    const auto& t = *read.table;
    const auto waves = static_cast<std::size_t>(t.waves());
    Check(t.MaxDifficul.size() == waves && t.CountSpawnPoints.size() == waves, "wave table columns differ in length");
    for (const auto& column : t.ZombToSpawn) Check(column.size() == waves, "a zombie column differs in length");
    for (int c = 0; c < WaveTable::kColumns; ++c) {
        for (std::size_t w = 1; w <= waves; ++w) {
            const auto value = ini.GetSetting(WaveTable::ColumnName(c) + "_" + std::to_string(waves), "y" + std::to_string(w));
            Check(value.has_value(), "a wave table read a value that is not there");
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto ini = Read(text);
    const auto table = ini ? std::optional(ini->keyPairs()) : std::nullopt;

    // "\r\n" for every "\n": a lone "\n" becomes "\r\n", and a "\r\n" becomes an empty line more.
    std::string crlf;
    crlf.reserve(text.size() * 2);
    for (const char c : text) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    Check(TableOf(crlf) == table, "the table depends on the line ends");
    if (!ini) return 0;

    for (const auto& [pair, value] : *table) {
        Check(ini->GetSetting(Lower(pair.Section), Lower(pair.Key)) == value, "a key does not read back in any case");
    }
    if (const auto written = Write(*table)) {
        Check(TableOf(*written) == table, "a table written as text reads back differently");
    }
    CheckWaveTable(*ini);
    return 0;
}
