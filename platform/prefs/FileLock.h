#pragma once

#include <filesystem>
#include <system_error>

namespace prefs {

/// An exclusive flock(2) on a lock file, held from construction until destruction. Every open of the file is
/// its own lock, so two stores in one process exclude each other as two processes do. The lock file itself is
/// left in place: removing it would let a waiter lock a name nobody else uses any more.
class FileLock {
public:
    /// Creates the lock file when it is missing and waits until the lock is held; error() says when it is not.
    explicit FileLock(const std::filesystem::path& file);
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

    bool held() const { return fd_ >= 0; }
    std::error_code error() const { return error_; }

private:
    int fd_ = -1;
    std::error_code error_;
};

}  // namespace prefs
