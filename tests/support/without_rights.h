#pragma once
// Runs a test body as a user whom the system refuses what the permission bits
// forbid. With full rights (the tests run as root in CI) the body runs in a
// child process that has become the user "nobody", without supplementary
// groups; an ordinary user runs it in the test's own process.
//
// The child cannot read what only root may read, which may include the
// checkout itself (a clone under /root or under a directory that only its
// owner may enter): read fixtures before, in the test, and let the body write
// them (files_in, write_fixture).
//
//   const FolderFiles fixture = files_in(example_dir("decay-fit"));
//   const WithoutRights outcome = run_without_rights([&](Expectations& expect) {
//       ...
//       expect.holds(s.dir.read("GRAF2SUP.DAT") == sentinel, "GRAF2SUP.DAT kept");
//   });
//   if (outcome.skipped) GTEST_SKIP() << outcome.skip_reason;
//   EXPECT_EQ(outcome.failures, "");
#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

#include "tests/support/temp_dir.h"

namespace curvola {

// What the body saw fail, one line each.
class Expectations {
public:
    void holds(bool condition, std::string_view what) {
        if (!condition) failures_ += "failed: " + std::string(what) + "\n";
    }
    void note(std::string_view text) { failures_ += std::string(text) + "\n"; }
    const std::string& failures() const { return failures_; }

private:
    std::string failures_;
};

struct WithoutRights {
    std::string failures;  // empty when every expectation held
    bool skipped = false;  // rights could not be given up: nothing was tested
    std::string skip_reason;
};

// Writes the files that files_in read from a fixture folder into `dir`.
inline void write_fixture(const TempDir& dir, const FolderFiles& files) {
    for (const auto& [name, content] : files) dir.write(name, content);
}

namespace without_rights_detail {

inline std::string run_body(const std::function<void(Expectations&)>& body) {
    Expectations expect;
    try {
        body(expect);
    } catch (const std::exception& e) {
        expect.note(std::string("exception: ") + e.what());
    } catch (...) {
        expect.note("an exception of unknown type");
    }
    return expect.failures();
}

inline void write_all(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

}  // namespace without_rights_detail

// Runs `body` in a forked child once `prepare` has readied it there.
// `prepare` returns nullptr when the child is ready, else the step that
// failed (errno set); nothing is then tested, and the outcome is skipped with
// `skip_because` followed by that step and the system's reason.
inline WithoutRights run_in_child(const std::function<const char*()>& prepare,
                                  const std::function<void(Expectations&)>& body, std::string_view skip_because) {
    WithoutRights outcome;
    int report[2];
    if (pipe(report) != 0) {
        outcome.failures = std::string("pipe: ") + std::strerror(errno);
        return outcome;
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
        outcome.failures = std::string("fork: ") + std::strerror(errno);
        close(report[0]);
        close(report[1]);
        return outcome;
    }
    if (pid == 0) {
        close(report[0]);
        // The first character says whether the body ran: 'R' then its failures,
        // or 'S' then why the child could not be readied.
        if (const char* step = prepare()) {
            without_rights_detail::write_all(report[1], std::string("S") + step + ": " + std::strerror(errno));
            _exit(0);
        }
        without_rights_detail::write_all(report[1], "R" + without_rights_detail::run_body(body));
        _exit(0);
    }
    close(report[1]);
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(report[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(report[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    std::string ending;
    if (WIFSIGNALED(status)) ending = "the child was ended by signal " + std::to_string(WTERMSIG(status)) + "\n";
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ending = "the child ended with status " + std::to_string(WEXITSTATUS(status)) + "\n";
    if (!text.empty() && text[0] == 'S') {
        outcome.skipped = true;
        outcome.skip_reason = std::string(skip_because) + text.substr(1);
    } else if (!text.empty() && text[0] == 'R') {
        outcome.failures = text.substr(1) + ending;
    } else {
        outcome.failures = ending.empty() ? "the child ended without a report\n" : ending;
    }
    return outcome;
}

inline WithoutRights run_without_rights(const std::function<void(Expectations&)>& body) {
    WithoutRights outcome;
    if (geteuid() != 0) {
        outcome.failures = without_rights_detail::run_body(body);
        return outcome;
    }
    // Looked up before the fork: the name service is not for a forked child.
    const passwd* user = getpwnam("nobody");
    if (!user || user->pw_uid == 0) {
        outcome.skipped = true;
        outcome.skip_reason = "there is no user \"nobody\" to give up root's rights to";
        return outcome;
    }
    const uid_t uid = user->pw_uid;
    const gid_t gid = user->pw_gid;
    const auto become_nobody = [uid, gid]() -> const char* {
        // The directory the tests run in may be closed to the user.
        if (chdir("/") != 0) return "chdir /";
        if (setgroups(0, nullptr) != 0) return "setgroups";
        if (setgid(gid) != 0) return "setgid";
        if (setuid(uid) != 0) return "setuid";
        if (setuid(0) == 0) {
            errno = EPERM;
            return "root's rights came back after setuid";
        }
        // Root's temporary directory may be its own (TMPDIR=/tmp/user/0): the
        // shared one serves the user instead.
        std::error_code error;
        const std::filesystem::path tmp = std::filesystem::temp_directory_path(error);
        if (error || access(tmp.c_str(), W_OK | X_OK) != 0) setenv("TMPDIR", P_tmpdir, 1);
        return nullptr;
    };
    return run_in_child(become_nobody, body, "cannot run as \"nobody\": ");
}

}  // namespace curvola
