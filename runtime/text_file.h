#pragma once
// Sequential text files in the current directory.
//
// Names are matched without regard to case against the entries that exist;
// a new file gets the spelling it was asked for. Lines are written ending in
// CR LF; lines ending in LF or CR LF are read alike.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace curvola {

enum class OpenMode {
    create_if_missing,  // a missing file is created empty (and stays)
    must_exist,         // a missing file is an open failure
    only_if_exists,     // a missing file is simply not opened (no failure status)
};

enum class OpenStatus {
    ok = 0,
    not_found,     // must_exist / only_if_exists and no entry matches
    open_failed,   // a directory, no access, cannot be created
};

// Resolves `name` (a path whose last component is matched without regard to
// case in its directory); returns the spelling found, or `name` itself.
std::string resolve_file_name(const std::string& name);

// Result of one free-form read.
enum class ReadStatus {
    ok = 0,
    conversion_error,  // a field that is not a number of the asked kind
    end_of_file,
};

// One target of a free-form read: where the value goes and in which precision.
class ReadTarget {
public:
    ReadTarget(std::int32_t& v) : kind_(Kind::integer), p_(&v) {}
    ReadTarget(float& v) : kind_(Kind::single), p_(&v) {}
    ReadTarget(double& v) : kind_(Kind::real), p_(&v) {}
    enum class Kind { integer, single, real };
    Kind kind() const { return kind_; }
    void* pointer() const { return p_; }

private:
    Kind kind_;
    void* p_;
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

    bool at_end() const;

private:
    TextReader(std::string content, std::string name);
    bool next_line(std::string_view& line);
    template <class Store>
    ReadStatus read_values(std::size_t count, Store&& store_value);
    std::string content_;
    std::string name_;
    std::size_t pos_ = 0;  // start of the next line to read
};

// A text file opened for writing. The lines go into a new file beside the
// target, which replaces the target only at commit(): the target holds either
// what it held before or all of the new lines, never part of them. A writer
// destroyed without commit() leaves the target untouched.
class TextWriter {
public:
    // Opens for writing (the file's spelling found without regard to case);
    // nullopt with `status` when the directory does not allow it.
    static std::optional<TextWriter> open(const std::string& name, OpenStatus* status = nullptr);
    static TextWriter open_or_throw(const std::string& name);

    TextWriter(TextWriter&&) noexcept;
    TextWriter& operator=(TextWriter&&) noexcept;
    ~TextWriter();

    const std::string& name() const { return name_; }

    // Appends `text` followed by CR LF.
    void write_line(std::string_view text);
    // Appends text without a line end.
    void write(std::string_view text);

    // Writes the file and puts it in place; false when that failed (the target
    // is then unchanged).
    bool commit();
    // As commit(), throwing RuntimeFileError(write_failed) on failure.
    void commit_or_throw();

private:
    TextWriter(std::string name, std::string target_path, std::string temp_path);
    void discard() noexcept;
    std::string name_;
    std::string target_path_;
    std::string temp_path_;  // the new file beside the target, until commit
    std::string buffer_;
    bool committed_ = false;
    bool commit_ok_ = false;
};

// Deletes the file of that name (matched without regard to case); returns the
// number of files deleted.
int delete_files(const std::string& name);

// The current directory; empty on failure.
std::string get_current_dir();
bool change_dir(const std::string& path);

}  // namespace curvola
