#pragma once

#include "platform/prefs/PrefFileWriter.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace prefs {

/// One small file replaced whole on every write, the way the progress is kept: the bytes go to a temporary file
/// beside it (<name>.tmp-<pid>), made durable, renamed over the file, and the folder synced, all while holding
/// an exclusive lock on <name>.lock, so a crash, a full disk or a second copy of the game leaves the old file or
/// the new one, never a mix. A file that cannot be used is moved aside to <name>.bad-<n>.
class AtomicFile {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 1u << 20;

    /// A null writer means the real file system.
    explicit AtomicFile(std::filesystem::path file, std::shared_ptr<PrefFileWriter> writer = nullptr,
                        std::uintmax_t maxBytes = kDefaultMaxBytes);

    /// What a read found: the bytes; or none, with `error` empty when there is no file, else why it is unusable.
    struct Contents {
        std::optional<std::string> bytes;
        std::string error;
    };
    Contents Read() const;
    /// Renames the file to the first free <name>.bad-<n>; returns the line to report.
    std::string MoveAside(const std::string& why) const;
    /// Replaces the file with bytes, creating its folder if needed; returns why it failed, empty on success.
    std::string Write(std::string_view bytes);
    /// Write's steps without taking <name>.lock: for a caller that holds a lock covering the file (a folder of
    /// such files kept under one lock), or for a file where, of two writers at once, the last may simply win.
    /// The folder must exist.
    std::string ReplaceWhole(std::string_view bytes);

    const std::filesystem::path& path() const { return file_; }

private:
    std::filesystem::path file_;
    std::shared_ptr<PrefFileWriter> writer_;
    std::uintmax_t maxBytes_;
};

}  // namespace prefs
