#include "runtime/file_descriptor.h"

#include <unistd.h>

namespace curvola {

bool FileDescriptor::close() {
    if (fd_ < 0) return true;
    // Not retried on EINTR: on Linux the descriptor is released whatever close returns.
    return ::close(std::exchange(fd_, -1)) == 0;
}

void FileDescriptor::close_quietly() noexcept {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

}  // namespace curvola
