#pragma once
// Compiling a formula the way the model library does: a text of 255
// characters and the twelve names "x", "x1", "a" to "j", 10 characters each.
#include <string>
#include <vector>

#include "formula/formula.h"

namespace curvola {

inline std::vector<std::string> model_variable_names() {
    std::vector<std::string> names;
    for (const char* name : {"x", "x1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"}) {
        std::string padded(name);
        padded.resize(10, ' ');
        names.push_back(padded);
    }
    return names;
}

struct CompileResult {
    std::string text;    // the prepared text, trailing blanks removed
    std::string status;  // as returned, all 5 characters
};

inline CompileResult compile_formula(Formula& formula, const std::string& formula_text,
                                     std::size_t width = 255) {
    std::string text = formula_text;
    if (text.size() < width) text.resize(width, ' ');
    std::string status;
    formula.expr_compile(text, model_variable_names(), status);
    const std::size_t end = text.find_last_not_of(' ');
    return {end == std::string::npos ? std::string() : text.substr(0, end + 1), status};
}

}  // namespace curvola
