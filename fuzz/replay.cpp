// A replay file from another player: any bytes are refused with a one-line reason or read as a replay within
// its bounds that writes out and reads back as itself. Read from the shelf, as the Replays menu
// lists it, a refused file is listed with that reason, nothing of it is played, and the folder holds what it held.
// Most changes break the checksum, so every input is also tried with its length and checksum made right: that
// way the fuzzer reaches the checks of the file's body.
#include "app/GameVersion.h"
#include "app/Replay.h"
#include "app/ReplayShelf.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <vector>

#include <unistd.h>

using holdout::fuzz::Check;

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

/// A shelf of this process's own, made on first use and removed as the process ends.
class ScratchShelf {
public:
    ScratchShelf() : folder_(fs::temp_directory_path() / ("holdout-fuzz-replay-" + std::to_string(::getpid()))) {
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~ScratchShelf() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    const fs::path& folder() const { return folder_; }

private:
    fs::path folder_;
};

const fs::path& ShelfFolder() {
    static const ScratchShelf shelf;
    return shelf.folder();
}

std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool IsOnePrintableLine(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

void CheckBounds(const holdout::Replay& r) {
    Check(r.players >= 1 && r.players <= 4 && r.heroes.size() <= 4, "players and heroes within bounds");
    Check(std::all_of(r.heroes.begin(), r.heroes.end(), [](int h) { return h >= 0 && h < 4; }), "known heroes");
    Check(r.frameRate >= 1 && r.screenWidth >= 16 && r.screenHeight >= 16, "frame rate and screen within bounds");
    Check(std::isfinite(r.startTime) && r.startTime >= 0 && r.startFrame >= 0, "a level start a clock can take");
    std::int64_t inputFrames = 0;
    for (const auto& run : r.inputs) inputFrames += run.count;
    Check(inputFrames == r.frameCount(), "as many inputs as frame times");
    for (const auto& run : r.frameTimes) {
        Check(run.count > 0 && std::isfinite(run.value) && run.value >= 0 && run.value <= 1.0f, "frame times a clock can take");
    }
    for (std::size_t i = 0; i < r.checks.size(); ++i) {
        Check(r.checks[i].frame <= r.frameCount() && (i == 0 || r.checks[i].frame > r.checks[i - 1].frame),
              "hashes in frame order within the replay");
    }
}

void CheckFile(std::span<const std::uint8_t> bytes) {
    const holdout::ParsedReplay parsed = holdout::ParseReplay(bytes, holdout::kGameVersion);
    if (parsed.replay) {
        Check(parsed.error.empty(), "a replay read carries no refusal");
        const holdout::Replay& r = *parsed.replay;
        CheckBounds(r);
        // Not always the same bytes (a file may list its control names in any order, or an older format), but
        // the same replay, and from then on the same bytes.
        const Bytes encoded = r.Encode();
        const holdout::ParsedReplay again = holdout::ParseReplay(encoded, holdout::kGameVersion);
        Check(again.replay.has_value() && *again.replay == r, "a replay read writes out and reads back as itself");
        Check(again.replay->Encode() == encoded, "a replay written out writes out the same again");
    } else {
        Check(IsOnePrintableLine(parsed.error), "a refusal is one printable line");
    }

    // The same bytes kept on the shelf, as the Replays menu finds them.
    const fs::path& folder = ShelfFolder();
    const fs::path file = folder / "2026-01-01_00-00-00_Game_level.replay";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const auto listed = holdout::ReplayShelf(folder).List(holdout::kGameVersion);
    Check(listed.size() == 1 && listed[0].file == file, "the shelf lists the one file");
    Check(listed[0].replay.has_value() == parsed.replay.has_value() && listed[0].error == parsed.error,
          "the shelf reads the file as the parser does");
    if (parsed.replay) Check(*listed[0].replay == *parsed.replay, "the shelf reads the same replay");
    Check(Names(folder) == std::vector<std::string>{file.filename().string()}, "listing the shelf leaves nothing behind");
    fs::remove(file);
}

/// The bytes with the length field and the checksum made to fit them, where the header can be read that far.
Bytes Sealed(std::span<const std::uint8_t> bytes) {
    Bytes out(bytes.begin(), bytes.end());
    const auto u32 = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(out[at + static_cast<std::size_t>(i)]) << (8 * i);
        return v;
    };
    const auto put = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    // Magic (8 bytes), format (2), the version's length (4) and text, the file's length (4) ... checksum (4).
    constexpr std::size_t kVersionAt = 10;
    if (out.size() < kVersionAt + 4) return out;
    const std::uint32_t versionLength = u32(kVersionAt);
    const std::size_t lengthAt = kVersionAt + 4 + std::min<std::size_t>(versionLength, out.size());
    if (lengthAt + 8 > out.size()) return out;
    put(lengthAt, static_cast<std::uint32_t>(out.size()));
    put(out.size() - 4, holdout::Crc32(std::span(out).first(out.size() - 4)));
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> bytes(data, size);
    CheckFile(bytes);
    const Bytes sealed = Sealed(bytes);
    if (!std::equal(sealed.begin(), sealed.end(), bytes.begin(), bytes.end())) CheckFile(sealed);
    return 0;
}
