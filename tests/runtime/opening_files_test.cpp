// Opening files for reading: the three opening modes, entries that cannot be
// opened, and errors naming the file, the kind and the system's reason.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {
namespace fs = std::filesystem;

// Opens files in a temporary directory and compares what the reader and the writer report with
// small tables of expectations. The names opened are relative while their traces are checked
// through TempDir, so the tests rely on a live TempDir being the current directory. Refusals are
// looked at in two ways: TextReader::open gives an empty optional and a status, while the
// open_or_throw functions throw a RuntimeFileError whose kind, file and message are compared.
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
        OpenStatus status = OpenStatus::open_failed;
        std::optional<TextReader> reader = TextReader::open("GRAFIC1.DAT", c.mode, &status);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(reader.has_value(), c.created);
        EXPECT_EQ(dir.exists("GRAFIC1.DAT"), c.created);
        if (reader) {
            EXPECT_EQ(dir.read("GRAFIC1.DAT"), "");
            double x = 0;
            EXPECT_EQ(reader->read({x}), ReadStatus::end_of_file);
        }
    }
}

TEST(OpeningFiles, EntriesThatCannotBeOpened) {
    TempDir dir;
    // The entry is in upper case and the name opened below in lower case, so the two must be
    // matched first. Without that match create_if_missing would make a second file, grafic1.dat,
    // and succeed.
    fs::create_directory(dir.path() / "GRAFIC1.DAT");
    ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
    for (const char* name : {"grafic1.dat", "pipe", "no/such/dir/file"}) {
        for (OpenMode mode : {OpenMode::create_if_missing, OpenMode::must_exist, OpenMode::only_if_exists}) {
            SCOPED_TRACE(std::string(name) + " mode " + std::to_string(static_cast<int>(mode)));
            OpenStatus status = OpenStatus::ok;
            EXPECT_FALSE(TextReader::open(name, mode, &status));
            // Of the three names only the one with a slash has nothing behind it. Modes that need
            // a file report not_found for it; create_if_missing tries to make it, cannot without
            // the directory, and reports open_failed, as the directory and the pipe do in every
            // mode.
            const bool missing = std::string(name).find('/') != std::string::npos;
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
            // Reached only when nothing was thrown; without it a case that opened would pass
            // unnoticed.
            ADD_FAILURE() << c.name;
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.name;
            EXPECT_EQ(e.file(), c.name);
            EXPECT_NE(std::string(e.what()).find(c.name), std::string::npos);
        }
    }
}

// Each refusal carries the system's reason, after the file's name.
TEST(OpeningFiles, ErrorsCarryTheSystemsReason) {
    TempDir dir;
    fs::create_directory(dir.path() / "GRAFIC3.DAT");
    dir.write("AVS", "  1\r\n");
    // Replaces the whole mode, leaving no write permission on the file. The directory itself stays
    // writable, so the refusal expected for "avs" has to come from the mode of the existing entry.
    fs::permissions(dir.path() / "AVS", fs::perms::owner_read);
    struct Case {
        const char* what;
        // A callable lets one table mix reader and writer calls with different arguments.
        std::function<void()> act;
        const char* message;
    };
    const Case cases[] = {
        {"reading a directory", [] { (void)TextReader::open_or_throw("grafic3.dat", OpenMode::create_if_missing); },
         "file cannot be opened: grafic3.dat (Is a directory)"},
        {"writing a directory", [] { (void)TextWriter::open_or_throw("GRAFIC3.DAT"); },
         "file cannot be opened: GRAFIC3.DAT (Is a directory)"},
        {"writing a read-only file", [] { (void)TextWriter::open_or_throw("avs"); },
         "file cannot be written: avs (Permission denied)"},
        {"writing where there is no directory", [] { (void)TextWriter::open_or_throw("no/such/deltax"); },
         "file cannot be written: no/such/deltax (No such file or directory)"},
        {"a missing file names no reason", [] { (void)TextReader::open_or_throw("DADOS.DAD", OpenMode::must_exist); },
         "file not found: DADOS.DAD"},
    };
    for (const Case& c : cases) {
        try {
            c.act();
            ADD_FAILURE() << c.what;
        } catch (const RuntimeFileError& e) {
            // Compares the whole message, so the name must appear as the caller spelt it: "avs",
            // though the entry is AVS.
            EXPECT_STREQ(e.what(), c.message) << c.what;
        }
    }
}

}  // namespace
}  // namespace curvola
