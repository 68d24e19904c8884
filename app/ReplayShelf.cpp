/*
 * Keeps replays as files in one folder and reads them back. Save names, locks, writes and prunes
 * in that order; List walks the same folder and parses each file. Both go through Files(), whose
 * name pattern decides what belongs to the shelf, so FileName and that pattern must change
 * together. WriteFileAtomically and ReadReplayFile also work on files outside the shelf.
 */
#include "app/ReplayShelf.h"

#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/FileLock.h"
#include "platform/prefs/PosixPrefFileWriter.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iterator>
#include <regex>

namespace holdout {

namespace {

constexpr const char* kExtension = ".replay";
constexpr const char* kLockName = ".lock";

/// Names the shelf wrote: other files in the folder are not its to remove.
bool IsShelfName(const std::string& name) {
    // The whole name must match, for example 2031-04-05_18-30-00_Farm.replay. The level part takes
    // only ASCII letters, digits and underscores, and the lock file never matches.
    static const std::regex pattern(R"(\d{4}-\d{2}-\d{2}_\d{2}-\d{2}-\d{2}_[A-Za-z0-9_]+\.replay)");
    return std::regex_match(name, pattern);
}

}  // namespace

std::string ReplayShelf::FileName(const Replay& replay) {
    const std::time_t t = static_cast<std::time_t>(replay.recordedAt);
    std::tm local{};
    localtime_r(&t, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H-%M-%S", &local);
    // The stamp has a resolution of one second: two recordings of the same level with the same
    // recordedAt get the same name.
    return std::string(stamp) + "_" + replay.scene + kExtension;
}

std::string WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                                std::shared_ptr<prefs::PrefFileWriter> writer) {
    prefs::AtomicFile out(file, std::move(writer), ReplayShelf::kMaxFileBytes);
    return out.ReplaceWhole(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ParsedReplay ReadReplayFile(const std::filesystem::path& file, const std::string& gameVersion) {
    std::error_code ec;
    // The size is checked before any byte is loaded, so an oversized file costs no memory. A file
    // of exactly the limit still passes.
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) return {std::nullopt, "cannot read " + file.string() + ": " + ec.message()};
    if (size > ReplayShelf::kMaxFileBytes) return {std::nullopt, "not a replay file: too large"};
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened has the fail bit set without the end-of-file bit, which is
    // what this catches.
    if (!in.eof() && in.fail()) return {std::nullopt, "cannot read " + file.string()};
    return ParseReplay(bytes, gameVersion);
}

std::vector<std::filesystem::path> ReplayShelf::Files() const {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // A folder that does not exist only sets the error code, and the result is an empty list.
    for (const auto& e : std::filesystem::directory_iterator(folder_, ec)) {
        if (e.is_regular_file(ec) && IsShelfName(e.path().filename().string())) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());  // the names begin with the time: oldest first
    return files;
}

ReplayShelf::ReplayShelf(std::filesystem::path folder, std::shared_ptr<prefs::PrefFileWriter> writer, std::size_t keep)
    : folder_(std::move(folder)),
      writer_(writer != nullptr ? std::move(writer) : std::make_shared<prefs::PosixPrefFileWriter>()),
      keep_(keep) {}

std::optional<std::filesystem::path> ReplayShelf::Save(const Replay& replay) const {
    const std::filesystem::path file = folder_ / FileName(replay);
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    if (ec) {
        spdlog::error("replay not kept: cannot create {}: {}", folder_.string(), ec.message());
        return std::nullopt;
    }
    // The lock file lives inside the folder, so the folder must be created first. The lock stays
    // in scope through both the write and the pruning.
    const prefs::FileLock lock(folder_ / kLockName);
    if (!lock.held()) {
        spdlog::error("replay not kept: cannot lock {}: {}", folder_.string(), lock.error().message());
        return std::nullopt;
    }
    if (const std::string e = WriteFileAtomically(file, replay.Encode(), writer_); !e.empty()) {
        spdlog::error("replay not kept: {}", e);
        return std::nullopt;
    }
    const auto files = Files();
    bool removed = false;
    // Adding keep_ to i, rather than subtracting it from the size, avoids unsigned wraparound when
    // few files exist. With 23 files and keep_ 20, the entries 0, 1 and 2 are visited; with 5
    // files, none.
    for (std::size_t i = 0; i + keep_ < files.size(); ++i) {
        // The new file is spared even when it sorts among the oldest, as after the clock was set
        // back. The folder then holds one file more than keep_.
        if (files[i] == file) continue;
        writer_->Remove(files[i]);
        removed = true;
    }
    if (removed) {
        // The replay is already written by now, so a failed sync is only a warning and the save
        // still succeeds.
        if (const auto e = writer_->SyncFolder(folder_)) spdlog::warn("replays pruned, but {} not synced: {}", folder_.string(), e.message());
    }
    return file;
}

std::vector<ReplayShelf::Entry> ReplayShelf::List(const std::string& gameVersion) const {
    std::vector<Entry> out;
    auto files = Files();
    for (auto it = files.rbegin(); it != files.rend(); ++it) {
        // An unreadable file still gets an entry, with its error and no replay; the caller decides
        // whether to show it.
        ParsedReplay p = ReadReplayFile(*it, gameVersion);
        out.push_back({*it, std::move(p.replay), std::move(p.error)});
    }
    return out;
}

}  // namespace holdout
