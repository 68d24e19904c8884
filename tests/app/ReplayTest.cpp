/*
 * Checks that a replay survives encoding and parsing, that bad bytes are refused with a readable
 * reason, and that the shelf keeps a bounded set of files. Sample builds the one recording that
 * the tests vary, and Reseal repairs the checksum of altered bytes so that the checks behind it
 * are reached. The shelf tests write to a scratch folder of their own and remove it at the end.
 * Writers passed to the shelf note its file steps or fail at a chosen one.
 */
#include "app/Replay.h"
#include "app/ReplayShelf.h"
#include "tests/prefs/PrefTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

using holdout::ParseReplay;
using holdout::Replay;
using holdout::ReplayInput;

namespace {

constexpr const char* kVersion = "0.1";

Replay Sample() {
    Replay r;
    r.gameVersion = kVersion;
    r.recordedAt = 1'766'000'000;
    r.seed = 42;
    r.scene = "Game_level2";
    r.players = 2;
    r.heroes = {1, 3};
    r.random = {0x1234567890abcdefULL, 0x55ULL};
    // Recording starts at frame 300, and the 120 frames added below bring it to the 420 in the
    // outcome.
    r.startFrame = 300;
    r.startTime = 5.25;
    r.hudShown = false;
    r.progress = {{"Almazes", 17}, {"HeroUpgrades", std::string("0,1,2")}};
    r.outcome.scene = r.scene;
    r.outcome.players = 2;
    r.outcome.seed = 42;
    r.outcome.outcome = "defeat";
    r.outcome.wave = 3;
    r.outcome.waves = 7;
    r.outcome.killed = 40;
    r.outcome.frames = 420;
    r.outcome.simSeconds = 7.25;
    ReplayInput moving;
    moving.axes = {{"Horizontal1", 1.0f}, {"Vertical2", -0.5f}};
    moving.heldButtons = {"Fire1"};
    moving.heldKeys = {input::Key::D, input::Key::Space};
    // Copies moving, so the tap frame keeps the held axes, button and keys and adds the presses on
    // top.
    ReplayInput tapping = moving;
    tapping.tappedButtons = {"Shop2"};
    tapping.tappedKeys = {input::Key::Num1};
    tapping.pressedScancodes = {input::scancode::k1};
    tapping.pointer = {{ui::EventSystem::PointerCall::Kind::Down, ui::EventSystem::kMousePointer, {428, 487}},
                       {ui::EventSystem::PointerCall::Kind::Up, ui::EventSystem::kMousePointer, {428, 487}}};
    // 100 + 1 + 19 frames make 120, in three stretches of equal input and frame time, which the
    // run test relies on.
    for (int i = 0; i < 100; ++i) r.AddFrame(1.0f / 60, moving);
    r.AddFrame(0.02f, tapping);
    for (int i = 0; i < 19; ++i) r.AddFrame(1.0f / 60, ReplayInput{});
    r.checks = {{0, 11}, {60, 22}, {120, 33}};
    return r;
}

/// The bytes with the checksum made right again after a change.
std::vector<std::uint8_t> Reseal(std::vector<std::uint8_t> bytes) {
    // The last four bytes are the checksum of everything before them, lowest byte first:
    // 0x11223344 is stored as 44 33 22 11. The input must have at least four bytes, or the new
    // size wraps around.
    bytes.resize(bytes.size() - 4);
    const std::uint32_t crc = holdout::Crc32(bytes);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
    return bytes;
}

// The process id keeps parallel runs apart and leftovers are removed, but the folder itself is not
// created; a test that writes into it directly does that first.
std::filesystem::path Scratch(const std::string& name) {
    auto dir = std::filesystem::temp_directory_path() / ("holdout-replay-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::remove_all(dir);
    return dir;
}

}  // namespace

TEST(Replay, EncodesAndParsesBackWhole) {
    Replay slow = Sample();  // a headless run at 5 frames a second
    slow.frameRate = 5;
    slow.AddFrame(0.2f, ReplayInput{});
    for (const Replay& r : {Sample(), slow}) {
        const auto parsed = ParseReplay(r.Encode(), kVersion);
        ASSERT_TRUE(parsed.replay) << parsed.error;
        EXPECT_EQ(*parsed.replay, r);
        EXPECT_EQ(parsed.replay->frameCount(), r.frameCount());
    }
    EXPECT_EQ(Sample().frameCount(), 120);
}

TEST(Replay, EqualFramesAreStoredAsOneRun) {
    const Replay r = Sample();
    // The runs are 100 moving, 1 tapping and 19 empty frames; the times split at the same places
    // because the tap frame lasts 0.02 s.
    ASSERT_EQ(r.inputs.size(), 3u);
    EXPECT_EQ(r.inputs[0].count, 100u);
    ASSERT_EQ(r.frameTimes.size(), 3u);
    Replay longer = r;
    // These frames equal the last 19, so that run's count goes from 19 to 10019 without a new
    // entry.
    for (int i = 0; i < 10000; ++i) longer.AddFrame(1.0f / 60, ReplayInput{});
    EXPECT_EQ(longer.Encode().size(), r.Encode().size());  // the last run only counts higher
}

TEST(Replay, RefusesBadFilesWithTheirReason) {
    const std::vector<std::uint8_t> good = Sample().Encode();
    Replay foreign = Sample();
    foreign.gameVersion = "0.0";
    Replay hostile = Sample();  // a version that would write on the terminal
    hostile.gameVersion = "0.0\n\x1b[2J";
    Replay frozen = Sample();  // a frame longer than any run can have
    frozen.AddFrame(1.5f, ReplayInput{});
    auto truncated = good;
    // A cut or lengthened file has wrong bytes where the checksum would be, yet the reasons
    // expected below are not the checksum's, so the length has to be examined before it.
    truncated.resize(good.size() / 2);
    auto wrongSum = good;
    wrongSum.back() ^= 0x01;
    auto flipped = good;
    flipped[good.size() / 2] ^= 0x40;
    auto newerFormat = good;
    // Byte 8 holds the format number. The checksum no longer fits either, so the format has to be
    // checked first for the expected reason to come out.
    newerFormat[8] = 4;
    // The number of players sits right after the level's name: a file with a right checksum and a wrong value.
    auto ninePlayers = good;
    const std::string scene = "Game_level2";
    // search returns the first place the name occurs, and the byte after it becomes 9 players,
    // more than the 4 a parsed replay may have.
    auto at = std::search(ninePlayers.begin(), ninePlayers.end(), scene.begin(), scene.end());
    ASSERT_NE(at, ninePlayers.end());
    *(at + static_cast<std::ptrdiff_t>(scene.size())) = 9;
    ninePlayers = Reseal(ninePlayers);
    auto trailing = good;
    trailing.push_back(0);

    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a replay file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a replay file"},
        {"foreign version", foreign.Encode(), "recorded by game version 0.0, this is 0.1"},
        {"unprintable version", hostile.Encode(), "recorded by game version (unreadable), this is 0.1"},
        {"frame of 1.5 s", frozen.Encode(), "damaged file: frame time"},
        {"newer format", newerFormat, "replay format 4 is not known"},
        {"truncated", truncated, "truncated file"},
        {"bytes after the end", trailing, "damaged file"},
        {"wrong checksum", wrongSum, "checksum mismatch"},
        {"damaged inside", flipped, "checksum mismatch"},
        {"damaged but sealed", ninePlayers, "damaged file: players"},
    };
    for (const auto& c : cases) {
        const auto parsed = ParseReplay(c.bytes, kVersion);
        EXPECT_FALSE(parsed.replay) << c.what;
        // The reason only has to appear somewhere in the message, and no message may hold a line
        // break, even when the file's version text does.
        EXPECT_NE(parsed.error.find(c.reason), std::string::npos) << c.what << ": " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << c.what;
    }
}

