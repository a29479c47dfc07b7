#pragma once
// The directory a program works in: held by its descriptor, and locked.
#include <string>
#include <utility>

#include "runtime/file_descriptor.h"

namespace curvola {

// A directory held by a descriptor. It stays the same directory whatever it
// is renamed to, and it is reached whatever its name holds (blanks at its end,
// a path longer than the system's limit) or whatever another directory takes
// that name later.
class HeldDirectory {
public:
    HeldDirectory() = default;  // holds none
    // The current directory itself, opened as "." rather than by its name.
    static HeldDirectory current() { return open("."); }
    // The directory of that name; none held when it cannot be opened.
    static HeldDirectory open(const std::string& name);

    explicit operator bool() const { return static_cast<bool>(fd_); }
    int descriptor() const { return fd_.get(); }
    // Makes it the current directory; false, with errno set, when none is
    // held or the system refuses.
    bool enter() const;

private:
    explicit HeldDirectory(FileDescriptor fd) : fd_(std::move(fd)) {}
    FileDescriptor fd_;
};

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
    // Locks the directory of that name ("" the current one).
    static DirectoryLock acquire(const std::string& directory);
    // Locks the directory that `directory` holds. The lock keeps a copy of its
    // descriptor (the two share one opening of the directory), so it lasts as
    // long as the lock, whatever becomes of `directory`.
    static DirectoryLock acquire(const HeldDirectory& directory);

    DirectoryLock(DirectoryLock&&) noexcept;
    DirectoryLock& operator=(DirectoryLock&&) noexcept;

    State state() const { return state_; }

private:
    DirectoryLock(FileDescriptor fd, State state) : fd_(std::move(fd)), state_(state) {}
    // Closing the last descriptor of that opening gives the lock up.
    FileDescriptor fd_;
    State state_ = State::unavailable;
};

}  // namespace curvola
