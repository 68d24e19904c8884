/*
 * Passes a descriptor between owners, with -1 meaning none, so a released one is not closed here.
 */
#include "platform/link/SocketFd.h"

#include <unistd.h>

namespace devicelink {

SocketFd& SocketFd::operator=(SocketFd&& other) noexcept {
    // Self-assignment would otherwise close the descriptor.
    if (this != &other) {
        Close();
        fd_ = other.Release();
    }
    return *this;
}

void SocketFd::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

int SocketFd::Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
}

}  // namespace devicelink
