/*
 * Checks that FilePrefStore keeps its values in prefs.json through saves, reloads, failing steps,
 * damaged files and several processes at once. A store reads the folder when it is built and
 * writes on Save, so a test changes one store and then opens another on the same folder to see
 * what reached the disk. ScriptedWriter makes a chosen step of a save fail, and LogCapture holds
 * the lines logged while it is alive. Unusable files must end up beside the original under a
 * numbered name, which the tests read back.
 */
#include "platform/prefs/FilePrefStore.h"
#include "tests/prefs/PrefTestSupport.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace prefs::test {
namespace {

namespace fs = std::filesystem;
using Step = ScriptedWriter::Step;

// GoogleTest builds a new fixture object for each test, so each one works in a folder of its own.
class FilePrefStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return folder.path() / "prefs.json"; }
    /// The temporary files of saves in the folder: none once every save has finished or failed cleanly.
    std::vector<fs::path> TempFiles() const {
        // Matches by prefix to catch names with any ending after "prefs.json.tmp"; the lock file
        // and the bad copies do not match.
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(folder.path())) {
            if (entry.path().filename().string().starts_with("prefs.json.tmp")) {
                found.push_back(entry.path());
            }
        }
        return found;
    }
    fs::path Bad(int n) const { return folder.path() / fmt::format("prefs.json.bad-{}", n); }

    /// A file on disk holding Almazes = 5, and its exact bytes.
    std::string SaveOldContent() {
        // Uses its own store with the default writer, so a test can set the old content even while
        // its scripted writer is due to fail. The check of Save is an EXPECT because ASSERT cannot
        // be used in a function that returns a value.
        FilePrefStore store(folder.path());
        store.SetInt("Almazes", 5);
        store.SetString("LevelsArray", "0|1");
        EXPECT_TRUE(store.Save());
        return ReadBytes(File());
    }

    TempFolder folder;
};

// Makes at least 1 MiB of text from characters that need escaping or take several bytes. It
// appends whole pieces, so the end never cuts a character in two.
std::string LongText() {
    std::string text;
    // The zero character is built by length, since a literal would end before it.
    const std::string pieces[] = {"a", "Я", "\"", "\\", "\n", "€", "😀", "|", std::string(1, '\0')};
    for (std::size_t i = 0; text.size() < (1u << 20); ++i) {
        // Steps of 7 through nine pieces reach them all, because 7 and 9 share no factor: 0, 7, 5,
        // 3, 1, 8, 6, 4, 2.
        text += pieces[(i * 7) % std::size(pieces)];
    }
    return text;
}

