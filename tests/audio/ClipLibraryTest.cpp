/*
 * Checks how a folder of WAV files becomes a set of clips looked up by name. The fixture writes
 * real files into a folder of its own, and each test points a fresh library at it. Loading is
 * expected to be all or nothing, names must be unique, and a failed lookup gives null with a
 * warning.
 */
#include "platform/audio/ClipLibrary.h"
#include "platform/audio/WavFile.h"

#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include <fstream>
#include <unistd.h>

namespace audio {
namespace {

namespace fs = std::filesystem;

// The folder name joins the process id and the test name, so tests running side by side stay
// apart.
class ClipLibraryTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("cliplib_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left files behind, and these would change
        // the counts.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "nested");
    }
    void TearDown() override { fs::remove_all(dir_); }

    void WriteClip(const std::string& file, std::vector<int16_t> samples) {
        // The clip's own name is not expected to survive: the library names clips after their
        // files.
        WavFile::Write(dir_ / file, AudioClip("unused", std::move(samples), 1, 22050));
    }
    void WriteText(const std::string& file, const std::string& text) { std::ofstream(dir_ / file) << text; }

    fs::path dir_;
};

TEST_F(ClipLibraryTest, LoadsEveryWavOfTheFolderByName) {
    WriteClip("cue05.wav", {1, 2, 3});
    WriteClip("Upper.WAV", {4});
    WriteClip("nested/deep.wav", {5});
    WriteText("sounds.json", "{}");

    ClipLibrary library;
    // Two of four files count: cue05.wav and Upper.WAV, whose extension matches despite its case.
    // The JSON file and the one in the subfolder do not.
    EXPECT_EQ(library.LoadFolder(dir_), 2u);
    // Names come in byte order, where 'U' sorts before 'c'.
    EXPECT_EQ(library.names(), (std::vector<std::string>{"Upper", "cue05"}));
    const auto clip = library.Get("cue05");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "cue05");
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{1, 2, 3}));
    EXPECT_EQ(library.Get("cue05"), clip);  // shared, not copied
    EXPECT_EQ(library.Get("deep"), nullptr);
}

TEST_F(ClipLibraryTest, MissingNameWarnsOnce) {
    auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(16);
    auto previous = spdlog::default_logger();
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("capture", sink));

    ClipLibrary library;
    EXPECT_EQ(library.Get("nope"), nullptr);
    EXPECT_EQ(library.Get("nope"), nullptr);
    EXPECT_EQ(library.Get("other"), nullptr);
    const auto lines = sink->last_formatted();
    // The shared logger is put back before the ASSERT, which would leave the test early on
    // failure.
    spdlog::set_default_logger(previous);

    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nope"), std::string::npos);
    EXPECT_NE(lines[1].find("other"), std::string::npos);
}

TEST_F(ClipLibraryTest, BrokenOrClashingFilesFailTheLoadAndChangeNothing) {
    WriteClip("a.wav", {1});
    WriteText("b.wav", "RIFF junk");
    ClipLibrary library;
    try {
        library.LoadFolder(dir_);
        FAIL() << "a broken file must stop the load";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("b.wav"), std::string::npos) << e.what();
    }
    // a.wav is a good file, yet it must not stay behind when b.wav fails.
    EXPECT_EQ(library.size(), 0u);

    fs::remove(dir_ / "b.wav");
    EXPECT_EQ(library.LoadFolder(dir_), 1u);
    EXPECT_THROW(library.LoadFolder(dir_), std::runtime_error);  // "a" again
    EXPECT_THROW(library.Add(std::make_shared<const AudioClip>("a", std::vector<int16_t>{}, 1, 8000)),
                 std::invalid_argument);
    EXPECT_EQ(library.size(), 1u);
    EXPECT_THROW(library.LoadFolder(dir_ / "absent"), std::runtime_error);
}

}  // namespace
}  // namespace audio
