/*
 * Opens directories as descriptors and takes an exclusive flock on them without waiting. A lock
 * request by name first opens a HeldDirectory and then goes the same way as a request for one
 * already open; the outcome is kept as a state instead of being thrown.
 */
#include "runtime/directory_lock.h"

#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace curvola {

HeldDirectory HeldDirectory::open(const std::string& name) {
    FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // A directory that may be entered but not listed is still held, only
    // without the lock (which needs it open for reading).
    if (!fd && errno == EACCES) fd = FileDescriptor(::open(name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return HeldDirectory(std::move(fd));
}

bool HeldDirectory::enter() const {
    if (!fd_) {
        // No system call has failed here, so errno is set by hand for the caller.
        errno = EBADF;
        return false;
    }
    return ::fchdir(fd_.get()) == 0;
}

DirectoryLock DirectoryLock::acquire(const std::string& directory) {
    return acquire(HeldDirectory::open(directory.empty() ? "." : directory));
}

DirectoryLock DirectoryLock::acquire(const HeldDirectory& directory) {
    if (!directory) return DirectoryLock(FileDescriptor(), State::unavailable);
    // The duplicate shares the open file description that flock locks, so the lock outlives the
    // HeldDirectory. A descriptor opened with O_PATH gets this far, but flock refuses it and the
    // state becomes unavailable.
    FileDescriptor fd(::fcntl(directory.descriptor(), F_DUPFD_CLOEXEC, 0));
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
        // Closes the descriptor held so far, which drops its lock, before the new one is taken
        // over.
        fd_ = std::move(other.fd_);
        state_ = std::exchange(other.state_, State::unavailable);
    }
    return *this;
}

}  // namespace curvola