TEST_F(FilePrefStoreTest, ValuesSurviveASaveAndAReload) {
    FilePrefStore store(folder.path());
    // Covers both ends of the 32-bit range, a key outside ASCII and the empty key.
    const std::vector<std::pair<std::string, int32_t>> ints = {
        {"Almazes", 120}, {"zero", 0}, {"negative", -1},
        {"min", std::numeric_limits<int32_t>::min()}, {"max", std::numeric_limits<int32_t>::max()},
        {"Ключ", 7}, {"", 9}};
    // The explicit length of 3 keeps the zero character inside the "nul" value.
    const std::vector<std::pair<std::string, std::string>> strings = {
        {"LevelsArray", "0|0|0|0|0|0|0|0|0|0"}, {"empty", ""}, {"russian", "Алмазы и зомби"},
        {"emoji", "🧟‍♂️ 🛡"}, {"escapes", "quote\" backslash\\ tab\t newline\n"},
        {"nul", std::string("a\0b", 3)}, {"long", LongText()}, {"ключ 😀", "value"}};
    for (const auto& [key, value] : ints) {
        store.SetInt(key, value);
    }
    for (const auto& [key, value] : strings) {
        store.SetString(key, value);
    }
    // Catches both the save and the reload below, neither of which may log.
    LogCapture log;
    ASSERT_TRUE(store.Save()) << store.lastError();

    const FilePrefStore reloaded(folder.path());
    // Compares the whole contents, so an entry too many fails as well as one missing.
    EXPECT_EQ(reloaded.values(), store.values());
    for (const auto& [key, value] : ints) {
        // 42 is none of the stored values, so a lost key cannot pass by way of the default.
        EXPECT_EQ(reloaded.GetInt(key, 42), value) << key;
    }
    for (const auto& [key, value] : strings) {
        EXPECT_EQ(reloaded.GetString(key, "missing"), value) << key;
    }
    EXPECT_EQ(reloaded.lastError(), "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(TempFiles().empty());

    // Reads the file with a plain JSON parser, so the layout on disk is checked without relying on
    // the store's own reader.
    const auto doc = nlohmann::json::parse(ReadBytes(File()));
    EXPECT_EQ(doc.at("ints").at("Almazes"), 120);
    EXPECT_EQ(doc.at("strings").at("russian"), "Алмазы и зомби");
}

TEST_F(FilePrefStoreTest, DeletionsAndReplacementsAreSavedToo) {
    SaveOldContent();
    FilePrefStore store(folder.path());
    store.DeleteKey("LevelsArray");
    // Almazes was saved as an int. The string must take its place in the file, not stand beside it
    // in the other section.
    store.SetString("Almazes", "now text");
    ASSERT_TRUE(store.Save());

    const FilePrefStore reloaded(folder.path());
    EXPECT_FALSE(reloaded.HasKey("LevelsArray"));
    EXPECT_EQ(reloaded.GetString("Almazes"), "now text");

    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    // A fresh store proves that the deletion reached the file and not only the memory of this one.
    EXPECT_EQ(FilePrefStore(folder.path()).values().size(), 0u);
}

TEST_F(FilePrefStoreTest, AMissingFileGivesAnEmptyStoreSilentlyAndTheFolderIsCreated) {
    const fs::path nested = folder.path() / "data" / "holdout";
    LogCapture log;
    // Two levels of the path are missing, and building the store creates them both. That is a
    // normal first start, so it gives neither an error nor a log line.
    FilePrefStore store(nested);
    EXPECT_EQ(store.values().size(), 0u);
    EXPECT_EQ(store.lastError(), "");
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(store.filePath(), nested / "prefs.json");

    store.SetInt("CountRuns", 1);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FilePrefStore(nested).GetInt("CountRuns"), 1);
}

TEST_F(FilePrefStoreTest, ACrashBetweenWriteAndRenameKeepsTheOldContent) {
    const std::string old = SaveOldContent();
    {
        // Shared with the store, so the test keeps a handle through which to script the steps.
        auto writer = std::make_shared<ScriptedWriter>();
        // The new content has been written by the time Replace fails. With crash set the temporary
        // file is not cleaned up, as if the process had died there.
        writer->failAt = Step::Replace;
        writer->crash = true;
        FilePrefStore store(folder.path(), writer);
        store.SetInt("Almazes", 99);
        EXPECT_FALSE(store.Save());
        EXPECT_EQ(TempFiles(), std::vector<fs::path>{store.tempPath()});
    }
    // The crash left the complete new file beside the untouched old one.
    EXPECT_EQ(ReadBytes(File()), old);
    // Guards front() on the next line.
    ASSERT_EQ(TempFiles().size(), 1u);
    // That the text parses and holds 99 shows the temporary file was complete before the rename
    // was tried.
    EXPECT_EQ(nlohmann::json::parse(ReadBytes(TempFiles().front())).at("ints").at("Almazes"), 99);
    // So did one of an older version of the game, which used a fixed name.
    WriteBytes(folder.path() / "prefs.json.tmp", "{}");

    // Opening the store clears away both leftovers, the one with the fixed name included, and
    // takes its values from prefs.json alone.
    FilePrefStore restarted(folder.path());
    EXPECT_EQ(restarted.GetInt("Almazes"), 5);
    EXPECT_EQ(restarted.GetString("LevelsArray"), "0|1");
    EXPECT_TRUE(TempFiles().empty());
    restarted.SetInt("Almazes", 6);
    ASSERT_TRUE(restarted.Save());
    EXPECT_EQ(FilePrefStore(folder.path()).GetInt("Almazes"), 6);
}

