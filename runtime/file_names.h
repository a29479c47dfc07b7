#pragma once
// File names in a directory: matched without regard to ASCII letter case
// against the entries that exist, one rule for every opening and deletion; a
// new file gets the spelling it was asked for. Also the system's reasons and
// the current directory.
#include <string>
#include <string_view>

#include "runtime/fixed_text.h"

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

// Equal without regard to ASCII letter case (fold_case); other bytes must match exactly.
bool same_name(std::string_view a, std::string_view b);

// The directory part of a name as written ("" for a bare name, else ending in
// '/') and its last component.
struct SplitName {
    std::string directory;
    std::string entry;
};
SplitName split_name(const std::string& name);

// Resolves `name` (a path whose last component is matched without regard to
// case in its directory). Of the entries that match, a regular file (or a
// link to one) comes before any other kind, and the first in byte order within
// a kind is the file, however the caller spells it, so that every reader,
// writer and deletion meets the same one; with none, `name` itself (a new file
// takes the caller's spelling).
std::string resolve_file_name(const std::string& name);

// The system's text for an error number ("No space left on device"), in the
// language of the program's own messages; empty for 0.
std::string system_reason(int error_number);

// Deletes the file of that name (matched without regard to case); returns the
// number of files deleted.
int delete_files(const std::string& name);

// The current directory; empty on failure.
std::string get_current_dir();

}  // namespace curvola
