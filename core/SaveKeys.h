#pragma once

#include <cstdint>

namespace holdout {

/// A whole number kept in the preference store.
struct SavedInt {
    const char* key;
    std::int32_t fallback;  ///< what a fresh installation reads
};

/// A list of numbers kept as text; shorter stored lists are rewritten as zeros of this size.
struct SavedList {
    const char* key;
    std::int32_t size;  ///< entries at least
};

/// A table of numbers kept as text.
struct SavedTable {
    const char* key;
    std::int32_t rows;
    std::int32_t columns;
};

/// The stored progress: every key of the preference store with its default or its size.
namespace SaveKeys {
inline constexpr SavedInt Almazes{"Almazes", 0};
inline constexpr SavedInt CountRuns{"CountRuns", 1};
/// 1 once the first steps of level 1 were shown to the end or skipped.
inline constexpr SavedInt FirstStepsSeen{"FirstStepsSeen", 0};
inline constexpr SavedList SpellsArray{"SpellsArray", 20};
inline constexpr SavedList LevelsArray{"LevelsArray", 10};
inline constexpr SavedList SelectedHeroes{"SelectedHeroes", 4};
inline constexpr SavedTable HeroUpgrades{"HeroUpgrades", 10, 12};
}  // namespace SaveKeys

}  // namespace holdout
