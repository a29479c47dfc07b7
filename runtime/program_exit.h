#pragma once
// Ending the program and the run-time errors that end it.
#include <stdexcept>
#include <string>

namespace curvola {

// Thrown by exit_program(); the platform catches it where it called in
// (a menu action, the program thread) and ends the process with `status`.
struct ProgramExit {
    int status = 0;
};

[[noreturn]] void exit_program(int status);

// The kinds of run-time file error the sequential files report.
enum class FileErrorKind {
    file_not_found,     // a file that must exist does not
    end_of_file,        // a read ran past the end of the file
    conversion_error,   // a field is not a number of the kind the read asks for
    open_failed,        // the entry exists but cannot be opened (a directory, no access)
    read_failed,        // a file opened cannot be read further (an I/O error, no memory for a line)
    write_failed,       // the file cannot be created or written (read-only, no room)
    out_of_storage,     // a count in the file exceeds what the program can hold
};

const char* file_error_kind_text(FileErrorKind kind);

// A run-time file error: the platform shows a message box naming the file and
// the kind, then ends the program with a non-zero status. The detail, shown
// after the file's name, says more: the count refused, or the system's reason
// for a refused open or write ("No space left on device").
class RuntimeFileError : public std::runtime_error {
public:
    RuntimeFileError(FileErrorKind kind, std::string file, std::string detail = {});
    FileErrorKind kind() const { return kind_; }
    const std::string& file() const { return file_; }
    const std::string& detail() const { return detail_; }

private:
    FileErrorKind kind_;
    std::string file_;
    std::string detail_;
};

// The status with which the program ends after a run-time file error.
inline constexpr int runtime_error_exit_status = 2;

}  // namespace curvola
