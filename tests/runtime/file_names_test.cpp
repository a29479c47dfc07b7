// File names in a directory: matched without regard to case, one spelling
// for every opening, deletion by name, the current directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/text_file.h"
#include "tests/runtime/directory_entries.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {
namespace fs = std::filesystem;

TEST(OpeningFiles, NamesMatchWithoutRegardToCase) {
    TempDir dir;
    dir.write("GRAF2SUP.DAT", "1 2\r\n3 4\n");
    EXPECT_EQ(resolve_file_name("graf2sup.dat"), "GRAF2SUP.DAT");
    EXPECT_EQ(resolve_file_name("Missing.dat"), "Missing.dat");
    std::optional<TextReader> reader = TextReader::open("graf2sup.dat", OpenMode::must_exist);
    ASSERT_TRUE(reader);
    double x = 0, y = 0;
    ASSERT_EQ(reader->read({x, y}), ReadStatus::ok);
    ASSERT_EQ(reader->read({x, y}), ReadStatus::ok);
    EXPECT_EQ(y, 4.0);
    // Of two spellings the first in byte order is the file, however it is asked for.
    dir.write("AVS", "  1\r\n");
    dir.write("avs", "  2\r\n");
    EXPECT_EQ(resolve_file_name("avs"), "AVS");
    EXPECT_EQ(resolve_file_name("Avs"), "AVS");
    EXPECT_EQ(resolve_file_name("AVS"), "AVS");
    // The directory part is kept as written.
    fs::create_directory(dir.path() / "start");
    dir.write("start/NOMES", "\"x\"\r\n");
    EXPECT_EQ(resolve_file_name((dir.path() / "start" / "nomes").string()),
              (dir.path() / "start" / "NOMES").string());
}

// Two spellings of one name in a directory: every way of asking, in every
// opening mode, for writing and for deletion, meets the same one.
TEST(OneSpellingOneFile, EveryOpeningMeetsTheFirstInByteOrder) {
    const char* const spellings[] = {"PREDICT_SUP.DAT", "Predict_sup.dat", "predict_sup.dat"};
    for (const char* writer_spelling : spellings) {
        TempDir dir;
        dir.write("Predict_sup.dat", "2 2\r\n");
        dir.write("PREDICT_SUP.DAT", "1 1\r\n");
        TextWriter writer = TextWriter::open_or_throw(writer_spelling);
        writer.write_line("3 3");
        writer.commit_or_throw();
        EXPECT_EQ(dir.read("PREDICT_SUP.DAT"), "3 3\r\n") << writer_spelling;
        EXPECT_EQ(dir.read("Predict_sup.dat"), "2 2\r\n") << writer_spelling;
        for (const char* reader_spelling : spellings) {
            for (OpenMode mode : {OpenMode::create_if_missing, OpenMode::must_exist, OpenMode::only_if_exists}) {
                SCOPED_TRACE(std::string(writer_spelling) + " then " + reader_spelling + " mode " +
                             std::to_string(static_cast<int>(mode)));
                std::optional<TextReader> reader = TextReader::open(reader_spelling, mode);
                ASSERT_TRUE(reader);
                double x = 0, y = 0;
                ASSERT_EQ(reader->read({x, y}), ReadStatus::ok);
                EXPECT_EQ(x, 3.0);
            }
        }
    }
    // Deleting the name takes every spelling, so that no older one becomes the file.
    TempDir dir;
    dir.write("Predict_sup.dat", "2 2\r\n");
    dir.write("PREDICT_SUP.DAT", "1 1\r\n");
    EXPECT_EQ(delete_files("predict_sup.DAT"), 2);
    EXPECT_FALSE(TextReader::open("Predict_sup.dat", OpenMode::only_if_exists));
    // A new file takes the caller's spelling.
    TextWriter created = TextWriter::open_or_throw("Predict_sup.dat");
    created.commit_or_throw();
    EXPECT_EQ(entries(dir), std::vector<std::string>{"Predict_sup.dat"});
}

