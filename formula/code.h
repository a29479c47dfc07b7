#pragma once
// The postfix code of a formula: its opcodes and their names, the builder
// that emits them, and a listing that tests and debugging read.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace curvola {

// Opcodes of the postfix code; each operator follows the code of its operands.
enum Opcode : std::int32_t {
    OP_CONST = 1,  // push the next constant
    OP_NEG,        // leading "-"
    OP_ADD,
    OP_SUB,
    OP_MUL,
    OP_DIV,
    OP_POW,
    OP_SIN,  // first function, in the order of expr_function_names
    OP_COS,
    OP_TAN,
    OP_ASIN,
    OP_ACOS,
    OP_ATAN,
    OP_SINH,
    OP_COSH,
    OP_TANH,
    OP_SIND,
    OP_COSD,
    OP_TAND,
    OP_LOG,
    OP_LOG10,
    OP_NINT,
    OP_ANINT,
    OP_AINT,
    OP_EXP,
    OP_SQRT,
    OP_ABS,
    OP_FLOOR,  // last function
};
// Variable k (counted from 1) is the opcode OP_VAR_BASE + k.
inline constexpr std::int32_t OP_VAR_BASE = 28;

// The function names, tried in this order; the name at index i has the opcode OP_SIN + i.
inline constexpr std::array<std::string_view, 21> expr_function_names = {
    "sin",  "cos",  "tan",  "asin", "acos",  "atan", "sinh", "cosh", "tanh", "sind", "cosd",
    "tand", "log",  "log10", "nint", "anint", "aint", "exp",  "sqrt", "abs",  "floor"};
static_assert(expr_function_names.size() == OP_FLOOR - OP_SIN + 1,
              "one function name per function opcode");
static_assert(OP_FLOOR == OP_VAR_BASE, "variable opcodes follow the last function");

// The function at `index` of expr_function_names.
constexpr std::int32_t function_opcode(std::size_t index) {
    return OP_SIN + static_cast<std::int32_t>(index);
}
// The variable at `index` of the bound names, counted from 0.
constexpr std::int32_t variable_opcode(std::size_t index) {
    return OP_VAR_BASE + 1 + static_cast<std::int32_t>(index);
}
constexpr bool is_variable_opcode(std::int32_t opcode) { return opcode > OP_VAR_BASE; }
constexpr std::size_t variable_index(std::int32_t opcode) {
    return static_cast<std::size_t>(opcode - (OP_VAR_BASE + 1));
}
constexpr bool is_binary_opcode(std::int32_t opcode) { return opcode >= OP_ADD && opcode <= OP_POW; }

// The opcode's name in a listing: "CONST", "NEG", "ADD", "SUB", "MUL", "DIV",
// "POW", the function names in capitals ("SIN" to "FLOOR"), and "VAR" for
// every variable.
std::string_view opcode_name(std::int32_t opcode);

// A constant as a listing shows it: the shortest text that reads back as the
// same double ("2", "0.5", "1e-05").
std::string constant_text(double value);

// The code of one formula as the parser emits it.
struct PostfixCode {
    std::vector<std::int32_t> opcodes;
    std::vector<double> constants;  // the number literals, in the order OP_CONST takes them
    int stack_size = 0;             // values on the stack at the deepest point of a run
};

// What an entry of a listing shows after its name: nothing, a constant, or
// the variable at an index of the names.
struct ListedOperand {
    enum class Kind { none, constant, variable };
    Kind kind = Kind::none;
    double constant = 0.0;
    std::size_t variable = 0;
};

// Appends one entry to a listing: ", " after an earlier entry, then `name`,
// then, after a blank, the operand: a constant by constant_text, a variable by
// its name in `variable_names` (trailing blanks dropped); nothing for a
// variable beyond those names.
void append_listing_entry(std::string& listing, std::string_view name, const ListedOperand& operand,
                          std::span<const std::string> variable_names);

// "VAR a, VAR b, NEG, VAR x, MUL, EXP, MUL": each opcode by its name, a
// constant by its value and a variable by its name in `variable_names`
// (trailing blanks dropped); empty for empty code.
std::string code_listing(const PostfixCode& code, std::span<const std::string> variable_names);

// Emits postfix code and follows the depth of the stack that running it
// needs, so the code comes out with the size of its stack.
class CodeBuilder {
public:
    // `capacity`: the most opcodes and constants the code will hold.
    explicit CodeBuilder(std::size_t capacity);

    void push_constant(double value);
    void push_variable(std::size_t index);
    // An operator or a function, taking its operands from the code before it.
    void apply(std::int32_t opcode);

    PostfixCode take() { return std::move(code_); }

private:
    void emit(std::int32_t opcode, int stack_effect);

    PostfixCode code_;
    int depth_ = 0;  // values on the stack after the code so far
};

}  // namespace curvola
