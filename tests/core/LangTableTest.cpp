#include "core/LangTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using holdout::IniParser2;
using holdout::LangTable;

TEST(LangTable, RussianSystemsGetRuEveryOtherEn) {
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