TEST_F(FilePrefStoreTest, AFailedStepLeavesTheOldFileAndIsLoggedOnceWhileItRepeats) {
    struct Case {
        Step step;
        std::errc error;
        // Says which content must be on disk after the failure: 5 if the old file is kept, 77 if
        // the new one is already in place.
        bool oldFileKept;
    };
    const Case cases[] = {
        {Step::Write, std::errc::no_space_on_device, true},
        {Step::Replace, std::errc::permission_denied, true},
        // The rename went through, so the new content is in place; only its durability is in doubt.
        {Step::SyncFolder, std::errc::io_error, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.step));
        // Puts Almazes back to 5, since the case before ended with 77 in the file.
        const std::string old = SaveOldContent();
        auto writer = std::make_shared<ScriptedWriter>();
        FilePrefStore store(folder.path(), writer);
        // Set only after the store has loaded, so the load itself is not affected.
        writer->failAt = c.step;
        writer->error = c.error;
        store.SetInt("Almazes", 77);

        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.Save());
        // Two failed saves for the same reason give one line, so a game that saves often does not
        // flood its log.
        EXPECT_EQ(log.lines("error").size(), 1u);
        // lastError must carry the system's own text for the error, whatever that is on this
        // platform.
        EXPECT_NE(store.lastError().find(std::make_error_code(c.error).message()), std::string::npos)
            << store.lastError();
        EXPECT_TRUE(TempFiles().empty());
        EXPECT_EQ(ReadBytes(File()) == old, c.oldFileKept);
        EXPECT_EQ(FilePrefStore(folder.path()).GetInt("Almazes"), c.oldFileKept ? 5 : 77);

        // The same store recovers as soon as the step works again: the change is still pending,
        // and a good save clears the error.
        writer->failAt = Step::None;
        EXPECT_TRUE(store.Save());
        EXPECT_EQ(store.lastError(), "");
        EXPECT_EQ(FilePrefStore(folder.path()).GetInt("Almazes"), 77);
    }
}

