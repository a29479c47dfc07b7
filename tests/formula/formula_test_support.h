#pragma once
// Compiling a formula the way the model library does: a text of 255
// characters in the model's twelve variable names, 10 characters each.
#include <string>
#include <vector>

#include "curves/model_library.h"
#include "formula/formula.h"
#include "runtime/fixed_text.h"

namespace curvola {

struct CompileResult {
    std::string text;    // the prepared text, trailing blanks removed
    std::string status;  // as returned, all 5 characters
};

inline CompileResult compile_formula(Formula& formula, const std::string& formula_text) {
    std::string text = padded_to_at_least(formula_text, 255);
    std::string status;
    formula.expr_compile(text, padded_model_variable_names(), status);
    return {std::string(without_trailing_blanks(text)), status};
}

}  // namespace curvola
