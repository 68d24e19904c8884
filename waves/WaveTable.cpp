/*
 * Turns a parsed INI resource into one vector per column, or into an error text without a table.
 * Read takes the number of waves from the first section's name, then visits the columns by number:
 * ColumnName gives the section to look up and Column the vector to fill, so the two must agree on
 * the numbering. The first missing or bad value ends the read and discards what was filled so far.
 */
#include "waves/WaveTable.h"

#include "toolkit/UniScrs.h"

#include <utility>

namespace holdout {

namespace {

std::string Where(const std::string& resource, const std::string& section) {
    return "wave table \"" + resource + "\", section [" + section + "]";
}

/// N from a first section name such as "MaxObjects_12": the piece after the first "_".
std::optional<std::int32_t> WavesFromHeader(const std::string& header) {
    const auto first = header.find('_');
    if (first == std::string::npos) return std::nullopt;
    // The piece ends at a second underscore if there is one, so "MaxObjects_12_x" also gives 12.
    const auto second = header.find('_', first + 1);
    const std::string piece = header.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    return UniScrs::ParseInt32(piece);
}

}  // namespace

std::string WaveTable::ColumnName(int column) {
    switch (column) {
        case 0: return "MaxObjects";
        case 1: return "MaxDifficul";
        case 2: return "CountSpawnPoints";
        default: return "Zomb" + std::to_string(column - 2) + "ToSpawn";
    }
}

std::vector<std::int32_t>& WaveTable::Column(int column) {
    switch (column) {
        case 0: return MaxObjects;
        case 1: return MaxDifficul;
        case 2: return CountSpawnPoints;
        // Column 3 is kind 1 in slot 0, and column 22 is kind 20 in slot 19. The number is not
        // checked here, so it must stay below kColumns.
        default: return ZombToSpawn[static_cast<std::size_t>(column - 3)];
    }
}

WaveTableRead WaveTable::Read(const std::string& resource, const IniParser2& ini) {
    const std::vector<std::string> sections = ini.EnumSections();
    if (sections.empty()) return {std::nullopt, "wave table \"" + resource + "\" has no sections"};
    const std::optional<std::int32_t> n = WavesFromHeader(sections.front());
    if (!n || *n < 1) {
        return {std::nullopt, Where(resource, sections.front()) +
                                  ": the first section must be named column_N with N, the number of waves, at least 1"};
    }

    WaveTable table;
    for (int column = 0; column < kColumns; ++column) {
        // Every section must carry the same N as the first one.
        const std::string section = ColumnName(column) + "_" + std::to_string(*n);
        std::vector<std::int32_t>& values = table.Column(column);
        for (std::int32_t w = 1; w <= *n; ++w) {
            const std::string key = "y" + std::to_string(w);
            const std::optional<std::string> text = ini.GetSetting(section, key);
            if (!text) {
                // A section that lists no keys is reported as missing too.
                if (ini.EnumSection(section).empty()) return {std::nullopt, Where(resource, section) + " is missing"};
                return {std::nullopt, Where(resource, section) + ": no value for key " + key};
            }
            const std::optional<std::int32_t> value = UniScrs::ParseInt32(*text);
            if (!value || *value < 0) {
                return {std::nullopt, Where(resource, section) + ", key " + key + ": \"" + *text +
                                          "\" is not a decimal integer of at least 0"};
            }
            values.push_back(*value);
        }
    }
    // Each column now holds exactly N values, which lets waves() measure just one of them.
    return {std::move(table), {}};
}

}  // namespace holdout
