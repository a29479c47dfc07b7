#pragma once
// The lock on the directory a program works in.
#include <string>
#include <utility>

#include "runtime/file_descriptor.h"

namespace curvola {

// The advisory lock by which one program at a time works in a directory. It
// lies on the directory itself, so it leaves no file behind, and the system
// releases it with the program however that ends.
class DirectoryLock {
public:
    enum class State {
        held,         // this program has the directory
        taken,        // another program holds it
        unavailable,  // the directory cannot be locked (cannot be opened, no locking there)
    };
    static DirectoryLock acquire(const std::string& directory);

    DirectoryLock(DirectoryLock&&) noexcept;
    DirectoryLock& operator=(DirectoryLock&&) noexcept;

    State state() const { return state_; }

private:
    DirectoryLock(FileDescriptor fd, State state) : fd_(std::move(fd)), state_(state) {}
    // Closing the only descriptor of the directory gives the lock up.
    FileDescriptor fd_;
    State state_ = State::unavailable;
};

}  // namespace curvola
