#pragma once
// Sequential text files opened for reading. Lines ending in LF or CR LF are
// read alike. A file is read in blocks as its lines are taken, so the memory a
// reader holds is its longest line and one block, however large the file.
// Only regular files are read. A failure that the system refuses carries the
// system's reason ("Permission denied", "not a regular file") in its error; a
// failure to read further in a file opened is the run-time error naming it.
#include <cerrno>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "runtime/file_descriptor.h"
#include "runtime/file_names.h"

namespace curvola {

// Result of one free-form read.
enum class ReadStatus {
    ok = 0,
    conversion_error,  // a field that is not a number of the asked kind
    end_of_file,
};

// One target of a free-form read: where the value goes; its type gives the
// precision. Made from the variable itself, so it always points at one.
class ReadTarget {
public:
    using Variable = std::variant<std::int32_t*, float*, double*>;
    ReadTarget(std::int32_t& v) : variable_(&v) {}
    ReadTarget(float& v) : variable_(&v) {}
    ReadTarget(double& v) : variable_(&v) {}
    const Variable& variable() const { return variable_; }

private:
    Variable variable_;
};

// A text file opened for reading (or a memory buffer, for tests and fuzzing).
// Every read starts on a fresh line: the rest of the line on which the previous
// read ended is skipped. A failed read has used up the lines it looked at.
class TextReader {
public:
    static TextReader from_string(std::string content, std::string name = "<memory>");

    // Opens a file by name; nullopt with `status` set on failure (or, for
    // only_if_exists, when it does not exist).
    static std::optional<TextReader> open(const std::string& name, OpenMode mode,
                                          OpenStatus* status = nullptr);

    // Opens or throws RuntimeFileError naming the file (file_not_found for a
    // missing must_exist file, open_failed otherwise).
    static TextReader open_or_throw(const std::string& name, OpenMode mode);

    const std::string& name() const { return name_; }

    // Free-form read of values, blanks or a comma separating them, running over
    // as many lines as needed (blank lines passed over). Integers take an
    // optionally signed digit string; reals a sign, a decimal point and an E or
    // D exponent. A float target is converted directly from the decimal text.
    // On failure the targets read so far keep their new values.
    ReadStatus read(std::span<const ReadTarget> targets);
    ReadStatus read(std::initializer_list<ReadTarget> targets) {
        return read(std::span<const ReadTarget>(targets.begin(), targets.size()));
    }
    // A row of numbers in one free-form read.
    ReadStatus read_row(std::span<double> values);
    ReadStatus read_row(std::span<float> values);

    // Consumes one line whole, whatever it holds; end_of_file when none is left.
    ReadStatus skip_line();

    // Reads one whole line (without its line end) into `line`.
    ReadStatus read_line(std::string& line);

    // Reads a line whose first `width` characters form one real number; blanks
    // within the field are ignored, an all-blank field reads as 0.
    ReadStatus read_fixed_real(int width, float& value);

    // Reads one text by the quoted-text rule (blanks and empty lines before it
    // passed over; "..." or '...' with doubled quotes; else the first word),
    // cut or blank-padded to `length`. A quoted text of more than 2049
    // characters, or the end of the file, is a failed read (end_of_file or
    // conversion_error; `text` is then unchanged).
    ReadStatus read_text(std::string& text, std::size_t length);

    // Throws RuntimeFileError for this file unless `status` is ok.
    void require(ReadStatus status) const;

    // Whether every line has been taken (a file's next block is read to tell).
    bool at_end();

private:
    // A file is read in blocks of this size as its lines are taken.
    static constexpr std::size_t block_size = 65536;

    TextReader(std::string content, std::string name);
    TextReader(FileDescriptor file, std::string name);
    static std::optional<TextReader> open_file(const std::string& name, OpenMode mode, OpenStatus& status,
                                               std::string& reason);
    // Appends the next block of the file; the system's error number, or 0
    // (also at the end of the file, after which the file is closed).
    int read_block();
    bool next_line(std::string_view& line);
    // The run-time error "file cannot be read" for this file, with the
    // system's reason; for memory that runs out for a line or a field too.
    [[noreturn]] void fail_to_read(int error) const;
    [[noreturn]] void fail_for_memory() const { fail_to_read(ENOMEM); }
    template <class Store>
    ReadStatus read_values(std::size_t count, Store&& store_value);
    std::string buffer_;   // the text from the start of the line being read on
    std::string name_;
    FileDescriptor file_;  // the file while some of it is still to be read
    std::size_t pos_ = 0;  // start of the next line in buffer_
    std::size_t scanned_ = 0;  // bytes after pos_ known to hold no line end
};

}  // namespace curvola
