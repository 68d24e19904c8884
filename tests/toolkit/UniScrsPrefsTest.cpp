/*
 * Checks how integer arrays, tables and flags are kept in a preference store. An array is stored
 * as decimals joined by '|', and a table as its rows end to end with no mark between them, so the
 * reader must supply the row and column counts. Reading an array leaves the store alone, whereas
 * PrefsIntArrayInit and the table reader replace a text of the wrong length with zeros and save
 * it. The store's saved() side shows what was really saved and not merely set.
 */
#include "toolkit/UniScrs.h"

#include "platform/prefs/MemoryPrefStore.h"

#include <gtest/gtest.h>

#include <string>

namespace holdout {
namespace {

using IntArray = UniScrs::IntArray;

// Puts the separator between the copies but not at the end: three copies of "0" give "0|0|0".
std::string Repeat(const std::string& piece, int n, char comma = '|') {
    std::string out;
    for (int i = 0; i < n; ++i) out += (i > 0 ? std::string(1, comma) : "") + piece;
    return out;
}

TEST(UniScrsPrefsTest, ArraysEncodeAsDecimalsJoinedByBars) {
    prefs::MemoryPrefStore store;
    UniScrs::PrefsIntArraySet(store, "A", {1, 0, 12, -3});
    EXPECT_EQ(store.GetString("A"), "1|0|12|-3");
    EXPECT_EQ(store.saved().GetString("A", ""), "1|0|12|-3");  // written through
    EXPECT_EQ(UniScrs::PrefsIntArrayGet(store, "A"), (IntArray{1, 0, 12, -3}));
    UniScrs::PrefsIntArraySet(store, "Empty", {});
    // The fallback "x" would come back if the key were absent, so this shows that an empty text
    // was stored.
    EXPECT_EQ(store.GetString("Empty", "x"), "");
}

TEST(UniScrsPrefsTest, AnEmptyOrAbsentTextIsAnEmptyArray) {
    prefs::MemoryPrefStore store;
    store.SetString("Empty", "");
    EXPECT_TRUE(UniScrs::PrefsIntArrayGet(store, "Empty").empty());
    EXPECT_TRUE(UniScrs::PrefsIntArrayGet(store, "Absent").empty());
    store.SetInt("Number", 5);  // not a text: reads as absent
    EXPECT_TRUE(UniScrs::PrefsIntArrayGet(store, "Number").empty());
}

TEST(UniScrsPrefsTest, LengthRepairKeepsLongEnoughArraysAndZeroesShortOnes) {
    struct Case {
        const char* stored;  // nullptr: absent
        std::string after;
    };
    // The length asked for is a minimum: twelve pieces satisfy a request for ten. A text that is
    // too short is not padded; its values are dropped and ten zeros are written.
    const Case cases[] = {
        {nullptr, Repeat("0", 10)},
        {"0|1|1", Repeat("0", 10)},                    // both purchases lost
        {"1|0|1|0|1|0|1|0|1|0|1|1", "1|0|1|0|1|0|1|0|1|0|1|1"},  // twelve stay twelve
        {"0|0|0|0|0|0|0|0|0|1", "0|0|0|0|0|0|0|0|0|1"},
    };
    for (const Case& c : cases) {
        prefs::MemoryPrefStore store;
        if (c.stored != nullptr) store.SetString("LevelsArray", c.stored);
        UniScrs::PrefsIntArrayInit(store, "LevelsArray", 10);
        EXPECT_EQ(store.GetString("LevelsArray"), c.after) << (c.stored ? c.stored : "absent");
        EXPECT_GE(UniScrs::PrefsIntArrayGet(store, "LevelsArray").size(), 10u);
    }
}

TEST(UniScrsPrefsTest, RepairSavesOnlyWhenItRewrites) {
    prefs::MemoryPrefStore store;
    store.SetString("S", Repeat("1", 20));
    UniScrs::PrefsIntArrayInit(store, "S", 20);
    // SetString does not save by itself, so a count of 0 shows that the repair did not save
    // either.
    EXPECT_EQ(store.saveCount(), 0);
    UniScrs::PrefsIntArrayInit(store, "S", 21);
    EXPECT_EQ(store.saveCount(), 1);
    EXPECT_EQ(store.saved().GetString("S", ""), Repeat("0", 21));
}

TEST(UniScrsPrefsTest, UnreadablePiecesReadAsZeroInTheirPlaces) {
    prefs::MemoryPrefStore store;
    // Spaces around the 4 and the plus sign are accepted. The x, the empty piece and 2147483648,
    // one above the 32-bit limit, read as 0 but keep their places, so the values after them do not
    // shift.
    store.SetString("A", "1|x|3||2147483648| 4 |+5|-6");
    EXPECT_EQ(UniScrs::PrefsIntArrayGet(store, "A"), (IntArray{1, 0, 3, 0, 0, 4, 5, -6}));
    // A repair of such a text counts its pieces, readable or not.
    UniScrs::PrefsIntArrayInit(store, "A", 8);
    EXPECT_EQ(store.GetString("A"), "1|x|3||2147483648| 4 |+5|-6");
}

TEST(UniScrsPrefsTest, TablesRoundTripRowByRow) {
    prefs::MemoryPrefStore store;
    EXPECT_EQ(UniScrs::IntArray2ToStr({{1, 0}, {0, 1}}, '|'), "1|0|0|1");
    EXPECT_EQ(UniScrs::IntArray2ToStr({{1, 2, 3}, {4, 5, 6}}, ','), "1,2,3,4,5,6");
    // Cell [r][c] is piece r * 3 + c, so piece 3, the number 4, starts the second row.
    EXPECT_EQ(UniScrs::IntStrToArray2("1,2,3,4,5,6", 2, 3, ','), (UniScrs::IntTable{{1, 2, 3}, {4, 5, 6}}));
    EXPECT_EQ(UniScrs::IntStrToArray2("7|8", 2, 2, '|'), (UniScrs::IntTable{{7, 8}, {0, 0}}));  // short: zeros

    UniScrs::IntTable upgrades(10, std::vector<std::int32_t>(12, 0));
    // This is piece 3 * 12 + 11 = 47, the end of a row, which would land elsewhere if rows and
    // columns were mixed up.
    upgrades[3][11] = 1;
    upgrades[0][0] = 1;
    UniScrs::PrefsIntArray2Set(store, "HeroUpgrades", upgrades);
    // 10 * 12 = 120 cells of one digit and 119 bars make 239 characters.
    EXPECT_EQ(store.GetString("HeroUpgrades").size(), 239u);
    EXPECT_EQ(UniScrs::PrefsIntArray2Get(store, "HeroUpgrades", 10, 12), upgrades);
}

TEST(UniScrsPrefsTest, ATableTextOfTheWrongLengthIsReplacedByZeros) {
    const std::string zeros = Repeat("0", 120);
    const char* const wrong[] = {nullptr, "", "1|1"};
    for (const char* stored : wrong) {
        prefs::MemoryPrefStore store;
        if (stored != nullptr) store.SetString("HeroUpgrades", stored);
        // This read also writes: it puts the zeros into the store and saves them before returning
        // the table.
        auto table = UniScrs::PrefsIntArray2Get(store, "HeroUpgrades", 10, 12);
        EXPECT_EQ(store.GetString("HeroUpgrades"), zeros);
        EXPECT_EQ(store.saved().GetString("HeroUpgrades", ""), zeros);
        EXPECT_EQ(table, UniScrs::IntTable(10, std::vector<std::int32_t>(12, 0)));
    }
    // 238 characters: one cell short of the table.
    prefs::MemoryPrefStore store;
    // 119 ones, 118 bars between them and one bar at the end make 238 characters. Splitting at the
    // bars would still give 120 pieces, the last one empty, so a check that counted pieces would
    // let this text through.
    std::string shortText = Repeat("1", 119) + "|";
    ASSERT_EQ(shortText.size(), 238u);
    store.SetString("HeroUpgrades", shortText);
    UniScrs::PrefsIntArray2Get(store, "HeroUpgrades", 10, 12);
    EXPECT_EQ(store.GetString("HeroUpgrades"), zeros);
    EXPECT_EQ(zeros.size(), 239u);
}

TEST(UniScrsPrefsTest, ATableOfTheRightLengthWithUnreadableCellsKeepsTheOthers) {
    prefs::MemoryPrefStore store;
    std::string text = Repeat("1", 120);
    // Exchanging one character for another leaves the length at 239, so the text counts as whole
    // and only this cell reads as 0.
    text[2] = '?';  // cell [0][1]
    store.SetString("T", text);
    auto table = UniScrs::PrefsIntArray2Get(store, "T", 10, 12);
    EXPECT_EQ(table[0][0], 1);
    EXPECT_EQ(table[0][1], 0);
    EXPECT_EQ(table[9][11], 1);
    EXPECT_EQ(store.GetString("T"), text);  // not rewritten
}

TEST(UniScrsPrefsTest, BoolsAreStoredAsOneAndZero) {
    prefs::MemoryPrefStore store;
    EXPECT_TRUE(UniScrs::PrefsBoolGet(store, "B", true));
    EXPECT_FALSE(UniScrs::PrefsBoolGet(store, "B", false));
    UniScrs::PrefsBoolSet(store, "B", true);
    EXPECT_EQ(store.saved().GetInt("B", -1), 1);
    EXPECT_TRUE(UniScrs::PrefsBoolGet(store, "B", false));
    store.SetInt("B", 2);  // only 1 is true
    // The key holds a number, so the fallback of true is not used.
    EXPECT_FALSE(UniScrs::PrefsBoolGet(store, "B", true));
}

TEST(UniScrsPrefsTest, JoiningHelpers) {
    EXPECT_EQ(UniScrs::IntArrayInit(3), (IntArray{0, 0, 0}));
    // A negative length gives an empty array and not an error.
    EXPECT_TRUE(UniScrs::IntArrayInit(-1).empty());
    EXPECT_EQ(UniScrs::IntArrayToStr(IntArray{1, -2}, ", "), "1, -2");
    EXPECT_EQ(UniScrs::UshortArrayToStr(std::vector<std::uint16_t>{65535, 0}, ";"), "65535;0");
    // Bytes are written as numbers, not as characters.
    EXPECT_EQ(UniScrs::ByteArrayToStr(std::vector<std::uint8_t>{255, 6}, "|"), "255|6");
    EXPECT_EQ(UniScrs::ByteArrayToStr(std::vector<std::uint8_t>{}, "|"), "");
}

}  // namespace
}  // namespace holdout
