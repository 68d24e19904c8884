/*
 * Checks that the in-memory store keeps live values, which the setters change, apart from the copy
 * left by the last successful save, so tests can tell flushed data from unflushed.
 */
#include "platform/prefs/MemoryPrefStore.h"

#include <gtest/gtest.h>

namespace prefs {
namespace {

TEST(MemoryPrefStore, SavedHoldsWhatTheLatestSaveFlushed) {
    MemoryPrefStore store;
    store.SetInt("Almazes", 10);
    EXPECT_FALSE(store.saved().HasKey("Almazes"));
    EXPECT_EQ(store.values().GetInt("Almazes", 0), 10);

    EXPECT_TRUE(store.Save());
    // Both writes come after the save, so the saved copy must still hold 10 and lack CountRuns
    // until the next Save.
    store.SetInt("Almazes", 20);
    store.SetInt("CountRuns", 3);
    EXPECT_EQ(store.saved().GetInt("Almazes", 0), 10);
    EXPECT_FALSE(store.saved().HasKey("CountRuns"));
    EXPECT_EQ(store.saveCount(), 1);

    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.saved(), store.values());
    EXPECT_EQ(store.saveCount(), 2);
}

TEST(MemoryPrefStore, AFailingSaveKeepsTheLastSavedStateAndSaysWhy) {
    MemoryPrefStore store;
    store.SetInt("Almazes", 1);
    ASSERT_TRUE(store.Save());

    store.setSaveFailure("disk full");
    store.SetInt("Almazes", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.lastError(), "disk full");
    EXPECT_EQ(store.saved().GetInt("Almazes", 0), 1);
    // Failed attempts count as well: one success plus one failure makes 2.
    EXPECT_EQ(store.saveCount(), 2);

    store.setSaveFailure("");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.lastError(), "");
    EXPECT_EQ(store.saved().GetInt("Almazes", 0), 2);
}

}  // namespace
}  // namespace prefs
