// Writes that the system refuses: the target is kept whole unless the
// directory refuses new files, and then rewritten in place only after its
// new length is reserved, never cut before the new content is in it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "tests/runtime/directory_entries.h"
#include "tests/runtime/writer_faults.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_rights.h"

namespace curvola {
namespace {
namespace fs = std::filesystem;

// A curve file of 13,200 bytes, as a build leaves GRAFIC3.DAT.
std::string old_curve_file() {
    std::string content;
    for (int i = 0; content.size() < 13200; ++i) content += "  0." + std::to_string(1000000 + i) + "E+01    \r\n";
    content.resize(13200);
    return content;
}

std::string failure_of(const std::function<void()>& act) {
    try {
        act();
    } catch (const RuntimeFileError& e) {
        return e.what();
    }
    return "no failure";
}

// Every failure to make the new file but a refusal of rights fails the
// opening with its reason and leaves the target as it was.
TEST(WriterFailures, ANewFileThatCannotBeMadeKeepsTheTarget) {
    struct Case {
        const char* what;
        int error;                                    // injected at the creation, or 0
        std::function<void(const TempDir&)> arrange;  // a real condition, or nullptr
        const char* reason;
    };
    const Case cases[] = {
        {"no free inode", ENOSPC, nullptr, "No space left on device"},
        {"the quota reached", EDQUOT, nullptr, "Disk quota exceeded"},
        {"no descriptor left", EMFILE, nullptr, "Too many open files"},
        {"a read-only file system", EROFS, nullptr, "Read-only file system"},
        {"a directory of the new file's name", 0,
         [](const TempDir& d) { fs::create_directory(d.path() / ".GRAFIC3.DAT.curvola-new"); }, "File exists"},
        {"a link of the new file's name", 0,
         [](const TempDir& d) { fs::create_symlink("elsewhere", d.path() / ".GRAFIC3.DAT.curvola-new"); },
         "File exists"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string old = old_curve_file();
        dir.write("GRAFIC3.DAT", old);
        if (c.arrange) c.arrange(dir);
        const std::vector<std::string> before = entries(dir);
        const InjectedFault fault(c.error ? WriterCall::create : WriterCall::none, c.error);
        EXPECT_EQ(failure_of([] { (void)TextWriter::open_or_throw("grafic3.dat"); }),
                  std::string("file cannot be written: grafic3.dat (") + c.reason + ")");
        OpenStatus status = OpenStatus::ok;
        EXPECT_FALSE(TextWriter::open("GRAFIC3.DAT", &status));
        EXPECT_EQ(status, OpenStatus::open_failed);
        EXPECT_TRUE(dir.read("GRAFIC3.DAT") == old);
        EXPECT_EQ(entries(dir), before);
    }
}

// A directory that refuses this user new files: the target is rewritten in
// place, its new length reserved first, the new content written over the old
// from the start, and only then cut to its length and put on disk.
TEST(WriterFailures, InPlaceOnlyWhereTheDirectoryRefusesRights) {
    for (const int refusal : {EACCES, EPERM}) {
        for (const std::size_t length : {std::size_t{5000}, std::size_t{20000}, std::size_t{0}}) {
            SCOPED_TRACE(std::string(std::strerror(refusal)) + ", " + std::to_string(length) + " bytes");
            TempDir dir;
            dir.write("GRAFIC3.DAT", old_curve_file());
            const InjectedFault fault(WriterCall::create, refusal);
            TextWriter writer = TextWriter::open_or_throw("GRAFIC3.DAT");
            const std::string content(length, 'n');
            writer.write(content);
            ASSERT_TRUE(writer.commit()) << std::strerror(writer.error());
            EXPECT_EQ(dir.read("GRAFIC3.DAT"), content);
            EXPECT_EQ(entries(dir), std::vector<std::string>{"GRAFIC3.DAT"});
            std::vector<std::string> expected{"open target", "create"};
            if (length > 0) {
                expected.push_back("reserve 0 " + std::to_string(length));
                expected.push_back("write " + std::to_string(length));
            }
            expected.push_back("truncate " + std::to_string(length));
            expected.push_back("sync");
            EXPECT_EQ(fault.log(), expected);
        }
    }
    // A new file in such a directory is refused with the reason.
    TempDir dir;
    const InjectedFault fault(WriterCall::create, EACCES);
    EXPECT_EQ(failure_of([] { (void)TextWriter::open_or_throw("NOMES"); }),
              "file cannot be written: NOMES (Permission denied)");
    EXPECT_TRUE(entries(dir).empty());
}

// In place, a full disk is found before anything is overwritten; a failure
// later fails the commit with its reason and never leaves the file emptied.
TEST(WriterFailures, InPlaceFailuresAfterTheReservation) {
    struct Case {
        const char* what;
        WriterCall call;
        int error;
        const char* reason;
        enum { old_kept, new_over_old, new_only } held;  // what the file holds after
    };
    const Case cases[] = {
        {"a full disk at the reservation", WriterCall::reserve, ENOSPC, "No space left on device", Case::old_kept},
        {"a file-size limit at the reservation", WriterCall::reserve, EFBIG, "File too large", Case::old_kept},
        {"a write error", WriterCall::write, EIO, "Input/output error", Case::old_kept},
        {"a failed cut", WriterCall::truncate, EIO, "Input/output error", Case::new_over_old},
        {"a failed flush", WriterCall::sync, EIO, "Input/output error", Case::new_only},
    };
    const std::string old = old_curve_file();
    const std::string content(5000, 'n');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        dir.write("GRAFIC3.DAT", old);
        std::optional<TextWriter> writer;
        {
            const InjectedFault refusal(WriterCall::create, EACCES);
            writer = TextWriter::open_or_throw("GRAFIC3.DAT");
        }
        writer->write(content);
        const InjectedFault fault(c.call, c.error);
        EXPECT_EQ(failure_of([&] { writer->commit_or_throw(); }),
                  std::string("file cannot be written: GRAFIC3.DAT (") + c.reason + ")");
        const std::string held = dir.read("GRAFIC3.DAT");
        const std::string expected = c.held == Case::old_kept       ? old
                                     : c.held == Case::new_over_old ? content + old.substr(content.size())
                                                                    : content;
        // Compared as a whole, without printing 13,200 bytes.
        EXPECT_TRUE(held == expected) << held.size() << " bytes held, " << expected.size() << " expected";
        EXPECT_EQ(entries(dir), std::vector<std::string>{"GRAFIC3.DAT"});
    }
}

// The body runs in a child process, in a directory on a file system of its
// own of `size` and `inodes` (a private mount; a user namespace where the
// test has no rights to mount). Skipped where neither can be had.
WithoutRights run_on_small_file_system(const char* options, const std::function<void(Expectations&)>& body) {
    TempDir mount_point(false);
    const auto mount_small_file_system = [&]() -> const char* {
        const uid_t uid = ::geteuid();
        const gid_t gid = ::getegid();
        if (::unshare(CLONE_NEWNS) != 0) {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return "unshare";
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return "mount --make-rprivate /";
        if (::mount("tmpfs", mount_point.path().c_str(), "tmpfs", 0, options) != 0) return "mount tmpfs";
        if (::chdir(mount_point.path().c_str()) != 0) return "chdir";
        return nullptr;
    };
    return run_in_child(mount_small_file_system, body, "no file system of its own could be mounted: ");
}

std::string read_file(const char* name) {
    std::ifstream in(name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

void write_file(const std::string& name, const std::string& content) {
    std::ofstream(name, std::ios::binary) << content;
}

// Fills the file system: files until no inode is left, or one file until no
// block is.
void use_up(bool inodes) {
    if (inodes) {
        for (int i = 0; i < 100000; ++i) {
            const int fd = ::open(("f" + std::to_string(i)).c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
            if (fd < 0) return;
            ::close(fd);
        }
        return;
    }
    const int fd = ::open("filler", O_WRONLY | O_CREAT | O_EXCL, 0600);
    const std::string block(4096, 'f');
    while (::write(fd, block.data(), block.size()) > 0) {
    }
    ::close(fd);
}

// On a real file system without a free inode, or full: the old curve file stays whole.
TEST(WriterFailures, AFullFileSystemKeepsTheTarget) {
    struct Case {
        const char* what;
        const char* options;
        bool inodes;     // out of inodes, else out of blocks
        bool in_place;   // the directory refusing new files (injected)
    };
    const Case cases[] = {
        {"no inode for the new file", "size=1m,nr_inodes=16", true, false},
        {"no block for the new content in place", "size=64k,nr_inodes=64", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WithoutRights outcome = run_on_small_file_system(c.options, [&](Expectations& expect) {
            const std::string old = old_curve_file();
            write_file("GRAFIC3.DAT", old);
            use_up(c.inodes);
            const InjectedFault refusal(c.in_place ? WriterCall::create : WriterCall::none, EACCES);
            const std::string message = failure_of([] {
                TextWriter writer = TextWriter::open_or_throw("GRAFIC3.DAT");
                writer.write(std::string(20000, 'n'));
                writer.commit_or_throw();
            });
            expect.holds(message == "file cannot be written: GRAFIC3.DAT (No space left on device)",
                         "the failure gives the reason: " + message);
            expect.holds(read_file("GRAFIC3.DAT") == old, "GRAFIC3.DAT keeps its old content");
        });
        if (outcome.skipped) GTEST_SKIP() << outcome.skip_reason;
        EXPECT_EQ(outcome.failures, "");
    }
}

}  // namespace
}  // namespace curvola
