/*
 * Ends the program by throwing, so that destructors run on the way up to the catcher, and words
 * the run-time file errors.
 */
#include "runtime/program_exit.h"

namespace curvola {

void exit_program(int status) { throw ProgramExit{status}; }

const char* file_error_kind_text(FileErrorKind kind) {
    switch (kind) {
        case FileErrorKind::file_not_found: return "file not found";
        case FileErrorKind::end_of_file: return "end of file encountered";
        case FileErrorKind::conversion_error: return "invalid number in input";
        case FileErrorKind::open_failed: return "file cannot be opened";
        case FileErrorKind::read_failed: return "file cannot be read";
        case FileErrorKind::write_failed: return "file cannot be written";
        case FileErrorKind::out_of_storage: return "value beyond the program's storage";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast.
    return "run-time error";
}

static std::string compose(FileErrorKind kind, const std::string& file, const std::string& detail) {
    std::string text = std::string(file_error_kind_text(kind)) + ": " + file;
    // An empty detail leaves no brackets: "file not found: a.txt".
    if (!detail.empty()) text += " (" + detail + ")";
    return text;
}

// The base is initialized before the members, so compose() reads both strings before they are
// moved from.
RuntimeFileError::RuntimeFileError(FileErrorKind kind, std::string file, std::string detail)
    : std::runtime_error(compose(kind, file, detail)),
      kind_(kind),
      file_(std::move(file)),
      detail_(std::move(detail)) {}

}  // namespace curvola
