// Writing files: CR LF lines through a new file that replaces the target at
// commit, links followed, killed and failed writes, a read-only directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "tests/runtime/directory_entries.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_rights.h"

namespace curvola {
namespace {
namespace fs = std::filesystem;

TEST(WritingFiles, LinesEndInCrLfAndAppearOnlyAtCommit) {
    TempDir dir;
    dir.write("inifim.d", "old\r\n");
    std::optional<TextWriter> writer = TextWriter::open("inifim.d");
    ASSERT_TRUE(writer);
    writer->write_line("   1.000000       10.00000    ");
    writer->write("          41");
    writer->write_line("");
    EXPECT_EQ(dir.read("inifim.d"), "old\r\n");
    ASSERT_TRUE(writer->commit());
    EXPECT_EQ(dir.read("inifim.d"), "   1.000000       10.00000    \r\n          41\r\n");
    writer.reset();
    EXPECT_EQ(entries(dir), std::vector<std::string>{"inifim.d"});
}

TEST(WritingFiles, WriterWithoutCommitLeavesTheTargetAndNoTrace) {
    TempDir dir;
    dir.write("NOMES", "before\r\n");
    {
        TextWriter writer = TextWriter::open_or_throw("NOMES");
        writer.write_line("half");
        TextWriter moved = std::move(writer);
        moved.write_line("of it");
    }
    EXPECT_EQ(dir.read("NOMES"), "before\r\n");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"NOMES"});
    {
        TextWriter fresh = TextWriter::open_or_throw("maxmin");
    }
    EXPECT_FALSE(dir.exists("maxmin"));
}

TEST(WritingFiles, AnEntryUnderAnotherCaseIsReplaced) {
    TempDir dir;
    dir.write("PREDICT_SUP.DAT", "old\r\n");
    TextWriter writer = TextWriter::open_or_throw("Predict_sup.dat");
    writer.write_line("0.10000E+01 0.27183E+01");
    writer.commit_or_throw();
    EXPECT_EQ(entries(dir), std::vector<std::string>{"PREDICT_SUP.DAT"});
    EXPECT_EQ(dir.read("PREDICT_SUP.DAT"), "0.10000E+01 0.27183E+01\r\n");
}

TEST(WritingFiles, OpenFailsWhereNothingCanBeWritten) {
    TempDir dir;
    fs::create_directory(dir.path() / "GRAFIC3.DAT");
    dir.write("AVS", "  1\r\n");
    fs::permissions(dir.path() / "AVS", fs::perms::owner_read | fs::perms::group_read);
    struct Case {
        const char* name;
        FileErrorKind kind;
    };
    const Case cases[] = {
        {"grafic3.dat", FileErrorKind::open_failed},   // a directory
        {"avs", FileErrorKind::write_failed},          // a read-only file
        {"no/such/dir/deltax", FileErrorKind::write_failed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OpenStatus status = OpenStatus::ok;
        EXPECT_FALSE(TextWriter::open(c.name, &status));
        EXPECT_EQ(status, OpenStatus::open_failed);
        try {
            (void)TextWriter::open_or_throw(c.name);
            ADD_FAILURE();
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.kind(), c.kind);
            EXPECT_EQ(e.file(), c.name);
        }
    }
    EXPECT_EQ(dir.read("AVS"), "  1\r\n");
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"AVS", "GRAFIC3.DAT"}));
}

