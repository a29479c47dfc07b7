#include "runtime/directory_lock.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace curvola {

DirectoryLock DirectoryLock::acquire(const std::string& directory) {
    FileDescriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return DirectoryLock(FileDescriptor(), State::unavailable);
    int locked = 0;
    do locked = ::flock(fd.get(), LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked == 0) return DirectoryLock(std::move(fd), State::held);
    return DirectoryLock(FileDescriptor(), errno == EWOULDBLOCK ? State::taken : State::unavailable);
}

DirectoryLock::DirectoryLock(DirectoryLock&& other) noexcept
    : fd_(std::move(other.fd_)), state_(std::exchange(other.state_, State::unavailable)) {}

DirectoryLock& DirectoryLock::operator=(DirectoryLock&& other) noexcept {
    if (this != &other) {
        fd_ = std::move(other.fd_);
        state_ = std::exchange(other.state_, State::unavailable);
    }
    return *this;
}

}  // namespace curvola