TEST_F(FilePrefStoreTest, AnUnwritablePlaceMakesSaveFailWithoutTouchingTheOldFile) {
    struct Case {
        const char* name;
        void (*breakIt)(const fs::path& folder);
    };
    // The first case takes away the place to write to. The second puts a folder where a file must
    // be opened for the lock, so the save has to stop before it touches prefs.json.
    const Case cases[] = {
        {"the folder was removed", [](const fs::path& dir) { fs::remove_all(dir); }},
        {"a folder stands where the lock file goes",
         [](const fs::path& dir) {
             fs::remove(dir / "prefs.json.lock");
             fs::create_directory(dir / "prefs.json.lock");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = folder.path() / "case";
        fs::remove_all(dir);
        {
            FilePrefStore first(dir);
            first.SetInt("Almazes", 5);
            ASSERT_TRUE(first.Save());
        }
        // Opened while the folder is still in order, so that it is Save, not the load, that meets
        // the damage.
        FilePrefStore store(dir);
        c.breakIt(dir);
        // After the first case there is no file left to compare; the check at the end then falls
        // away.
        const bool hadFile = fs::is_regular_file(dir / "prefs.json");
        const std::string old = hadFile ? ReadBytes(dir / "prefs.json") : "";

        store.SetInt("Almazes", 6);
        LogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_FALSE(store.lastError().empty());
        EXPECT_EQ(log.lines("error").size(), 1u);
        if (hadFile) {
            EXPECT_EQ(ReadBytes(dir / "prefs.json"), old);
        }
    }
}

TEST_F(FilePrefStoreTest, ASaveThatFindsTheFileUnusableMovesItAsideAsALoadWouldAndSaves) {
    FilePrefStore store(folder.path());
    store.SetInt("Almazes", 5);
    ASSERT_TRUE(store.Save());
    fs::remove(File());
    // Turns prefs.json into a folder with something in it, which a rename of a file cannot
    // replace.
    fs::create_directories(File() / "inside");

    store.SetInt("CountRuns", 2);
    LogCapture log;
    // The save looks at the file already there, finds it unusable, moves it to the first bad name
    // and then writes its own.
    ASSERT_TRUE(store.Save()) << store.lastError();
    EXPECT_EQ(log.lines("error").size(), 1u);
    EXPECT_TRUE(fs::is_directory(Bad(1) / "inside"));
    const FilePrefStore reloaded(folder.path());
    // Almazes had not changed since the first save, yet it must be written again, because the file
    // that held it is gone.
    EXPECT_EQ(reloaded.GetInt("Almazes"), 5);
    EXPECT_EQ(reloaded.GetInt("CountRuns"), 2);
}

TEST_F(FilePrefStoreTest, AReadOnlyFolderMakesSaveFailWithoutTouchingTheOldFile) {
    // The superuser may write in spite of the permissions set below, so the save would succeed.
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not bind the superuser";
    }
    const std::string old = SaveOldContent();
    FilePrefStore store(folder.path());
    // Reading and entering stay allowed, but no file can be created or renamed in the folder.
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    store.SetInt("Almazes", 6);
    // Kept for later, so that the permissions are restored before any check runs and the old file
    // can be read whatever the result.
    const bool saved = store.Save();
    fs::permissions(folder.path(), fs::perms::owner_all);

    EXPECT_FALSE(saved);
    EXPECT_NE(store.lastError().find("Permission denied"), std::string::npos) << store.lastError();
    EXPECT_EQ(ReadBytes(File()), old);
}

TEST_F(FilePrefStoreTest, ADataFolderThatCannotBeCreatedGivesAnEmptyStoreWhoseSavesFail) {
    // A plain file in the middle of the path stops the folder from being created.
    WriteBytes(folder.path() / "plain file", "not a folder");
    LogCapture log;
    FilePrefStore store(folder.path() / "plain file" / "holdout");
    EXPECT_EQ(store.values().size(), 0u);
    EXPECT_NE(store.lastError().find("cannot create the data folder"), std::string::npos) << store.lastError();
    EXPECT_EQ(log.lines("error").size(), 1u);

    store.SetInt("Almazes", 1);
    // The store still works in memory when it has nowhere to save.
    EXPECT_EQ(store.GetInt("Almazes"), 1);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(folder.path() / "plain file"), "not a folder");
}

/// {"<section>": {"a": {"a": ... 1 ...}}}: the section is the first of `levels` objects inside one another.
std::string DeepObjects(const std::string& section, std::size_t levels) {
    // For "ints" and 2 levels the text is {"ints":{"a":{"a":1}}}: one closing brace for each level
    // and one for the document.
    std::string text = "{\"" + section + "\":";
    for (std::size_t i = 0; i < levels; ++i) text += "{\"a\":";
    return text + "1" + std::string(levels + 1, '}');
}

