// Sequential files in a directory: the three opening modes, names matched
// without regard to case, entries that cannot be opened, writing through a new
// file with CR LF lines, deleting by name and the current directory.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/without_rights.h"

namespace curvola {
namespace {
namespace fs = std::filesystem;

// Checks sequential files against a real directory: what opening reports, how a name finds its
// entry, when written lines reach the target, and what deleting and changing directory do. Names
// are mostly relative, so a live TempDir has to be the current directory. A TextWriter goes
// through open, writes and commit, and the target changes only at the commit; the tests therefore
// compare both the target's bytes and the list of entries, which shows files left behind. That
// list is sorted here because directory iteration has no specified order.
std::vector<std::string> entries(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OpeningFiles, MissingFileInEachMode) {
    struct Case {
        OpenMode mode;
        OpenStatus status;
        bool created;
    };
    const Case cases[] = {
        {OpenMode::create_if_missing, OpenStatus::ok, true},
        {OpenMode::must_exist, OpenStatus::not_found, false},
        {OpenMode::only_if_exists, OpenStatus::not_found, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        TempDir dir;
        // Set to a status that is in no row of the table, so an open that leaves it untouched
        // fails the comparison.
        OpenStatus status = OpenStatus::open_failed;
        std::optional<TextReader> reader = TextReader::open("GRAFIC1.DAT", c.mode, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(reader.has_value(), c.created);
        EXPECT_EQ(dir.exists("GRAFIC1.DAT"), c.created);
        if (reader) {
            EXPECT_EQ(dir.read("GRAFIC1.DAT"), "");
            double x = 0;
            // A file just created is empty, so even a read of one value meets the end of the file
            // instead of a conversion error.
            EXPECT_EQ(reader->read({x}), ReadStatus::end_of_file);
        }
    }
}

TEST(OpeningFiles, EntriesThatCannotBeOpened) {
    TempDir dir;
    fs::create_directory(dir.path() / "GRAFIC1.DAT");
    // Nothing ever opens the pipe for writing, so a plain blocking open for reading would wait
    // here forever.
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    for (const char* name : {"grafic1.dat", "pipe", "no/such/dir/file"}) {
        for (OpenMode mode : {OpenMode::create_if_missing, OpenMode::must_exist, OpenMode::only_if_exists}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(static_cast<int>(mode)));
            OpenStatus status = OpenStatus::ok;
            EXPECT_FALSE(TextReader::open(name, mode, &status));
            const bool missing = std::string(name).find('/') != std::string::npos;
            // For "no/such/dir/file" the expected status depends on the mode: not_found where the
            // file must be there already, open_failed where creating it was tried and the
            // directory is missing.
            EXPECT_EQ(status, missing && mode != OpenMode::create_if_missing ? OpenStatus::not_found
                                                                               : OpenStatus::open_failed);
        }
    }
}

TEST(OpeningFiles, ErrorsNameTheFileAndTheKind) {
    TempDir dir;
    fs::create_directory(dir.path() / "iteste.npa");
    struct Case {
        const char* name;
        OpenMode mode;
        FileErrorKind kind;
    };
    const Case cases[] = {
        {"DADOS.DAD", OpenMode::must_exist, FileErrorKind::file_not_found},
        {"iteste.npa", OpenMode::create_if_missing, FileErrorKind::open_failed},
    };
    for (const Case& c : cases) {
        try {
            (void)TextReader::open_or_throw(c.name, c.mode);
            ADD_FAILURE() << c.name;
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            // The error keeps the name as passed in.
            EXPECT_EQ(e.file(), c.name);
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos);
        }
    }
}

TEST(OpeningFiles, NamesMatchWithoutRegardToCase) {
    TempDir dir;
    dir.write("GRAF2SUP.DAT", "1 2\r\n3 4\n");
    EXPECT_EQ(resolve_file_name("graf2sup.dat"), "GRAF2SUP.DAT");
    // A name without a matching entry comes back unchanged, so a file created under it gets the
    // caller's spelling.
    EXPECT_EQ(resolve_file_name("Missing.dat"), "Missing.dat");
    std::optional<TextReader> reader = TextReader::open("graf2sup.dat", OpenMode::must_exist);
    ASSERT_TRUE(reader);
    double x = 0, y = 0;
    ASSERT_EQ(reader->read({x, y}), ReadStatus::ok);
    ASSERT_EQ(reader->read({x, y}), ReadStatus::ok);
    EXPECT_EQ(y, 4.0);
    // The exact spelling wins when both exist.
    dir.write("AVS", "  1\r\n");
    dir.write("avs", "  2\r\n");
    EXPECT_EQ(resolve_file_name("avs"), "avs");
    // "Avs" is spelt like neither entry, so both are candidates; the expected choice between them
    // is AVS.
    EXPECT_EQ(resolve_file_name("Avs"), "AVS");
    // The directory part is kept as written.
    fs::create_directory(dir.path() / "start");
    dir.write("start/NOMES", "\"x\"\r\n");
    EXPECT_EQ(resolve_file_name((dir.path() / "start" / "nomes").string()),
              (dir.path() / "start" / "NOMES").string());
}

TEST(WritingFiles, LinesEndInCrLfAndAppearOnlyAtCommit) {
    TempDir dir;
    dir.write("inifim.d", "old\r\n");
    std::optional<TextWriter> writer = TextWriter::open("inifim.d");
    ASSERT_TRUE(writer);
    writer->write_line("   1.000000       10.00000    ");
    // write adds no line end, so the empty write_line after it closes this same line with CR LF.
    writer->write("          41");
    writer->write_line("");
    EXPECT_EQ(dir.read("inifim.d"), "old\r\n");
    ASSERT_TRUE(writer->commit());
    EXPECT_EQ(dir.read("inifim.d"), "   1.000000       10.00000    \r\n          41\r\n");
    // Destroys the writer after its commit: the committed file must survive that, and no second
    // entry may remain.
    writer.reset();
    EXPECT_EQ(entries(dir), std::vector<std::string>{"inifim.d"});
}

TEST(WritingFiles, WriterWithoutCommitLeavesTheTargetAndNoTrace) {
    TempDir dir;
    dir.write("NOMES", "before\r\n");
    {
        TextWriter writer = TextWriter::open_or_throw("NOMES");
        writer.write_line("half");
        // The move hands over the uncommitted text. Both objects are destroyed at the closing
        // brace, the moved-from one included, and neither may change NOMES or leave an entry.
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
    // The spelling differs from the entry's. The commit must land on PREDICT_SUP.DAT; a second
    // file under the new spelling would show in the list of entries.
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
        // The status is open_failed for all three names; only the exception's kind tells a
        // directory (open_failed) from a target that cannot be written (write_failed).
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
    // The refused opens must leave no new file beside the two entries.
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"AVS", "GRAFIC3.DAT"}));
}