// Where no new file can be made beside it, a file that may be written is
// rewritten in place; one that may not, and a new one, are refused with the reason.
TEST(WritingFiles, ReadOnlyDirectory) {
    const WithoutRights outcome = run_without_rights([](Expectations& expect) {
        TempDir dir;
        fs::create_directory(dir.path() / "locked");
        dir.write("locked/NOMES", "kept, and longer than what replaces it\r\n");
        dir.write("locked/AVS", "  1\r\n");
        fs::permissions(dir.path() / "locked/AVS", fs::perms::owner_read);
        fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const std::string locked = (dir.path() / "locked").string() + "/";
        try {
            (void)TextWriter::open_or_throw(locked + "probe");
            expect.holds(false, "a new file in the read-only directory is refused");
        } catch (const RuntimeFileError& e) {
            expect.holds(e.detail() == "Permission denied", "the refusal says \"Permission denied\"");
        }
        expect.holds(!TextWriter::open(locked + "avs"), "the read-only AVS is refused");
        std::optional<TextWriter> nomes = TextWriter::open(locked + "nomes");
        expect.holds(nomes.has_value(), "the writable NOMES is opened in place");
        if (!nomes) return;
        nomes->write_line("\"new\"");
        expect.holds(nomes->commit(), "NOMES is committed");
        fs::permissions(dir.path() / "locked", fs::perms::owner_all);
        expect.holds(dir.read("locked/NOMES") == "\"new\"\r\n", "NOMES holds the new text only");
        expect.holds(dir.read("locked/AVS") == "  1\r\n", "AVS is kept");
        expect.holds(entries_of(dir.path() / "locked") == std::vector<std::string>{"AVS", "NOMES"},
                     "no other file is left");
    });
    if (outcome.skipped) GTEST_SKIP() << outcome.skip_reason;
    EXPECT_EQ(outcome.failures, "");
}

// A write that is killed leaves its new file; the next write of the same
// target takes it away, whatever the case it spelt the target in. Only
// regular files of exactly that name go: names a user may give a file of
// his own, and links, stay.
TEST(WritingFiles, KilledWritesLeaveNothingOnceTheTargetIsWrittenAgain) {
    TempDir dir;
    const char* const targets[] = {"GRAFIC3.DAT", "NOMES", "inifim.d"};
    for (int round = 0; round < 3; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            // The child never returns into the test runner: it waits to be
            // killed, its writers open.
            std::vector<TextWriter> writers;
            try {
                for (const char* name : targets) {
                    writers.push_back(TextWriter::open_or_throw(name));
                    writers.back().write_line("never committed");
                }
                (void)::write(ready[1], "x", 1);
            } catch (...) {
                ::_exit(3);
            }
            for (;;) ::pause();
        }
        ASSERT_GE(child, 0) << "fork failed";
        // With its own end closed, the pipe reports a child that failed before it was ready.
        ::close(ready[1]);
        char byte = 0;
        const ssize_t got = ::read(ready[0], &byte, 1);
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        ASSERT_EQ(got, 1) << "the child could not open its writers";
    }
    EXPECT_TRUE(dir.exists(".GRAFIC3.DAT.curvola-new"));
    EXPECT_TRUE(dir.exists(".NOMES.curvola-new"));
    // The new file of an earlier write that spelt the target otherwise.
    fs::rename(dir.path() / ".inifim.d.curvola-new", dir.path() / ".INIFIM.D.curvola-new");
    const char* const users[] = {"NOMES.new",          "Nomes.NEW",         "GRAFIC3.DAT.new-1",
                                 "GRAFIC3.DAT.new",    "inifim.d.new-beef", ".NOMES.curvola-new.bak",
                                 "NOMES.curvola-new",  ".NOMES.CURVOLA-NEW"};
    for (const char* name : users) dir.write(name, std::string("mine: ") + name);
    fs::create_symlink("GRAFIC3.DAT", dir.path() / "GRAFIC3.DAT.new-2");
    for (const char* name : targets) {
        TextWriter writer = TextWriter::open_or_throw(name);
        writer.write_line("complete");
        writer.commit_or_throw();
    }
    std::vector<std::string> expected(std::begin(users), std::end(users));
    expected.insert(expected.end(), {"GRAFIC3.DAT", "GRAFIC3.DAT.new-2", "NOMES", "inifim.d"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(dir), expected);
    for (const char* name : users) EXPECT_EQ(dir.read(name), std::string("mine: ") + name);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "GRAFIC3.DAT.new-2"));
    for (const char* name : targets) EXPECT_EQ(dir.read(name), "complete\r\n") << name;
}

