#pragma once
// The one owner of an open file descriptor: it is closed when the owner goes,
// on every path, unless it was handed on.
#include <utility>

namespace curvola {

class FileDescriptor {
public:
    FileDescriptor() = default;
    explicit FileDescriptor(int fd) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept {
        if (this != &other) {
            close_quietly();
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { close_quietly(); }

    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

    // Closes now; false with errno set when the system reports a failure
    // (the descriptor is given up all the same).
    bool close();

private:
    void close_quietly() noexcept;
    int fd_ = -1;
};

}  // namespace curvola
