#pragma once
// What the start-up benchmark's child programs share with it: the clock that
// all three read, and the one line a child writes to its standard output
// before it ends at once.
#include <time.h>
#include <unistd.h>

#include <string_view>

namespace curvola::startup_report {

inline long long monotonic_ns() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Writes `line` and ends the process: status 0, or 2 when the line could not be written whole.
[[noreturn]] inline void report_and_exit(std::string_view line) {
    const ssize_t put = write(1, line.data(), line.size());
    _exit(put == static_cast<ssize_t>(line.size()) ? 0 : 2);
}

}  // namespace curvola::startup_report
