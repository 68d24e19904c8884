#pragma once

#include "core/IniParser2.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

/// The columns of a level's wave table, read whole or not at all.
///
/// The table is an INI resource of 23 sections, one per column, each named column + "_" + N
/// (N = number of waves) and holding the keys "y1" ... "yN", one per wave, each a decimal integer
/// of at least 0. N comes from the name of the first section. Lines before the first section
/// header are free notes: the reader files them under its "ROOT" section, which is not read here.
struct WaveTableRead;

class WaveTable {
public:
    /// Zombie kinds that the table gives quotas for.
    static constexpr int kKinds = 20;
    static constexpr int kColumns = 3 + kKinds;

    /// Reads the columns of the parsed resource `resource`.
    static WaveTableRead Read(const std::string& resource, const IniParser2& ini);

    /// "MaxObjects", "MaxDifficul", "CountSpawnPoints", then "Zomb1ToSpawn" ... "Zomb20ToSpawn".
    static std::string ColumnName(int column);

    std::int32_t waves() const { return static_cast<std::int32_t>(MaxObjects.size()); }

    /// Per wave (entry w - 1 for wave w): the tag limit and difficulty budget of each active spawn
    /// point, the number of active spawn points.
    std::vector<std::int32_t> MaxObjects;
    std::vector<std::int32_t> MaxDifficul;
    std::vector<std::int32_t> CountSpawnPoints;
    /// ZombToSpawn[k - 1][w - 1]: zombies of kind k that each active spawn point adds at wave w.
    std::array<std::vector<std::int32_t>, kKinds> ZombToSpawn;

private:
    std::vector<std::int32_t>& Column(int column);
};

/// A wave table, or what is wrong with the resource (resource, section, key and value named).
struct WaveTableRead {
    std::optional<WaveTable> table;
    std::string error;
};

}  // namespace holdout
