// The math-error report: nothing that follows a math error is computed.
#include "viewer/frame/math_error_report.h"

#include <algorithm>

#include "runtime/program_exit.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

const char* kind_text(int kind) {
    switch (kind) {
    case 1: return "Argument domain";
    case 2: return "Argument singularity";
    case 3: return "Overflow range";
    case 4: return "Underflow range";
    case 5:
    case 6: return "Loss of precision";
    default: return nullptr;
    }
}

}  // namespace

std::string math_error_message(std::string_view name, int name_length, int kind) {
    const char* text = kind_text(kind);
    if (!text) return "A error has occurred!";
    // Never more characters than the name holds.
    const std::size_t shown = std::min(name.size(), static_cast<std::size_t>(std::max(name_length, 0)));
    std::string message = "A error has occurred!  Function - ";
    message += name.substr(0, shown);
    message += " - \n       Error:  ";
    message += text;
    return message;
}

void report_math_error(Viewer& viewer, std::string_view name, int kind) {
    show_attention(viewer.platform, math_error_message(name, static_cast<int>(name.size()), kind));
    viewer.platform.exit_program(0);
    // A platform's exit_program never returns; this keeps the promise should one do so.
    curvola::exit_program(0);
}

}  // namespace curvola
