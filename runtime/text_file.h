#pragma once
// Sequential text files in the current directory.
//
// Names are matched without regard to case against the entries that exist;
// a new file gets the spelling it was asked for. Lines are written ending in
// CR LF; lines ending in LF or CR LF are read alike. A failure that the system
// refuses carries the system's reason ("Permission denied") in its error.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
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
// case in its directory). Of the entries that match, the first in byte order
// is the file, however the caller spells it, so that every reader, writer and
// deletion meets the same one; with none, `name` itself (a new file takes the
// caller's spelling).
std::string resolve_file_name(const std::string& name);

// The system's text for an error number ("No space left on device"), in the
// language of the program's own messages; empty for 0.
std::string system_reason(int error_number);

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
// what it held before or all of the new lines, never part of them, also after
// a power loss. A writer destroyed without commit() leaves the target
// untouched. A target that is a symbolic link keeps being one: the file it
// points to is replaced. The new file has one name per target ("<name>.new"),
// so a write that was killed leaves nothing that the next write of that
// target does not take away.
//
// Where no new file can be made beside it (a directory the user cannot
// write) but the target itself can be written, the target is rewritten in
// place at commit(), without that guarantee.
class TextWriter {
public:
    // Opens for writing (the file's spelling found without regard to case);
    // nullopt with `status` when neither the directory nor the file allows it.
    static std::optional<TextWriter> open(const std::string& name, OpenStatus* status = nullptr);
    // As open(), throwing RuntimeFileError (open_failed for a directory,
    // write_failed otherwise) with the system's reason.
    static TextWriter open_or_throw(const std::string& name);

    TextWriter(TextWriter&&) noexcept;
    TextWriter& operator=(TextWriter&&) noexcept;
    ~TextWriter();

    const std::string& name() const { return name_; }

    // Appends `text` followed by CR LF.
    void write_line(std::string_view text);
    // Appends text without a line end.
    void write(std::string_view text);

    // Creates the target empty when no file of its name exists yet, now
    // rather than at commit(); an existing target keeps its content until then.
    // Throws RuntimeFileError(write_failed) when it cannot be created.
    void create_target_now();

    // Writes the file and puts it in place; false when that failed (the target
    // is then unchanged, except when it is rewritten in place).
    bool commit();
    // As commit(), throwing RuntimeFileError(write_failed) on failure.
    void commit_or_throw();

    // The system's error number of the failed commit (0 when none).
    int error() const { return error_; }

private:
    TextWriter(std::string name, std::string target_path, std::string temp_path, int fd, bool in_place);
    // The writer, or nullopt with the system's error number (0 when it gave
    // none) and whether the name is a directory.
    static std::optional<TextWriter> open_file(const std::string& name, int& error, bool& directory);
    void discard() noexcept;
    std::string name_;
    std::string target_path_;  // the file that receives the lines (a link followed)
    std::string temp_path_;    // the new file beside the target, until commit
    int fd_ = -1;              // the new file, or the target itself when written in place
    bool in_place_ = false;
    std::string buffer_;
    bool committed_ = false;
    bool commit_ok_ = false;
    int error_ = 0;
};

// The advisory lock by which one program at a time works in a directory. It
// lies on the directory itself, so it leaves no file behind, and the system
// releases it with the program however that ends.
class DirectoryLock {
public:
    enum class State {
        held,         // this program has the directory
        taken,        // another program holds it
        unavailable,  // the directory cannot be locked (cannot be opened, no locking there)
    };
    static DirectoryLock acquire(const std::string& directory);

    DirectoryLock(DirectoryLock&&) noexcept;
    DirectoryLock& operator=(DirectoryLock&&) noexcept;
    ~DirectoryLock();

    State state() const { return state_; }

private:
    DirectoryLock(int fd, State state) : fd_(fd), state_(state) {}
    void release() noexcept;
    int fd_ = -1;
    State state_ = State::unavailable;
};

// Deletes the file of that name (matched without regard to case); returns the
// number of files deleted.
int delete_files(const std::string& name);

// The current directory; empty on failure.
std::string get_current_dir();
bool change_dir(const std::string& path);

}  // namespace curvola