TEST(Replay, EveryCutOrSealedDamageIsRefusedWithoutHarm) {
    const std::vector<std::uint8_t> good = Sample().Encode();
    for (std::size_t n = 0; n < good.size(); ++n) {
        const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n));
        EXPECT_FALSE(ParseReplay(cut, kVersion).replay) << n;
    }
    // Any byte of the body set to 0xFF behind a right checksum: refused, or read as a replay that writes out and
    // reads back as itself (the sanitizer build watches that nothing is read past the end).
    int accepted = 0;
    // Starts at byte 8, the format number, and stops before the four checksum bytes, which Reseal
    // replaces anyway.
    for (std::size_t i = 8; i + 4 < good.size(); ++i) {
        auto bytes = good;
        bytes[i] = 0xFF;
        const auto parsed = ParseReplay(Reseal(bytes), kVersion);
        if (!parsed.replay) continue;
        ++accepted;
        EXPECT_LE(parsed.replay->players, 4) << i;
        const auto again = ParseReplay(parsed.replay->Encode(), kVersion);
        // An accepted change must survive another round trip, or ParseReplay would take in
        // something Encode cannot express.
        ASSERT_TRUE(again.replay) << i << ": " << again.error;
        EXPECT_EQ(*again.replay, *parsed.replay) << i;
    }
    EXPECT_GT(accepted, 0);  // values such as the seed or an axis take any bytes
}

