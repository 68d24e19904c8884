/*
 * Checks the steps that lead to a translated text: GetLanguage reduces a system language name to a
 * code, KeyFor builds a key from a number, and Text looks that key up in the section named by the
 * code. Fill puts arguments into the numbered marks of a text, and CountForm picks the word form
 * that goes with a count.
 */
#include "core/LangTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using holdout::IniParser2;
using holdout::LangTable;

TEST(LangTable, RussianSystemsGetRuEveryOtherEn) {
    // Starting with "ru" is not enough: "ru_RU.UTF-8" and "ru-RU" match because a separator
    // follows the code, while "rum" does not.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"ru", "ru"},       {"RU", "ru"},    {"ru_RU.UTF-8", "ru"}, {"ru-RU", "ru"}, {"Russian", "ru"},
        {"en", "en"},       {"English", "en"}, {"rum", "en"},       {"uk_UA", "en"}, {"", "en"},
        {"C.UTF-8", "en"},
    };
    for (const auto& [system, code] : cases) EXPECT_EQ(LangTable::GetLanguage(system), code) << system;
}

TEST(LangTable, KeysAreValPlusTheNumber) {
    EXPECT_EQ(LangTable::KeyFor(60), "val60");
    EXPECT_EQ(LangTable::KeyFor(-1), "val-1");
    EXPECT_EQ(LangTable::KeyFor("7"), "val7");
}

TEST(LangTable, TextComesFromTheLanguageSectionOrIsEmpty) {
    const IniParser2 lang = IniParser2::FromText("lang", "[RU]\nval60=Волна\nval2\n[en]\nval60=Wave\nval1=Play\n");
    struct Case {
        const char* lang_os;
        std::string key;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"ru", LangTable::KeyFor(60), "Волна"},
        {"en", LangTable::KeyFor(60), "Wave"},
        {"en", "VAL1", "Play"},
        {"ru", LangTable::KeyFor(1), ""},  // no falling back to another language
        {"ru", LangTable::KeyFor(2), ""},  // a key line without a value
        {"de", LangTable::KeyFor(60), ""},
    };
    for (const Case& c : cases) EXPECT_EQ(LangTable::Text(lang, c.lang_os, c.key), c.text) << c.lang_os << c.key;
}

namespace {

TEST(LangTable, FillPutsEachArgumentInItsPlace) {
    // Marks count from 1 and are read with all their digits, so %10 takes the tenth argument and
    // is not %1 followed by a 0. A mark without an argument stays in the text.
    const struct {
        const char* text;
        std::vector<std::string> args;
        const char* filled;
    } cases[] = {
        {"Open level %1 for %2 %3?", {"2", "300", "diamonds"}, "Open level 2 for 300 diamonds?"},
        {"%2 before %1, %1 again", {"a", "b"}, "b before a, a again"},
        {"%1 and %10", {"x", "", "", "", "", "", "", "", "", "ten"}, "x and ten"},
        {"%1 then %2", {"%2", "b"}, "%2 then b"},  // what an argument brings is not read again
        {"no marks", {"x"}, "no marks"},
        {"%1 and %2", {"only one"}, "only one and %2"},
    };
    for (const auto& c : cases) EXPECT_EQ(LangTable::Fill(c.text, c.args), c.filled) << c.text;
}

TEST(LangTable, CountFormsFollowEachLanguagesRule) {
    const struct {
        const char* lang;
        std::int64_t count;
        // Russian goes by the last digits: 21 and 101 give form 0 like 1, and 23 gives 1 like 2 to
        // 4, but 11, 12, 14 and 111 are exceptions and give 2. The sign is ignored, so -2 counts
        // as 2. In English, 1 gives 0 and the other counts here give 2.
        int form;
    } cases[] = {
        {"ru", 1, 0},   {"ru", 21, 0},  {"ru", 101, 0}, {"ru", 2, 1},   {"ru", 4, 1},    {"ru", 23, 1},
        {"ru", 0, 2},   {"ru", 5, 2},   {"ru", 11, 2},  {"ru", 12, 2},  {"ru", 14, 2},   {"ru", 111, 2},
        {"ru", 300, 2}, {"ru", 1000, 2}, {"ru", -2, 1}, {"en", 1, 0},   {"en", 0, 2},    {"en", 2, 2},
        {"en", 21, 2},  {"en", 300, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(LangTable::CountForm(c.lang, c.count), c.form) << c.lang << " " << c.count;
}

}  // namespace
