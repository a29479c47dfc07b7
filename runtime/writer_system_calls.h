#pragma once
// The system calls by which the text writer changes files, one table that a
// test may point elsewhere to make one of them fail as a full disk or a
// refusing directory would. The program never changes it.
#include <sys/types.h>

#include <cstddef>

namespace curvola {

struct WriterSystemCalls {
    // open(2) of the writer's files: the new file and the target itself.
    int (*open)(const char* path, int flags, mode_t mode);
    // posix_fallocate(3): 0 or the error number.
    int (*reserve)(int fd, off_t offset, off_t length);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*truncate)(int fd, off_t length);
    int (*sync)(int fd);
};

// The table in use; the system's own calls unless a test replaced them.
WriterSystemCalls& writer_system_calls();
// The system's own calls.
const WriterSystemCalls& system_writer_calls();

}  // namespace curvola
