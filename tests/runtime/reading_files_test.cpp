// Input files as the reader meets them on a user's disk: entries that are not
// files are refused without blocking, and a huge file is read only as far as
// its lines are taken.
#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;

// A FIFO, a device and a directory in place of an input file: in every mode
// an open failure, and from open_or_throw the run-time error with the reason.
// A reader that opened the FIFO or the device would block or read forever:
// the alarm ends the test program instead of holding the run.
TEST(ReadingFiles, EntriesThatAreNotFilesAreRefusedWithoutBlocking) {
    TempDir dir;
    ASSERT_EQ(::mkfifo("GRAFIC2.DAT", 0600), 0);
    fs::create_symlink("/dev/zero", "GRAFIC3.DAT");
    fs::create_directory("DADOS.DAD");
    struct Case {
        const char* name;  // spelt as a caller does, not as the entry
        const char* message;
    } const cases[] = {
        {"grafic2.dat", "file cannot be opened: grafic2.dat (not a regular file)"},
        {"GRAFIC3.DAT", "file cannot be opened: GRAFIC3.DAT (not a regular file)"},
        {"dados.dad", "file cannot be opened: dados.dad (Is a directory)"},
    };
    ::alarm(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (OpenMode mode : {OpenMode::create_if_missing, OpenMode::must_exist, OpenMode::only_if_exists}) {
            OpenStatus status = OpenStatus::ok;
            EXPECT_FALSE(TextReader::open(c.name, mode, &status));
            EXPECT_EQ(status, OpenStatus::open_failed);
            try {
                (void)TextReader::open_or_throw(c.name, mode);
                ADD_FAILURE() << "opened";
            } catch (const RuntimeFileError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
        }
    }
    ::alarm(0);
    EXPECT_TRUE(fs::is_fifo("GRAFIC2.DAT"));
    EXPECT_TRUE(fs::is_directory("DADOS.DAD"));
}

// Runs `body` in a child process whose address space is limited to what it
// uses now and `headroom` bytes more; the child's exit status (0 for a body
// that returned true), or 100 + a signal number.
template <class Body>
int run_with_address_space_limit(rlim_t headroom, Body body) {
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child == 0) {
        std::ifstream status("/proc/self/status");
        rlim_t in_use = 0;
        for (std::string line; std::getline(status, line);)
            if (line.rfind("VmSize:", 0) == 0) in_use = std::stoull(line.substr(7)) * 1024;
        const rlimit limit{in_use + headroom, in_use + headroom};
        if (in_use == 0 || ::setrlimit(RLIMIT_AS, &limit) != 0) ::_exit(90);
        ::_exit(body() ? 0 : 1);
    }
    if (child < 0) return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

#if defined(__SANITIZE_ADDRESS__)
constexpr bool address_space_limited_runs = false;  // the sanitizer reserves terabytes of it
#else
constexpr bool address_space_limited_runs = true;
#endif

// A sparse file of 3 GB whose first 20 lines are used: read under an address
// space of 64 MB more than the program uses, the lines come whole; a line
// that outgrows the memory (the hole after them, one line of 3 GB of zero
// bytes) is the run-time error naming the file.
TEST(ReadingFiles, AHugeFileIsReadAsFarAsItsLinesAreTaken) {
    if (!address_space_limited_runs) GTEST_SKIP() << "the sanitizer's own reservations exceed any limit";
    TempDir dir;
    {
        std::ofstream out("GRAFIC2.DAT", std::ios::binary);
        for (int k = 1; k <= 20; ++k) out << k << " " << k * 0.5 << "\r\n";
    }
    constexpr off_t size = 3LL << 30;
    if (::truncate("GRAFIC2.DAT", size) != 0) GTEST_SKIP() << "no sparse file of 3 GB here: " << std::strerror(errno);
    constexpr rlim_t headroom = 64 << 20;

    const int lines_read = run_with_address_space_limit(headroom, [] {
        TextReader reader = TextReader::open_or_throw("grafic2.dat", OpenMode::must_exist);
        for (int k = 1; k <= 20; ++k) {
            double row[2] = {};
            if (reader.read_row(row) != ReadStatus::ok || row[0] != k || row[1] != k * 0.5) return false;
        }
        return true;
    });
    EXPECT_EQ(lines_read, 0);

    // Each way of reading a line that a file's readers use.
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        const int hole_read = run_with_address_space_limit(headroom, [way] {
            TextReader reader = TextReader::open_or_throw("GRAFIC2.DAT", OpenMode::must_exist);
            for (int k = 1; k <= 20; ++k) reader.skip_line();
            try {
                double row[2] = {};
                std::string line;
                if (way == 0) reader.skip_line();
                if (way == 1) reader.read_row(row);
                if (way == 2) reader.read_line(line);
            } catch (const RuntimeFileError& e) {
                return std::string(e.what()) == "file cannot be read: GRAFIC2.DAT (Cannot allocate memory)";
            }
            return false;
        });
        EXPECT_EQ(hole_read, 0);
    }
}

// Lines that run over the reader's blocks come whole, LF and CR LF alike,
// whichever byte of the line end a block ends on.
TEST(ReadingFiles, LinesAcrossBlocksComeWhole) {
    TempDir dir;
    constexpr std::size_t block = 65536;
    struct Case {
        const char* name;
        std::size_t first_length;  // of the first line, without its line end
        const char* line_end;
    } const cases[] = {
        {"LF as the block's last byte", block - 1, "\n"},
        {"CR LF split by the block's end", block - 1, "\r\n"},
        {"a line of three blocks", 3 * block + 17, "\r\n"},
        {"a line end as the next block's first byte", block, "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string first(c.first_length, 'x');
        dir.write("results.txt", first + c.line_end + "1 2" + c.line_end + "last");
        TextReader reader = TextReader::open_or_throw("results.txt", OpenMode::must_exist);
        std::string line;
        ASSERT_EQ(reader.read_line(line), ReadStatus::ok);
        EXPECT_EQ(line, first);
        double row[2] = {};
        ASSERT_EQ(reader.read_row(row), ReadStatus::ok);
        EXPECT_EQ(row[1], 2.0);
        EXPECT_FALSE(reader.at_end());
        ASSERT_EQ(reader.read_line(line), ReadStatus::ok);
        EXPECT_EQ(line, "last");
        EXPECT_TRUE(reader.at_end());
        EXPECT_EQ(reader.read_line(line), ReadStatus::end_of_file);
    }
}

}  // namespace
}  // namespace curvola
