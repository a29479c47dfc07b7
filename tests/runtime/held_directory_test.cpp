// The start directory held by its descriptor: entered again whatever it is
// called by now, however long its path, and locked through the same opening.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "runtime/directory_lock.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_rights.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;

// The directory is held from inside it; the current directory moves away, the
// name may come to reach another directory, and entering the held one again
// finds the directory itself.
TEST(HeldDirectory, IsEnteredAgainWhateverItsNameReaches) {
    struct Case {
        const char* name;
        const char* started_in;  // beside "d" and "d "
        bool renamed;            // renamed to "moved", a new directory made under its old name
        const char* entered;     // the name the directory has when it is entered again
    } const cases[] = {
        {"a trailing blank beside the name without it", "d ", false, "d "},
        {"renamed, its old name taken by a new directory", "d", true, "moved"},
        {"left as it is", "d", false, "d"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        fs::create_directory("d");
        fs::create_directory("d ");
        dir.write(std::string(c.started_in) + "/mark", "");
        fs::current_path(c.started_in);
        const HeldDirectory held = HeldDirectory::current();
        ASSERT_TRUE(held);
        fs::current_path(dir.path());
        if (c.renamed) {
            fs::rename(c.started_in, "moved");
            fs::create_directory(c.started_in);
        }

        ASSERT_TRUE(held.enter());
        EXPECT_TRUE(fs::exists("mark"));
        EXPECT_EQ(fs::current_path(), dir.path() / c.entered);
    }
}

// A path longer than the system's limit cannot be opened by its name; the
// directory itself still can be, and entered again.
TEST(HeldDirectory, APathLongerThanTheSystemLimitIsHeld) {
    TempDir dir;
    const std::string component(200, 'p');
    std::size_t length = dir.path().string().size();
    while (length <= PATH_MAX) {
        fs::create_directory(component);
        fs::current_path(component);  // relative: each step stays short
        length += component.size() + 1;
    }
    std::ofstream("deep-mark") << "here";
    const HeldDirectory held = HeldDirectory::current();
    ASSERT_TRUE(held);
    EXPECT_EQ(DirectoryLock::acquire(held).state(), DirectoryLock::State::held);
    fs::current_path(dir.path());
    ASSERT_TRUE(held.enter());
    EXPECT_TRUE(fs::exists("deep-mark"));
    fs::current_path(dir.path());
}

// The lock lies on the held directory's own opening: the directory is taken
// for others while the lock lasts, even after the held descriptor is gone.
TEST(HeldDirectory, TheLockSharesItsOpeningAndOutlivesIt) {
    TempDir dir;
    std::optional<DirectoryLock> lock;
    {
        const HeldDirectory held = HeldDirectory::current();
        lock.emplace(DirectoryLock::acquire(held));
        EXPECT_EQ(lock->state(), DirectoryLock::State::held);
    }
    EXPECT_EQ(DirectoryLock::acquire("").state(), DirectoryLock::State::taken);
    lock.reset();
    EXPECT_EQ(DirectoryLock::acquire("").state(), DirectoryLock::State::held);
    EXPECT_FALSE(HeldDirectory().enter());
    EXPECT_EQ(DirectoryLock::acquire(HeldDirectory()).state(), DirectoryLock::State::unavailable);
}

// A directory that may be entered but not listed is held all the same, and
// entered; it cannot be locked (the lock needs it open for reading).
TEST(HeldDirectory, ADirectoryThatCannotBeListedIsHeldWithoutTheLock) {
    const WithoutRights outcome = run_without_rights([](Expectations& expect) {
        TempDir dir;
        fs::create_directory("search-only");
        dir.write("search-only/mark", "");
        fs::permissions("search-only", fs::perms::owner_exec);
        const HeldDirectory held = HeldDirectory::open("search-only");
        expect.holds(static_cast<bool>(held), "the directory is held");
        expect.holds(DirectoryLock::acquire(held).state() == DirectoryLock::State::unavailable,
                     "the directory cannot be locked");
        expect.holds(held.enter(), "the directory is entered");
        expect.holds(fs::exists("mark"), "its file is found");
        fs::current_path(dir.path());
    });
    if (outcome.skipped) GTEST_SKIP() << outcome.skip_reason;
    EXPECT_EQ(outcome.failures, "");
}

}  // namespace
}  // namespace curvola