TEST_F(FilePrefStoreTest, AnUnusableFileIsMovedAsideAndTheStoreStartsEmpty) {
    const std::string good = R"({"ints": {"Almazes": 5}, "strings": {"LevelsArray": "0|1|0"}})";
    struct Case {
        const char* name;
        std::string bytes;
    };
    // The nested cases with 100000 levels must be refused without running out of stack. The one
    // with 64 has the document around it, which makes 65 levels, one more than is read. The two
    // large numbers are valid JSON, but a double ends near 1.8e308.
    const Case cases[] = {
        {"garbage bytes", std::string("\x00\xff\x13garbage\x80", 11)},
        {"an empty file", ""},
        {"truncated JSON", good.substr(0, good.size() / 2)},
        {"trailing garbage", good + "}"},
        {"not UTF-8", "{\"strings\": {\"k\": \"\xff\"}}"},
        {"an array at the top", "[1, 2]"},
        {"a number at the top", "5"},
        {"ints that are not an object", R"({"ints": [1, 2], "strings": {}})"},
        {"strings that are not an object", R"({"ints": {}, "strings": "0|1"})"},
        {"deep nesting", std::string(100000, '[') + std::string(100000, ']')},
        {"objects nested deep in ints", DeepObjects("ints", 100000)},
        {"objects nested deep in strings", DeepObjects("strings", 100000)},
        {"objects nested one level too deep", DeepObjects("ints", 64)},
        {"a number beyond a double", R"({"ints": {"Money": 1e999}})"},
        {"a negative number beyond a double", R"({"strings": {}, "ints": {"Money": -1e400}})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder, so that the bad copy gets number 1 in every case.
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        WriteBytes(File(), c.bytes);

        LogCapture log;
        FilePrefStore store(folder.path());
        EXPECT_EQ(store.values().size(), 0u);
        EXPECT_FALSE(fs::exists(File()));
        // The copy must hold the same bytes as before, so that nothing a player might recover is
        // lost.
        EXPECT_EQ(ReadBytes(Bad(1)), c.bytes);
        const auto errors = log.lines("error");
        ASSERT_EQ(errors.size(), 1u);
        // Both the log line and lastError name the copy, so it can be found.
        EXPECT_NE(errors[0].find("prefs.json.bad-1"), std::string::npos) << errors[0];
        EXPECT_NE(store.lastError().find("prefs.json.bad-1"), std::string::npos) << store.lastError();

        // After the move the store must be fully usable: it saves under the normal name, clears
        // its error and reloads without one.
        store.SetInt("Almazes", 8);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(store.lastError(), "");
        const FilePrefStore reloaded(folder.path());
        EXPECT_EQ(reloaded.GetInt("Almazes"), 8);
        EXPECT_EQ(reloaded.lastError(), "");
    }
}

TEST_F(FilePrefStoreTest, AFileLargerThanTheLimitIsMovedAsideAndALargerStoreIsNotSaved) {
    WriteBytes(File(), R"({"strings": {"long": ")" + std::string(200, 'x') + R"("}})");
    // The third argument is the size limit, here 100 bytes; the 200 letters alone exceed it.
    FilePrefStore store(folder.path(), nullptr, 100);
    EXPECT_FALSE(store.HasKey("long"));
    EXPECT_TRUE(fs::exists(Bad(1)));

    store.SetString("short", "x");
    ASSERT_TRUE(store.Save());
    const std::string saved = ReadBytes(File());
    store.SetString("long", std::string(200, 'x'));
    // The limit holds for writing too, otherwise the next start would move the store's own file
    // aside. The refused save leaves the earlier file as it was.
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(ReadBytes(File()), saved);
    EXPECT_EQ(FilePrefStore(folder.path(), nullptr, 100).GetString("short"), "x");
}

TEST_F(FilePrefStoreTest, EarlierBadCopiesAreNeverOverwritten) {
    WriteBytes(Bad(1), "first");
    WriteBytes(Bad(2), "second");
    for (const std::string bytes : {"third {", "fourth ["}) {
        WriteBytes(File(), bytes);
        // Building the store is enough to move the file; the free numbers are 3 and then 4.
        const FilePrefStore store(folder.path());
    }
    EXPECT_EQ(ReadBytes(Bad(1)), "first");
    EXPECT_EQ(ReadBytes(Bad(2)), "second");
    EXPECT_EQ(ReadBytes(Bad(3)), "third {");
    EXPECT_EQ(ReadBytes(Bad(4)), "fourth [");
}

TEST_F(FilePrefStoreTest, ObjectsNestedAsDeepAsAllowedAreDroppedEntriesOfAGoodFile) {
    // The document and 63 objects below it: 64 levels, the most that is read.
    WriteBytes(File(), DeepObjects("ints", 63).insert(1, R"("strings": {"kept": "yes"}, )"));
    LogCapture log;
    const FilePrefStore store(folder.path());
    // An object under ints is an entry of the wrong kind, which costs only that entry and not the
    // whole file.
    EXPECT_FALSE(fs::exists(Bad(1)));
    EXPECT_EQ(store.GetString("kept"), "yes");
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_NE(store.lastError().find("ints.a (object)"), std::string::npos) << store.lastError();
}

TEST_F(FilePrefStoreTest, ASymbolicLinkIsReadThroughAndReplacedByTheNextSaveWithALogLine) {
    const fs::path target = folder.path() / "elsewhere.json";
    WriteBytes(target, R"({"ints": {"Almazes": 7}})");
    // The store must read through this link, but its save must not write through it.
    fs::create_symlink(target, File());

    LogCapture log;
    FilePrefStore store(folder.path());
    EXPECT_EQ(store.GetInt("Almazes"), 7);
    const auto warnings = log.lines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("symbolic link"), std::string::npos) << warnings[0];

    store.SetInt("Almazes", 9);
    ASSERT_TRUE(store.Save());
    // symlink_status looks at the entry itself, where status would follow a link and report a
    // regular file either way.
    EXPECT_EQ(fs::symlink_status(File()).type(), fs::file_type::regular);
    // The rename replaces the link, so the file it pointed to keeps its old content.
    EXPECT_EQ(ReadBytes(target), R"({"ints": {"Almazes": 7}})");
    EXPECT_EQ(FilePrefStore(folder.path()).GetInt("Almazes"), 9);
    // No second warning: by now a regular file stands there, and the store opened above finds
    // nothing unusual.
    EXPECT_EQ(log.lines("warning").size(), 1u);
}