// A target that is a symbolic link keeps being one; the file it points to
// gets the lines, its new file made beside it.
TEST(WritingFiles, ALinkStaysALink) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // link, what it points to
        const char* pointee;                                      // the file that gets the lines
        bool existed;
    };
    const Case cases[] = {
        {"a link beside its file", {{"GRAF2SUP.DAT", "band.dat"}}, "band.dat", true},
        {"a link into another directory", {{"GRAF2SUP.DAT", "store/band.dat"}}, "store/band.dat", true},
        {"a link to a link", {{"GRAF2SUP.DAT", "middle"}, {"middle", "store/band.dat"}}, "store/band.dat", true},
        {"a link to a file not yet made", {{"GRAF2SUP.DAT", "store/band.dat"}}, "store/band.dat", false},
        // A relative target is taken from the directory of the link that holds it.
        {"a link to a link in another directory",
         {{"GRAF2SUP.DAT", "store/middle"}, {"store/middle", "band.dat"}}, "store/band.dat", true},
        {"a link in another directory pointing back up",
         {{"GRAF2SUP.DAT", "store/middle"}, {"store/middle", "../band.dat"}}, "band.dat", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directory(dir.path() / "store");
        // The files of that name in the other directory stay as they are.
        const std::string pointee = c.pointee;
        const std::string other = pointee == "band.dat" ? "store/band.dat" : "band.dat";
        dir.write(other, "other\r\n");
        if (c.existed) dir.write(pointee, "old\r\n");
        for (const auto& [link, target] : c.links) fs::create_symlink(target, dir.path() / link);
        TextWriter writer = TextWriter::open_or_throw("graf2sup.dat");
        writer.write_line("new");
        writer.commit_or_throw();
        for (const auto& link : c.links) EXPECT_TRUE(fs::is_symlink(dir.path() / link.first)) << link.first;
        EXPECT_EQ(dir.read(pointee), "new\r\n");
        EXPECT_EQ(dir.read(other), "other\r\n");
        // No new file is left in either directory.
        for (const fs::path& where : {dir.path(), dir.path() / "store"})
            for (const std::string& name : entries_of(where)) EXPECT_EQ(name.find("curvola-new"), std::string::npos);
    }
}

// A chain of links is followed as far as the system follows one in opening
// a name: 40 links are written through, 41 refused with the system's reason.
TEST(WritingFiles, AsManyLinksAsTheSystemFollows) {
    for (const int links : {40, 41}) {
        SCOPED_TRACE(std::to_string(links) + " links");
        TempDir dir;
        dir.write("band.dat", "old\r\n");
        // GRAF2SUP.DAT -> l1 -> ... -> band.dat, every other link in "store".
        fs::create_directory(dir.path() / "store");
        std::vector<std::string> names{"GRAF2SUP.DAT"};
        for (int k = 1; k < links; ++k) names.push_back((k % 2 ? "store/l" : "l") + std::to_string(k));
        for (std::size_t k = 0; k < names.size(); ++k) {
            const std::string next = k + 1 < names.size() ? names[k + 1] : "band.dat";
            fs::create_symlink(fs::relative(dir.path() / next, (dir.path() / names[k]).parent_path()),
                               dir.path() / names[k]);
        }
        const bool system_opens = TextReader::open("GRAF2SUP.DAT", OpenMode::must_exist).has_value();
        EXPECT_EQ(system_opens, links == 40);
        if (links == 40) {
            TextWriter writer = TextWriter::open_or_throw("graf2sup.dat");
            writer.write_line("new");
            writer.commit_or_throw();
            EXPECT_EQ(dir.read("band.dat"), "new\r\n");
            EXPECT_TRUE(fs::is_symlink(dir.path() / "GRAF2SUP.DAT"));
        } else {
            try {
                (void)TextWriter::open_or_throw("graf2sup.dat");
                ADD_FAILURE() << "41 links were written through";
            } catch (const RuntimeFileError& e) {
                EXPECT_STREQ(e.what(), "file cannot be written: graf2sup.dat (Too many levels of symbolic links)");
            }
            EXPECT_EQ(dir.read("band.dat"), "old\r\n");
        }
    }
}

// The new file reaches the disk before it takes the target's name, and the
// directory holding the name after.
std::vector<std::string>* synced = nullptr;

TEST(WritingFiles, TheNewFileIsOnDiskBeforeTheRenameAndTheDirectoryAfter) {
    TempDir dir;
    dir.write("AVS", "old\r\n");
    std::vector<std::string> events;
    synced = &events;
    TextWriter writer = TextWriter::open_or_throw("avs");
    writer.write_line("  1");
    writer.commit_or_throw();
    synced = nullptr;
    const std::string directory = fs::canonical(dir.path()).string();
    EXPECT_EQ(events, (std::vector<std::string>{directory + "/.AVS.curvola-new: target old",
                                                directory + ": target new"}));
}