TEST(Directory, DeleteFilesByNameInEveryCase) {
    TempDir dir;
    dir.write("AVS", "");
    dir.write("avs", "");
    dir.write("avs.bak", "");
    fs::create_directory(dir.path() / "Avs");
    EXPECT_EQ(delete_files("avs"), 2);
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"Avs", "avs.bak"}));
    EXPECT_EQ(delete_files("inifim.d"), 0);
    EXPECT_EQ(delete_files(""), 0);
}

TEST(Directory, CurrentDirectoryFollowsTheDirectoryEntered) {
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    const HeldDirectory start = HeldDirectory::current();
    EXPECT_EQ(fs::path(get_current_dir()), fs::current_path());
    ASSERT_TRUE(HeldDirectory::open("sub").enter());
    EXPECT_EQ(fs::path(get_current_dir()), dir.path() / "sub");
    EXPECT_FALSE(HeldDirectory::open("no-such-directory").enter());
    EXPECT_FALSE(HeldDirectory::open("").enter());
    ASSERT_TRUE(start.enter());
    EXPECT_EQ(fs::path(get_current_dir()), dir.path());
}

// A name that matches several entries means the one that can be read: a
// regular file (or a link to one) before a directory, a pipe or a dangling
// link, whatever their spelling; byte order within a kind.
TEST(OneSpellingOneFile, AReadableFileComesBeforeEveryOtherKind) {
    struct Case {
        const char* what;
        const char* neighbour;
        std::function<void(const fs::path&)> make;
        const char* resolved;  // what "results.txt" means
    };
    const auto directory = [](const fs::path& p) { fs::create_directory(p); };
    const auto fifo = [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); };
    const auto dangling = [](const fs::path& p) { fs::create_symlink("nowhere", p); };
    const auto to_file = [](const fs::path& p) { fs::create_symlink("fit.txt", p); };
    const auto to_directory = [](const fs::path& p) {
        fs::create_directory(p.parent_path() / "folder");
        fs::create_symlink("folder", p);
    };
    const Case cases[] = {
        {"a directory", "RESULTS.TXT", directory, "results.txt"},
        {"a directory", "Results.txt", directory, "results.txt"},
        {"a pipe", "RESULTS.TXT", fifo, "results.txt"},
        {"a pipe", "Results.txt", fifo, "results.txt"},
        {"a dangling link", "RESULTS.TXT", dangling, "results.txt"},
        {"a dangling link", "Results.txt", dangling, "results.txt"},
        {"a link to a directory", "Results.txt", to_directory, "results.txt"},
        // A link to a file is a file: byte order decides.
        {"a link to a file", "RESULTS.TXT", to_file, "RESULTS.TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " named " + c.neighbour);
        TempDir dir;
        dir.write("results.txt", "1.5\r\n");
        dir.write("fit.txt", "2.5\r\n");
        c.make(dir.path() / c.neighbour);
        EXPECT_EQ(resolve_file_name("Results.TXT"), c.resolved);
        std::optional<TextReader> reader = TextReader::open("results.txt", OpenMode::must_exist);
        ASSERT_TRUE(reader);
        float value = 0;
        ASSERT_EQ(reader->read({value}), ReadStatus::ok);
        EXPECT_EQ(value, std::string(c.resolved) == "results.txt" ? 1.5f : 2.5f);
        TextWriter writer = TextWriter::open_or_throw("RESULTS.txt");
        writer.write_line("3.5");
        writer.commit_or_throw();
        EXPECT_EQ(dir.read(std::string(c.resolved) == "results.txt" ? "results.txt" : "fit.txt"), "3.5\r\n");
    }
    // With no file among them, the first of the others in byte order is the name.
    TempDir dir;
    fs::create_directory(dir.path() / "Results.txt");
    fs::create_symlink("nowhere", dir.path() / "results.txt");
    EXPECT_EQ(resolve_file_name("RESULTS.TXT"), "Results.txt");
}

}  // namespace
}  // namespace curvola
