#pragma once
// The message that reports a failing mathematical function.
#include <string>
#include <string_view>

namespace curvola {

// The first `name_length` characters of `name` (none for 0 or less, at most
// the whole name), then the kind's text on a second line; kinds outside 1 to 6
// give only the first words.
std::string math_error_message(std::string_view name, int name_length, int kind);

class Viewer;

// The math-error hook: shows the message and ends the program.
[[noreturn]] void report_math_error(Viewer& viewer, std::string_view name, int kind);

}  // namespace curvola
