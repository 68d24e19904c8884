// The behaviour every preference store shares, run against each of them.
#include "platform/prefs/FilePrefStore.h"
#include "platform/prefs/MemoryPrefStore.h"
#include "tests/prefs/PrefTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace prefs::test {
namespace {

struct MemoryMaker {
    std::unique_ptr<PrefStore> Make() { return std::make_unique<MemoryPrefStore>(); }
};

// The folder is a member because the store works inside it for the whole test; a local in Make
// would be deleted on return.
struct FileMaker {
    TempFolder folder;
    std::unique_ptr<PrefStore> Make() { return std::make_unique<FilePrefStore>(folder.path()); }
};

// GoogleTest builds a new fixture for each test and maker, so no test sees values that another one
// set.
template <typename Maker>
class PrefStoreContract : public ::testing::Test {
protected:
    // Must stay declared before store: store is initialised from it, and members are destroyed in
    // reverse order, so the store goes before its folder is removed.
    Maker maker;
    std::unique_ptr<PrefStore> store = maker.Make();
};

using Makers = ::testing::Types<MemoryMaker, FileMaker>;
TYPED_TEST_SUITE(PrefStoreContract, Makers);

TYPED_TEST(PrefStoreContract, MissingKeysGiveTheDefaults) {
    // The fixture is a template base here, so its members are found only through this.
    PrefStore& store = *this->store;
    EXPECT_FALSE(store.HasKey("Almazes"));
    EXPECT_EQ(store.GetInt("Almazes"), 0);
    EXPECT_EQ(store.GetInt("Almazes", 7), 7);
    EXPECT_EQ(store.GetString("LevelsArray"), "");
    EXPECT_EQ(store.GetString("LevelsArray", "0|0"), "0|0");
}

TYPED_TEST(PrefStoreContract, ReadingTheOtherKindGivesTheDefault) {
    PrefStore& store = *this->store;
    store.SetInt("Almazes", 120);
    store.SetString("LevelsArray", "1|0|1");

    EXPECT_TRUE(store.HasKey("Almazes"));
    EXPECT_TRUE(store.HasKey("LevelsArray"));
    EXPECT_EQ(store.GetInt("Almazes", -1), 120);
    // A number is not turned into text: the default comes back, not "120".
    EXPECT_EQ(store.GetString("Almazes", "none"), "none");
    EXPECT_EQ(store.GetString("LevelsArray", "none"), "1|0|1");
    EXPECT_EQ(store.GetInt("LevelsArray", -1), -1);
}

TYPED_TEST(PrefStoreContract, SettingTheOtherKindReplacesTheValue) {
    PrefStore& store = *this->store;
    store.SetInt("key", 5);
    store.SetString("key", "text");
    EXPECT_EQ(store.GetString("key"), "text");
    EXPECT_EQ(store.GetInt("key", -1), -1);

    store.SetInt("key", 6);
    EXPECT_EQ(store.GetInt("key"), 6);
    EXPECT_EQ(store.GetString("key", "gone"), "gone");
}

TYPED_TEST(PrefStoreContract, DeleteKeyRemovesOnlyThatKeyAndDeleteAllEverything) {
    PrefStore& store = *this->store;
    store.SetInt("a", 1);
    store.SetString("b", "two");
    store.SetInt("c", 3);

    store.DeleteKey("a");
    // Deleting an unknown key must leave the others as they are.
    store.DeleteKey("never set");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetString("b"), "two");
    EXPECT_EQ(store.GetInt("c"), 3);

    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_FALSE(store.HasKey("c"));
}

TYPED_TEST(PrefStoreContract, TextThatIsNotUtf8IsRefusedAndSavingStillWorks) {
    PrefStore& store = *this->store;
    // Has to be in place before the refused writes, since it sees only what is logged while it
    // lives.
    LogCapture log;
    store.SetString("bad text", "ok\xff\xfe");
    // 0xC3 opens a two-byte sequence that never gets its second byte, so the key itself is
    // invalid.
    store.SetInt("bad key \xc3", 1);
    store.SetString("kept", "before");
    store.SetString("kept", "\xed\xa0\x80");  // an encoded surrogate half

    EXPECT_FALSE(store.HasKey("bad text"));
    EXPECT_FALSE(store.HasKey("bad key \xc3"));
    EXPECT_EQ(store.GetString("kept"), "before");
    // One warning for each refused write: the bad text, the bad key and the surrogate. The refused
    // overwrite leaves "before" in place.
    EXPECT_EQ(log.lines("warning").size(), 3u);
    EXPECT_TRUE(store.Save());
}

TYPED_TEST(PrefStoreContract, SaveSucceedsAndClearsLastError) {
    PrefStore& store = *this->store;
    store.SetInt("CountRuns", 2);
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(store.lastError(), "");
}

}  // namespace
}  // namespace prefs::test