TEST(ReplayShelf, KeepsTheNewestTwentyAndNothingElseOfTheFolder) {
    const auto dir = Scratch("shelf");
    std::filesystem::create_directories(dir);
    // Neither file was saved by the shelf; shared.replay even has its extension, yet it must not
    // be listed or pruned.
    std::ofstream(dir / "notes.txt") << "mine";
    std::ofstream(dir / "shared.replay") << "a friend's";
    holdout::ReplayShelf shelf(dir);
    Replay r = Sample();
    std::vector<std::filesystem::path> saved;
    for (int i = 0; i < 23; ++i) {
        // 61 s apart, so each recording gets a file name of its own, as the name is made to the
        // second.
        r.recordedAt = 1'766'000'000 + i * 61;
        auto file = shelf.Save(r);
        ASSERT_TRUE(file);
        saved.push_back(*file);
    }
    // Only the length is compared, so the digits of the date and time may differ from the example.
    EXPECT_EQ(saved[0].filename().string().size(), std::string("2025-12-17_19-33-20_Game_level2.replay").size());
    EXPECT_EQ(saved[0].extension(), ".replay");
    const auto listed = shelf.List(kVersion);
    ASSERT_EQ(listed.size(), holdout::ReplayShelf::kKeep);
    EXPECT_EQ(listed.front().file, saved.back());  // newest first
    // 23 saves less the 20 kept drops saved[0] to saved[2], which leaves saved[3] as the oldest.
    EXPECT_EQ(listed.back().file, saved[3]);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(std::filesystem::exists(saved[static_cast<std::size_t>(i)])) << i;
    for (const auto& e : listed) EXPECT_TRUE(e.replay) << e.error;
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shared.replay"));
    // A save of the same recording again (the level decided, then left) replaces its file.
    r.outcome.outcome = "left";
    // recordedAt and scene are unchanged, so the name is the same and the count stays at the
    // limit.
    EXPECT_EQ(shelf.Save(r), saved.back());
    EXPECT_EQ(shelf.List(kVersion).size(), holdout::ReplayShelf::kKeep);
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    }
    std::filesystem::remove_all(dir);
}

/// The real file system, noting what a save and its pruning asked of it (the browser's writer copies the
/// folder to its storage on every SyncFolder).
class NotingWriter final : public prefs::PosixPrefFileWriter {
public:
    std::vector<std::string> steps;
    std::error_code SyncFolder(const std::filesystem::path& folder) override {
        steps.push_back("sync");
        return PosixPrefFileWriter::SyncFolder(folder);
    }
    void Remove(const std::filesystem::path& file) override {
        steps.push_back("remove " + file.filename().string());
        PosixPrefFileWriter::Remove(file);
    }
};

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir)) names.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted to make lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(ReplayShelf, SavesAndPrunesThroughItsWriterAndAFailedSaveLosesNothing) {
    const auto dir = Scratch("writer");
    auto noting = std::make_shared<NotingWriter>();
    // Keeps 2, so the third save prunes. Scratch created no folder, so the first save has to make
    // it.
    holdout::ReplayShelf shelf(dir, noting, 2);
    Replay r = Sample();
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i) {
        r.recordedAt = 1'766'000'000 + i * 61;
        auto file = shelf.Save(r);
        ASSERT_TRUE(file);
        names.push_back(file->filename().string());
    }
    // The third save pruned the first, and the folder was synced after the removal too.
    ASSERT_GE(noting->steps.size(), 2u);
    // The removal must come before the closing sync, or storage copied at sync time would still
    // hold the pruned file.
    EXPECT_EQ(noting->steps[noting->steps.size() - 2], "remove " + names[0]);
    EXPECT_EQ(noting->steps.back(), "sync");
    const auto before = FileNames(dir);
    EXPECT_EQ(before, (std::vector<std::string>{".lock", names[1], names[2]}));

    // Fails once while writing and once while replacing. Pruning has to wait until the new file is
    // in place, since doing it earlier would lose names[1] here.
    for (const auto step : {prefs::test::ScriptedWriter::Step::Write, prefs::test::ScriptedWriter::Step::Replace}) {
        auto failing = std::make_shared<prefs::test::ScriptedWriter>();
        failing->failAt = step;
        r.recordedAt += 61;
        EXPECT_FALSE(holdout::ReplayShelf(dir, failing, 2).Save(r));
        EXPECT_EQ(FileNames(dir), before) << "the kept replays stay, no temporary file is left";
    }
    std::filesystem::remove_all(dir);
}

TEST(ReplayShelf, ReadsAFileOrSaysWhyNot) {
    const auto dir = Scratch("read");
    std::filesystem::create_directories(dir);
    EXPECT_NE(holdout::ReadReplayFile(dir / "missing.replay", kVersion).error.find("cannot read"), std::string::npos);
    ASSERT_EQ(holdout::WriteFileAtomically(dir / "a.replay", Sample().Encode()), "");
    EXPECT_TRUE(holdout::ReadReplayFile(dir / "a.replay", kVersion).replay);
    std::filesystem::remove_all(dir);
}