TEST(WritingFiles, ReadOnlyDirectory) {
    // The body reports through its int result, one bit for each thing that went wrong: 1 if a new
    // file could be opened, 2 if the existing one could, 4 if its content changed. A result of 3
    // means that both opens succeeded.
    const int failed = run_without_rights([] {
        TempDir dir;
        fs::create_directory(dir.path() / "locked");
        dir.write("locked/NOMES", "kept\r\n");
        // Read and execute let names in the directory be looked up, but without write no entry can
        // be added or replaced. NOMES keeps its own mode, so its refusal is due to the directory.
        fs::permissions(dir.path() / "locked", fs::perms::owner_read | fs::perms::owner_exec);
        const std::string nomes = (dir.path() / "locked" / "NOMES").string();
        int bits = 0;
        if (TextWriter::open((dir.path() / "locked" / "probe").string())) bits |= 1;
        if (TextWriter::open(nomes)) bits |= 2;
        // Entries can be removed only from a writable directory, so the rights come back before
        // dir goes out of scope.
        fs::permissions(dir.path() / "locked", fs::perms::owner_all);
        if (dir.read("locked/NOMES") != "kept\r\n") bits |= 4;
        return bits;
    });
    EXPECT_EQ(failed, 0);
}

TEST(Directory, DeleteFilesByNameInEveryCase) {
    TempDir dir;
    dir.write("AVS", "");
    dir.write("avs", "");
    dir.write("avs.bak", "");
    fs::create_directory(dir.path() / "Avs");
    // The two files go and are counted. The directory Avs matches the name too but is neither
    // removed nor counted, and avs.bak stays because the whole name has to match.
    EXPECT_EQ(delete_files("avs"), 2);
    EXPECT_EQ(entries(dir), (std::vector<std::string>{"Avs", "avs.bak"}));
    EXPECT_EQ(delete_files("inifim.d"), 0);
    EXPECT_EQ(delete_files(""), 0);
}

TEST(Directory, CurrentDirectoryAndChange) {
    TempDir dir;
    fs::create_directory(dir.path() / "sub");
    const std::string start = get_current_dir();
    EXPECT_EQ(fs::path(start), fs::current_path());
    ASSERT_TRUE(change_dir("sub"));
    EXPECT_EQ(fs::path(get_current_dir()), dir.path() / "sub");
    EXPECT_FALSE(change_dir("no-such-directory"));
    EXPECT_FALSE(change_dir(""));
    // The current directory belongs to the whole process, so the test returns to where it began
    // before dir is destroyed.
    ASSERT_TRUE(change_dir(start));
}

}  // namespace
}  // namespace curvola
