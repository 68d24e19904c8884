#include "platform/prefs/PosixPrefFileWriter.h"

#include <cerrno>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace prefs {
namespace {

std::error_code LastOsError() {
    return {errno, std::system_category()};
}

std::error_code WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return LastOsError();
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return {};
}

/// Closes fd in every case; the first error of the sync or the close is the result.
std::error_code SyncAndClose(int fd) {
    std::error_code error;
    if (::fsync(fd) != 0) {
        error = LastOsError();
    }
    if (::close(fd) != 0 && !error) {
        error = LastOsError();
    }
    return error;
}

}  // namespace

std::error_code PosixPrefFileWriter::WriteDurably(const std::filesystem::path& file, std::string_view bytes) {
    // O_NOFOLLOW: a link planted where the temporary file goes must not redirect the write elsewhere.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        return LastOsError();
    }
    if (const auto error = WriteAll(fd, bytes)) {
        ::close(fd);
        return error;
    }
    return SyncAndClose(fd);
}

std::error_code PosixPrefFileWriter::Replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? std::error_code{} : LastOsError();
}

std::error_code PosixPrefFileWriter::SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return LastOsError();
    }
    return SyncAndClose(fd);
}

void PosixPrefFileWriter::Remove(const std::filesystem::path& file) {
    // unlink(2) rather than remove(): whatever is there, a folder is not ours to delete.
    ::unlink(file.c_str());
}

}  // namespace prefs
