// The directory lock: one holder at a time, released with its holder.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/text_file.h"
#include "tests/runtime/directory_entries.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {
namespace fs = std::filesystem;

// One program at a time in a directory: the lock leaves no entry, a second
// taker is refused, and the lock is free again when its holder ends.
TEST(DirectoryLocks, OneHolderAtATime) {
    TempDir dir;
    pid_t started = -1;
    {
        const DirectoryLock first = DirectoryLock::acquire(dir.path().string());
        EXPECT_EQ(first.state(), DirectoryLock::State::held);
        EXPECT_EQ(DirectoryLock::acquire(dir.path().string()).state(), DirectoryLock::State::taken);
        EXPECT_EQ(DirectoryLock::acquire("").state(), DirectoryLock::State::taken);  // the current directory
        fs::create_directory(dir.path() / "other");
        EXPECT_EQ(DirectoryLock::acquire((dir.path() / "other").string()).state(), DirectoryLock::State::held);
        // A program that the holder starts (the tutorial's viewer) does not take the lock along.
        int exec_seen[2];
        ASSERT_EQ(::pipe2(exec_seen, O_CLOEXEC), 0);
        started = ::fork();
        if (started == 0) {
            ::execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
            ::_exit(4);
        }
        ASSERT_GE(started, 0) << "fork failed";
        // The pipe reads its end once the child has started the other program.
        ::close(exec_seen[1]);
        char byte = 0;
        EXPECT_EQ(::read(exec_seen[0], &byte, 1), 0);
        ::close(exec_seen[0]);
    }
    EXPECT_EQ(DirectoryLock::acquire(dir.path().string()).state(), DirectoryLock::State::held);
    ::kill(started, SIGKILL);
    ::waitpid(started, nullptr, 0);
    EXPECT_EQ(DirectoryLock::acquire((dir.path() / "none").string()).state(), DirectoryLock::State::unavailable);
    EXPECT_EQ(entries(dir), std::vector<std::string>{"other"});
}

}  // namespace
}  // namespace curvola
