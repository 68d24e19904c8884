#pragma once

#include "app/Replay.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace holdout {

/// The folder of kept replays: `YYYY-MM-DD_HH-MM-SS_<level>.replay` (local time of the recording), the newest
/// `keep` of them kept, each written atomically.
class ReplayShelf {
public:
    static constexpr std::size_t kKeep = 20;
    /// Replay files larger than this are not read.
    static constexpr std::uintmax_t kMaxFileBytes = 256u << 20;

    explicit ReplayShelf(std::filesystem::path folder, std::size_t keep = kKeep)
        : folder_(std::move(folder)), keep_(keep) {}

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
    std::size_t keep_;
};

/// Writes bytes to file in one step: a temporary file beside it, made durable, renamed over it.
std::error_code WriteFileAtomically(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes);

/// Reads a whole replay file (at most ReplayShelf::kMaxFileBytes) and parses it.
ParsedReplay ReadReplayFile(const std::filesystem::path& file, const std::string& gameVersion);

}  // namespace holdout
