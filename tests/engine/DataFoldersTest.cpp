/*
 * Checks where the data folder search looks, given a program path and an override text: in the
 * share folder beside an installed program, in an absolute override, or in the source and
 * generated data for a program in the build tree. Each answer holds folders or, failing that, a
 * problem text. The fixture makes a fresh prefix for each of its tests, which add or remove
 * folders before they ask; the last test checks the running program's own path.
 */
#include "platform/engine/DataFiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::DataFiles;

/// A prefix laid out as `cmake --install` leaves it: bin/holdout (a name only) and share/holdout with a scene list.
class DataFoldersTest : public ::testing::Test {
protected:
    DataFoldersTest() {
        std::string pattern = (fs::temp_directory_path() / "holdout-data-XXXXXX").string();
        // mkdtemp writes the generated name over the XXXXXX in pattern itself, so prefix can be
        // set only after it.
        if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        prefix = pattern;
        fs::create_directories(prefix / "bin");
        MakeDataFolder(prefix / "share" / "holdout");
    }
    ~DataFoldersTest() override {
        std::error_code ignored;
        // The overload with an error code reports a failed removal instead of throwing; an
        // exception leaving the destructor would end the process.
        fs::remove_all(prefix, ignored);
    }
    static void MakeDataFolder(const fs::path& folder) {
        fs::create_directories(folder / "scenes");
        std::ofstream(folder / "scenes" / "scenes.json") << R"({"scenes": []})";
    }

    fs::path prefix;
};

TEST_F(DataFoldersTest, AnInstalledProgramReadsTheShareFolderBesideItsOwnFolder) {
    const auto found = DataFiles::FindFolders(prefix / "bin" / "holdout", "");
    ASSERT_EQ(found.folders.size(), 1u) << found.problem;
    EXPECT_EQ(found.folders[0], prefix / "share" / "holdout");
    // Debian's games/ works the same.
    fs::create_directories(prefix / "games");
    EXPECT_EQ(DataFiles::FindFolders(prefix / "games" / "holdout", "").folders, found.folders);
}

TEST_F(DataFoldersTest, AMovedProgramWithoutDataSaysWhereItLookedAndIgnoresTheBuildTree) {
    fs::remove_all(prefix / "share");
    const auto found = DataFiles::FindFolders(prefix / "bin" / "holdout", "");
    EXPECT_TRUE(found.folders.empty());
    EXPECT_NE(found.problem.find((prefix / "share" / "holdout").string()), std::string::npos) << found.problem;
    EXPECT_NE(found.problem.find("HOLDOUT_DATA_DIR"), std::string::npos) << found.problem;
}

TEST_F(DataFoldersTest, TheOverrideWinsAndIsRefusedUnlessItIsAnAbsoluteDataFolder) {
    MakeDataFolder(prefix / "mine");
    const auto chosen = DataFiles::FindFolders(prefix / "bin" / "holdout", (prefix / "mine").string());
    ASSERT_EQ(chosen.folders.size(), 1u) << chosen.problem;
    EXPECT_EQ(chosen.folders[0], prefix / "mine");

    // Never a quiet fallback to the installed data: a mistyped override is an error the player sees.
    for (const std::string& bad : {std::string("relative/data"), (prefix / "empty").string(), (prefix / "bin").string()}) {
        // The three cases are a relative path, a folder that was never made, and one that exists
        // but has no scenes/scenes.json.
        const auto refused = DataFiles::FindFolders(prefix / "bin" / "holdout", bad);
        EXPECT_TRUE(refused.folders.empty()) << bad;
        EXPECT_NE(refused.problem.find("HOLDOUT_DATA_DIR"), std::string::npos) << refused.problem;
    }
}

TEST_F(DataFoldersTest, AProgramInTheBuildTreeReadsTheSourceDataAndWhatTheBuildGenerated) {
    const auto found = DataFiles::FindFolders(fs::path(HOLDOUT_BUILD_DIR) / "app" / "holdout", "");
    ASSERT_FALSE(found.folders.empty()) << found.problem;
    EXPECT_EQ(found.folders[0], fs::path(HOLDOUT_SOURCE_DATA_DIR));
    // The generated folder comes second and is expected only if the build has made it.
    if (fs::is_directory(HOLDOUT_GENERATED_DATA_DIR)) {
        ASSERT_EQ(found.folders.size(), 2u);
        EXPECT_EQ(found.folders[1], fs::path(HOLDOUT_GENERATED_DATA_DIR));
    }
}

TEST(ProgramFile, IsTheRunningProgramWhateverArgv0Says) {
    // The bare name is no path to this program, yet the test binary's absolute path comes back.
    const fs::path self = DataFiles::ProgramFile("holdout");
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_EQ(self.filename(), "test_engine");
}

}  // namespace