// Past the user's file-size limit a write fails with "File too large" (the
// program ignores the signal that would otherwise end it).
TEST(WritingFiles, AFileSizeLimitFailsTheCommitWithItsReason) {
    TempDir dir;
    dir.write("GRAFIC3.DAT", "old\r\n");
    const pid_t child = ::fork();
    if (child == 0) {
        // The child only answers with its status; nothing of it returns into the test runner.
        try {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{1024, 1024};
            ::setrlimit(RLIMIT_FSIZE, &limit);
            TextWriter writer = TextWriter::open_or_throw("GRAFIC3.DAT");
            writer.write(std::string(5000, 'x'));
            writer.commit_or_throw();
        } catch (const RuntimeFileError& e) {
            ::_exit(std::string(e.what()) == "file cannot be written: GRAFIC3.DAT (File too large)" ? 0 : 1);
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(2);
    }
    ASSERT_GE(child, 0) << "fork failed";
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(dir.read("GRAFIC3.DAT"), "old\r\n");
    EXPECT_EQ(entries(dir), std::vector<std::string>{"GRAFIC3.DAT"});
}

mode_t mode_of(const fs::path& path) {
    struct stat entry {};
    return ::stat(path.c_str(), &entry) == 0 ? entry.st_mode & 07777 : 0;
}

// Sets the umask while it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : previous_(::umask(mask)) {}
    ~Umask() { ::umask(previous_); }

private:
    mode_t previous_;
};

// A rewritten file keeps its permission bits, however the umask would make a
// new one, and its new file is never more open than the file; a new file
// takes the umask.
TEST(WritingFiles, ARewrittenFileKeepsItsPermissions) {
    const Umask umask(022);
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0660}, mode_t{0604}, mode_t{0755}}) {
        SCOPED_TRACE(std::to_string(mode));
        TempDir dir;
        dir.write("NOMES", "old\r\n");
        ASSERT_EQ(::chmod((dir.path() / "NOMES").c_str(), mode), 0);
        TextWriter writer = TextWriter::open_or_throw("nomes");
        EXPECT_EQ(mode_of(dir.path() / ".NOMES.curvola-new"), mode);
        writer.write_line("new");
        writer.commit_or_throw();
        EXPECT_EQ(dir.read("NOMES"), "new\r\n");
        EXPECT_EQ(mode_of(dir.path() / "NOMES"), mode);
    }
    for (const mode_t mask : {mode_t{022}, mode_t{027}, mode_t{077}}) {
        SCOPED_TRACE("umask " + std::to_string(mask));
        TempDir dir;
        const Umask new_files(mask);
        TextWriter writer = TextWriter::open_or_throw("DELTAX");
        writer.commit_or_throw();
        EXPECT_EQ(mode_of(dir.path() / "DELTAX"), 0666 & ~mask);
    }
}

// A file of another owner that this one may write keeps its owner and group.
TEST(WritingFiles, ARewrittenFileKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root may give a file another owner to start with";
    TempDir dir;
    dir.write("NOMES", "old\r\n");
    ASSERT_EQ(::chown((dir.path() / "NOMES").c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod((dir.path() / "NOMES").c_str(), 0664), 0);
    TextWriter writer = TextWriter::open_or_throw("NOMES");
    writer.write_line("new");
    writer.commit_or_throw();
    struct stat entry {};
    ASSERT_EQ(::stat((dir.path() / "NOMES").c_str(), &entry), 0);
    EXPECT_EQ(entry.st_uid, 65534u);
    EXPECT_EQ(entry.st_gid, 65534u);
    EXPECT_EQ(entry.st_mode & 07777, 0664u);
}

}  // namespace
}  // namespace curvola

// Every fsync of the program in this test binary passes here: while a test
// listens, it notes what was synced and what the target held at that moment.
extern "C" int fsync(int fd) {
    if (curvola::synced) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        std::error_code ec;
        const std::string path = std::filesystem::read_symlink(link, ec).string();
        std::ifstream in("AVS", std::ios::binary);
        const std::string held((std::istreambuf_iterator<char>(in)), {});
        curvola::synced->push_back(path + (held == "old\r\n" ? ": target old" : ": target new"));
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