TEST_F(FilePrefStoreTest, EntriesOfTheWrongKindAreDroppedAndTheRestIsKept) {
    WriteBytes(File(), R"({
        "ints": {"good": 1, "min": -2147483648, "max": 2147483647, "too big": 2147483648,
                 "too small": -2147483649, "huge": 18446744073709551615, "fraction": 1.5, "text": "5",
                 "flag": true, "nothing": null, "list": [1]},
        "strings": {"fine": "ok", "number": 5, "object": {}, "good": "also an int"},
        "version": 2
    })");
    LogCapture log;
    FilePrefStore store(folder.path());

    PrefValues expected;
    expected.SetInt("good", 1);
    expected.SetInt("min", std::numeric_limits<int32_t>::min());
    expected.SetInt("max", std::numeric_limits<int32_t>::max());
    expected.SetString("fine", "ok");
    EXPECT_EQ(store.values(), expected);
    EXPECT_FALSE(fs::exists(Bad(1)));
    const auto warnings = log.lines("warning");
    ASSERT_EQ(warnings.size(), 1u);
    // Eight of the ints are dropped, all but good, min and max. Three strings go: the number, the
    // object, and "good", whose key is already an int. The unknown "version" makes twelve.
    EXPECT_NE(warnings[0].find("dropped 12 entries"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("ints.fraction (number)"), std::string::npos) << warnings[0];
    EXPECT_NE(store.lastError().find("dropped 12 entries"), std::string::npos);

    // Saving writes only what was kept, so the next load has nothing to drop and no error.
    ASSERT_TRUE(store.Save());
    const FilePrefStore reloaded(folder.path());
    EXPECT_EQ(reloaded.values(), expected);
    EXPECT_EQ(reloaded.lastError(), "");
}

/// One copy of the game: a store kept open on the shared folder, saved after every change, as the game does.
/// The process's exit code says whether every save succeeded without a word logged.
int RunWriter(const fs::path& dir, int writer, int values) {
    LogCapture log;
    FilePrefStore store(dir);
    bool saved = true;
    for (int k = 0; k < values; ++k) {
        // The numbers do not overlap between writers, for example 2005 for writer 2 at step 5, so
        // a mixed-up value would show.
        store.SetInt(fmt::format("writer{}-{}", writer, k), writer * 1000 + k);
        // Overwritten in every round, which tests replacing a key as well as adding new ones.
        store.SetString(fmt::format("last{}", writer), std::to_string(k));
        // Save stands on the left so that it still runs after an earlier failure.
        saved = store.Save() && saved;
    }
    return saved && store.lastError().empty() && log.lines().empty() ? 0 : 1;
}

