/*
 * Reads the four shipped wave tables from the data folder and checks, wave by wave, the limits
 * that let a level be played to its end. Each text goes through DataFiles, IniParser2 and
 * WaveTable::Read, and a table that fails to read stops the test with the reader's error. One
 * value is carried from level to level: a table's weighted difficulty must exceed that of the
 * table before it, so the order of kTables matters.
 */
#include "core/IniParser2.h"
#include "platform/engine/DataFiles.h"
#include "waves/WaveTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace holdout {
namespace {

/// The shipped levels' tables, first level first.
const char* const kTables[] = {"WavesArray", "WavesArray2", "WavesArray3", "WavesArray4"};

/// Zombie kind K is given difficulty K in the levels' spawn lists.
std::int64_t Difficulty(const WaveTable& t) {
    // A wave's quotas count once per spawn point: 3 of kind 1 and 2 of kind 4 at 2 points add (3 *
    // 1 + 2 * 4) * 2 = 22.
    std::int64_t sum = 0;
    for (std::int32_t w = 0; w < t.waves(); ++w) {
        for (int k = 0; k < WaveTable::kKinds; ++k) {
            sum += std::int64_t{t.ZombToSpawn[static_cast<std::size_t>(k)][static_cast<std::size_t>(w)]} * (k + 1) *
                   t.CountSpawnPoints[static_cast<std::size_t>(w)];
        }
    }
    return sum;
}

TEST(ShippedWaveTables, EveryLevelReadsWholeAndEveryWaveCanEnd) {
    engine::DataFiles files;
    files.AddFolder(HOLDOUT_SOURCE_DATA_DIR);
    // Starting at zero, the first level only has to hold some zombies to pass the comparison.
    std::int64_t previous = 0;
    for (const char* name : kTables) {
        SCOPED_TRACE(name);
        const std::optional<std::string> text = files.Read(std::string("text/") + name + ".txt");
        ASSERT_TRUE(text.has_value());
        const WaveTableRead read = WaveTable::Read(name, IniParser2::FromText(name, *text));
        ASSERT_TRUE(read.table.has_value()) << read.error;
        const WaveTable& t = *read.table;
        EXPECT_GE(t.waves(), 5);
        EXPECT_LE(t.waves(), 12);
        for (std::int32_t w = 0; w < t.waves(); ++w) {
            SCOPED_TRACE("wave " + std::to_string(w + 1));
            const auto i = static_cast<std::size_t>(w);
            EXPECT_GE(t.CountSpawnPoints[i], 1);
            EXPECT_LE(t.CountSpawnPoints[i], 2);  // every level lists at least two spawn points
            EXPECT_GE(t.MaxObjects[i], 1);
            int strongest = 0;
            int zombies = 0;
            for (int k = 0; k < WaveTable::kKinds; ++k) {
                const std::int32_t n = t.ZombToSpawn[static_cast<std::size_t>(k)][i];
                // Kinds with no quota are skipped, so after the loop `strongest` is the highest
                // kind the wave really uses.
                if (n == 0) continue;
                EXPECT_LT(k, 10) << "only kinds 1 to 10 are used";
                strongest = k + 1;
                zombies += n;
            }
            EXPECT_GT(zombies, 0);
            // A kind dearer than the budget would stay queued and the wave would never end.
            EXPECT_GE(t.MaxDifficul[i], strongest);
        }
        const std::int64_t difficulty = Difficulty(t);
        EXPECT_GT(difficulty, previous) << "each level is harder than the one before";
        previous = difficulty;
    }
}

}  // namespace
}  // namespace holdout
