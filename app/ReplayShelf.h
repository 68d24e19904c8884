#pragma once

#include "app/Replay.h"
#include "platform/prefs/PrefFileWriter.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace holdout {

/// The folder of kept replays: `YYYY-MM-DD_HH-MM-SS_<level>.replay` (local time of the recording), the newest
/// `keep` of them kept, each written atomically. A save and the pruning after it hold the folder's lock
/// (`.lock` in it), so two copies of the game recording at once neither mix their files nor prune each other's
/// half-written ones.
class ReplayShelf {
public:
    static constexpr std::size_t kKeep = 20;
    /// Replay files larger than this are not read.
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

    /// A null writer means the real file system (the browser build passes the one that copies saves to its
    /// storage).
    explicit ReplayShelf(std::filesystem::path folder, std::shared_ptr<prefs::PrefFileWriter> writer = nullptr,
                         std::size_t keep = kKeep);

    const std::filesystem::path& folder() const { return folder_; }
    static std::string FileName(const Replay& replay);

    /// Writes the replay under its name (replacing an earlier save of the same recording), then removes the
    /// oldest replays beyond `keep`. Returns the file, or nullopt with the reason logged.
    std::optional<std::filesystem::path> Save(const Replay& replay) const;

    struct Entry {
        std::filesystem::path file;
        std::optional<Replay> replay;  ///< none when it cannot be read
        std::string error;
    };
    /// The kept replays, newest first.
    std::vector<Entry> List(const std::string& gameVersion) const;

private:
    std::vector<std::filesystem::path> Files() const;

    std::filesystem::path folder_;
    std::shared_ptr<prefs::PrefFileWriter> writer_;
    std::size_t keep_;
};

/// Writes bytes to file in one step: a temporary file beside it, made durable, renamed over it. Returns why it
/// failed, empty on success.
std::string WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes,
                                std::shared_ptr<prefs::PrefFileWriter> writer = nullptr);

/// Reads a whole replay file (at most ReplayShelf::kMaxFileBytes) and parses it.
ParsedReplay ReadReplayFile(const std::filesystem::path& file, const std::string& gameVersion);

}  // namespace holdout