TEST_F(FilePrefStoreTest, FourCopiesSavingIntoOneFolderAtOnceLoseNothing) {
    constexpr int kWriters = 4;
    constexpr int kValues = 40;
    // Every writer waits on the pipe until the parent closes it, so all of them start together.
    int start[2];
    ASSERT_EQ(::pipe(start), 0);
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child closes its copy of the write end, because its read ends only when no process
        // holds one open. It leaves through _exit, so it does not go on into the rest of the test
        // or flush output buffers copied from the parent.
        if (pid == 0) {
            ::close(start[1]);
            char byte;
            // The read returns 0 when the pipe closes; it is repeated only if a signal interrupted
            // it.
            while (::read(start[0], &byte, 1) < 0 && errno == EINTR) {
            }
            ::_exit(RunWriter(folder.path(), w, kValues));
        }
        children.push_back(pid);
    }
    ::close(start[0]);
    ::close(start[1]);
    // Waits for the children before the file is read, so no save can still be running.
    for (std::size_t w = 0; w < children.size(); ++w) {
        int status = 0;
        ASSERT_EQ(::waitpid(children[w], &status, 0), children[w]);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer " << w << " failed a save or logged";
    }

    LogCapture log;
    const FilePrefStore store(folder.path());
    // 4 writers with 40 ints and one string each make 164 entries.
    EXPECT_EQ(store.values().size(), static_cast<std::size_t>(kWriters * (kValues + 1)));
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kValues; ++k) {
            // The default of -1 is never written, so a lost value cannot pass.
            EXPECT_EQ(store.GetInt(fmt::format("writer{}-{}", w, k), -1), w * 1000 + k) << w << " " << k;
        }
        EXPECT_EQ(store.GetString(fmt::format("last{}", w)), std::to_string(kValues - 1));
    }
    EXPECT_TRUE(log.lines().empty());
    EXPECT_TRUE(TempFiles().empty());
    EXPECT_FALSE(fs::exists(Bad(1)));
}

TEST_F(FilePrefStoreTest, ASaveKeepsWhatAnotherCopySavedAndDeletesOnlyItsOwnChanges) {
    FilePrefStore first(folder.path());
    // Opened before the first save, so both start out empty and the second knows nothing of what
    // the first writes.
    FilePrefStore second(folder.path());
    first.SetInt("Almazes", 5);
    first.SetString("LevelsArray", "0|1");
    first.SetInt("CountRuns", 1);
    ASSERT_TRUE(first.Save());

    // The second copy read the folder before the first saved: its save adds to the file, and then it sees both.
    second.SetInt("HeroKind", 2);
    // The second store does not hold this key, but the deletion must still be remembered and
    // applied to the file on save.
    second.DeleteKey("CountRuns");
    ASSERT_TRUE(second.Save());
    // The save also brought what the first copy had written into the memory of the second.
    EXPECT_EQ(second.GetInt("Almazes"), 5);
    EXPECT_FALSE(second.HasKey("CountRuns"));
    const FilePrefStore reloaded(folder.path());
    EXPECT_EQ(reloaded.GetString("LevelsArray"), "0|1");
    EXPECT_EQ(reloaded.GetInt("HeroKind"), 2);
    EXPECT_FALSE(reloaded.HasKey("CountRuns"));

    // A DeleteAll clears what the file holds, then only what was set after it is saved.
    first.DeleteAll();
    first.SetInt("Almazes", 1);
    // HeroKind was saved by the second copy and never seen by this one, yet the DeleteAll must
    // remove it from the file too.
    ASSERT_TRUE(first.Save());
    PrefValues expected;
    expected.SetInt("Almazes", 1);
    EXPECT_EQ(FilePrefStore(folder.path()).values(), expected);
    EXPECT_EQ(first.values(), expected);
}

}  // namespace
}  // namespace prefs::test
