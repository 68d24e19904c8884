#include "platform/prefs/FileLock.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace prefs {

FileLock::FileLock(const std::filesystem::path& file) {
    // O_NOFOLLOW: a link planted at the lock's name must not make us create or lock a file elsewhere.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error_ = {errno, std::system_category()};
        return;
    }
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            error_ = {errno, std::system_category()};
            ::close(fd);
            return;
        }
    }
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::close(fd_);  // closing the last descriptor of the open file releases the lock
    }
}

}  // namespace prefs
