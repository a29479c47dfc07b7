#pragma once
// Runs a test body as a user whom the system refuses what the permission bits
// forbid. With full rights (the tests run as root in CI) the body runs in a
// child process that has given them up; it answers with an exit code, 0 when
// every expectation held (a bit per failed expectation is a good convention).
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>

namespace curvola {

inline int run_without_rights(const std::function<int()>& body) {
    if (geteuid() != 0) return body();
    const pid_t pid = fork();
    if (pid == 0) {
        int result = 100;
        if (setgid(65534) == 0 && setuid(65534) == 0) {
            try {
                result = body();
            } catch (const std::exception& e) {
                std::fprintf(stderr, "%s\n", e.what());
            } catch (...) {
            }
        }
        _exit(result);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

}  // namespace curvola
