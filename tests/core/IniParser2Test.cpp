/*
 * Pins down how IniParser2 turns text into section and key lookups, and how it reports bad input.
 * Most tests feed a literal string through Parse and query the result with GetSetting, EnumSection
 * and EnumSections; the loader test goes through the constructor, and the edit test changes a
 * parsed object in place. The enumerating calls return names in upper case, lookups ignore letter
 * case, and values keep theirs.
 */
#include "core/IniParser2.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

using holdout::IniParser2;

namespace {

// The first argument of FromText is the name that load errors start with, as in "lang:3: key VAL1
// repeated in section EN". Tests that use this helper expect no such error, so a fixed name will
// do.
IniParser2 Parse(const std::string& text) { return IniParser2::FromText("test", text); }

// Takes the list by value, so the sort works on a copy and key order within a section plays no
// part in the comparison.
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

TEST(IniParser2, KeysBeforeAnyHeaderBelongToRoot) {
    const IniParser2 ini = Parse("speed = 5\n[en]\nval1=Play\n");
    EXPECT_EQ(ini.GetSetting("ROOT", "speed"), "5");
    EXPECT_EQ(ini.GetSetting("root", "SPEED"), "5");
    // Root keys are not defaults for other sections: this lookup finds nothing instead of falling
    // back to ROOT.
    EXPECT_EQ(ini.GetSetting("en", "speed"), std::nullopt);
    // ROOT is not a header, so it is not listed.
    EXPECT_EQ(ini.EnumSections(), std::vector<std::string>{"EN"});
}

TEST(IniParser2, SectionAndKeyNamesIgnoreLetterCase) {
    const IniParser2 ini = Parse("[en]\nval60=Wave\n[EN]\nval61=Zombies\n");
    EXPECT_EQ(ini.GetSetting("En", "VAL60"), "Wave");
    EXPECT_EQ(ini.GetSetting("en", "Val61"), "Zombies");
    EXPECT_EQ(Sorted(ini.EnumSection("eN")), (std::vector<std::string>{"VAL60", "VAL61"}));
    // A header that comes back continues the same section, yet each header line adds its own
    // entry, so EN is listed twice.
    EXPECT_EQ(ini.EnumSections(), (std::vector<std::string>{"EN", "EN"}));
}

TEST(IniParser2, KeyLinesSplitAtTheFirstEqualsSign) {
    struct Case {
        const char* line;
        const char* key;
        // nullopt means that the line had no equals sign, as in "val5"; an empty string means that
        // nothing followed the sign, as in "val6 =".
        std::optional<std::string> value;
    };
    // In "val3 = a = b" the first sign ends the key, and the trimmed rest, "a = b", is the value.
    // A semicolon does not start a comment, and a header without its closing bracket is no header,
    // so both lines become keys.
    const std::vector<Case> cases = {
        {"val3 = a = b", "VAL3", "a = b"},
        {"  val4=Огонь!  ", "VAL4", "Огонь!"},
        {"val5", "VAL5", std::nullopt},
        {"val6 =", "VAL6", ""},
        {"; not a comment", "; NOT A COMMENT", std::nullopt},
        {"=orphan", "", "orphan"},
        {"[half", "[HALF", std::nullopt},
        {"Mixed Key=Keeps Case", "MIXED KEY", "Keeps Case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const IniParser2 ini = Parse(std::string("[s]\n") + c.line + "\n");
        // GetSetting gives nullopt both for an absent key and for one without a value; this
        // listing is what tells them apart.
        ASSERT_EQ(ini.EnumSection("s"), std::vector<std::string>{c.key});
        EXPECT_EQ(ini.GetSetting("s", c.key), c.value);
        EXPECT_TRUE(ini.keyPairs().contains({"S", c.key}));
    }
}

TEST(IniParser2, HeadersKeepInnerSpaceAndListInFileOrder) {
    // Only the space outside the brackets is dropped: the tabs go, but "[ en ]" becomes " EN ", so
    // " en " finds the section and "en" does not.
    const IniParser2 ini = Parse("[MaxObjects_10]\ny1=4\n[Zomb1ToSpawn_10]\ny1=2\n\t[ en ]\t\nval1=x\n");
    EXPECT_EQ(ini.EnumSections(), (std::vector<std::string>{"MAXOBJECTS_10", "ZOMB1TOSPAWN_10", " EN "}));
    EXPECT_EQ(ini.GetSetting(" en ", "val1"), "x");
    EXPECT_EQ(ini.GetSetting("en", "val1"), std::nullopt);
    EXPECT_EQ(ini.GetSetting("zomb1tospawn_10", "Y1"), "2");
}

TEST(IniParser2, EveryLineBreakStyleAndByteOrderMark) {
    // One text mixes \r\n, a lone \r and \n, with a last line that has no break. The byte order
    // mark must not count as part of the first line, or [ru] would not be read as a header.
    const IniParser2 ini = Parse("\xEF\xBB\xBF[ru]\r\nval1=Один\rval2=Два\n\n   \r\nval3=Три");
    EXPECT_EQ(ini.EnumSections(), std::vector<std::string>{"RU"});
    EXPECT_EQ(ini.GetSetting("ru", "val1"), "Один");
    EXPECT_EQ(ini.GetSetting("ru", "val2"), "Два");
    EXPECT_EQ(ini.GetSetting("ru", "val3"), "Три");
    // The empty line and the line of spaces must not leave a key with an empty name behind.
    EXPECT_EQ(ini.keyPairs().size(), 3u);
}

TEST(IniParser2, RepeatedKeyInOneSectionFailsWithItsPlace) {
    const std::vector<std::pair<std::string, std::string>> bad = {
        {"[en]\nval1=a\nVAL1=b\n", "lang:3: key VAL1 repeated in section EN"},
        {"[en]\nval1=a\n[ru]\nval1=b\n[EN]\nval1=c\n", "lang:6: key VAL1 repeated in section EN"},
        {"val1=1\r\n[root]\r\nval1=2\r\n", "lang:3: key VAL1 repeated in section ROOT"},
    };
    for (const auto& [text, message] : bad) {
        try {
            (void)IniParser2::FromText("lang", text);
            ADD_FAILURE() << "no failure for " << text;
        } catch (const IniParser2::LoadError& e) {
            EXPECT_EQ(e.what(), message);
        }
    }
    const IniParser2 fine = Parse("[en]\nval1=a\n[ru]\nval1=b\n[en]\nval2=c\n");
    EXPECT_EQ(fine.GetSetting("en", "val2"), "c");
    EXPECT_EQ(fine.GetSetting("ru", "val1"), "b");
}

TEST(IniParser2, MissingResourceIsReportedByName) {
    const std::map<std::string, std::string> resources = {{"lang", "[en]\nval1=Play\n"}};
    std::vector<std::string> asked;
    const IniParser2::Loader loader = [&](const std::string& name) -> std::optional<std::string> {
        asked.push_back(name);
        const auto found = resources.find(name);
        return found == resources.end() ? std::nullopt : std::optional<std::string>(found->second);
    };

    EXPECT_EQ(IniParser2("lang", loader).GetSetting("en", "val1"), "Play");
    try {
        IniParser2 missing("WavesArray", loader);
        ADD_FAILURE() << "no failure";
    } catch (const IniParser2::NotFound& e) {
        EXPECT_STREQ(e.what(), "Unable to locate WavesArray");
    }
    // Each construction with this loader asked it once, with the name passed on unchanged.
    EXPECT_EQ(asked, (std::vector<std::string>{"lang", "WavesArray"}));
    EXPECT_THROW(IniParser2("lang", IniParser2::Loader{}), IniParser2::NotFound);
}

TEST(IniParser2, AddAndDeleteSettingsLeaveSectionsAlone) {
    IniParser2 ini = Parse("[en]\nval1=Play\n");
    // Replaces the value of an existing key, whereas a repeated key in parsed text is an error.
    ini.AddSetting("en", "val1", "Start");
    ini.AddSetting("fr", "val1", "Jouer");
    ini.AddSetting("En", "val9");
    EXPECT_EQ(ini.GetSetting("EN", "VAL1"), "Start");
    EXPECT_EQ(ini.GetSetting("FR", "VAL1"), "Jouer");
    EXPECT_EQ(ini.GetSetting("en", "val9"), std::nullopt);
    EXPECT_EQ(Sorted(ini.EnumSection("en")), (std::vector<std::string>{"VAL1", "VAL9"}));
    // FR now holds a key but never had a header line, so it is not listed here.
    EXPECT_EQ(ini.EnumSections(), std::vector<std::string>{"EN"});

    ini.DeleteSetting("eN", "Val1");
    // Deleting from a section that does not exist changes nothing and does not throw.
    ini.DeleteSetting("nowhere", "val1");
    EXPECT_EQ(ini.GetSetting("en", "val1"), std::nullopt);
    EXPECT_EQ(ini.EnumSection("en"), std::vector<std::string>{"VAL9"});
    EXPECT_EQ(ini.keyPairs().size(), 2u);
}

TEST(IniParser2, GetFullPathJoinsWithOneSeparator) {
    struct Case {
        const char* folder;
        const char* local;
        const char* full;
    };
    // Spaces around either part are dropped, and the separators that meet at the join merge into
    // one. Only one is taken from the local part, so "//x" keeps its second slash. An empty folder
    // still gets a separator, which gives "/x".
    const std::vector<Case> cases = {
        {"/data", "lang.ini", "/data/lang.ini"},
        {" /data/ ", " /lang.ini ", "/data/lang.ini"},
        {"C:\\data\\", "\\lang.ini", "C:\\data\\lang.ini"},
        {"/data", "//x", "/data//x"},
        {"", "x", "/x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IniParser2::GetFullPath(c.folder, c.local), c.full) << c.folder << " + " << c.local;
    }
}
