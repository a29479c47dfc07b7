#pragma once
// The syntax analyser: tokens in, postfix code out.
#include <span>
#include <string>

#include "formula/code.h"

namespace curvola {

// Deepest nesting of parenthesised groups that a parse accepts; a text of 255
// characters nests at most 127 levels, so only longer texts can reach it.
// Deeper formulas are refused instead of exhausting the stack.
inline constexpr int max_group_nesting = 256;

// What one parse gives: the code, or why there is none.
struct ParseResult {
    PostfixCode code;     // empty when the parse failed
    std::string failure;  // what was expected where, or which limit was hit; empty on success
};

// Parses `tokens` by recursive descent, variable k being the k-th of
// `bound_names` (compared whole). Tokens left over after the longest beginning
// that the grammar takes are ignored. The parse state lives only for the call.
ParseResult parse_formula(std::span<const std::string> tokens,
                          std::span<const std::string> bound_names);

}  // namespace curvola
