#pragma once
// The user's model formula: compiled once into postfix code, then evaluated
// for each set of variable values.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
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

class Formula {
public:
    // Compiles `text` (changed in place into the prepared formula, blank-padded
    // to its length) in the variables `variable_names` (variable k is the k-th
    // name, counted from 1). `status` becomes "ok   " or "error".
    // A second compile replaces the first one: the status starts again from
    // "ok   " and the earlier code is dropped.
    void expr_compile(std::string& text, const std::vector<std::string>& variable_names,
                      std::string& status);

    // Runs the code of the last successful compile; `values` holds one value per
    // variable name, in the same order. Without a successful compile, or with
    // fewer values than names, the result is a quiet NaN and nothing is read.
    double expr_evaluate(std::span<const double> values);

    // Whether the lowering folds a variable or constant into the binary
    // operator that takes it as its right operand (on by default). Folding
    // changes where an operand comes from, never an operation or its order, so
    // both ways give bit-identical results; switching it re-lowers the last
    // compiled code.
    void set_folding(bool on);

    // Deletes every blank of `text` in place, the rest moving to the front and
    // blanks filling the end.
    static void remove_blanks(std::string& text);

    // What the last compile produced, for inspection.
    const std::string& status() const { return expr_status_; }
    const std::vector<std::string>& tokens() const { return expr_tokens_; }
    const std::vector<std::int32_t>& code() const { return expr_code_; }
    const std::vector<double>& constants() const { return expr_constants_; }
    // How many steps one evaluation runs: the opcodes less the folded leaves.
    std::size_t step_count() const { return steps_.size(); }

    // Deepest nesting of parenthesised groups that a compile accepts; a
    // text of 255 characters nests at most 127 levels, so only longer texts
    // can reach it. Deeper formulas give "error" instead of exhausting the stack.
    static constexpr int max_nesting = 256;

private:
    void expr_bind_and_compile(const std::string& text, const std::vector<std::string>& names);
    void expr_tokenize(const std::string& text);

    // The seven levels of the syntax analyser; each returns false on an error.
    bool expr_parse_sum();
    bool expr_parse_product();
    bool expr_parse_sign();
    bool expr_parse_power();
    bool expr_parse_function();
    bool expr_parse_group();
    bool expr_parse_operand();

    bool current_is(char op) const;
    bool advance();             // false when there is no token after the current one
    void advance_unless_last();  // an operand or a closing ")" at the end stays current
    void emit(std::int32_t opcode, int stack_effect);
    void fail();

    // The code as the evaluator runs it: the same operations in the same order,
    // with a variable or constant that is the right operand of the next binary
    // operator folded into that operator.
    enum StepOp : std::int32_t {
        // OP_CONST to OP_FLOOR keep their meaning, OP_CONST pushing `constant`.
        STEP_VAR = OP_VAR_BASE + 1,  // pushes values[variable]
        STEP_ADD_CONST, STEP_SUB_CONST, STEP_MUL_CONST, STEP_DIV_CONST, STEP_POW_CONST,
        STEP_ADD_VAR, STEP_SUB_VAR, STEP_MUL_VAR, STEP_DIV_VAR, STEP_POW_VAR,
    };
    struct Step {
        std::int32_t op;
        std::int32_t variable;  // index into the values
        double constant;
    };
    void lower_code();  // expr_code_ into steps_

    std::vector<Step> steps_;
    std::string expr_status_ = "ok   ";
    std::vector<std::string> expr_bound_names_;
    std::vector<std::string> expr_tokens_;
    std::vector<std::int32_t> expr_code_;
    std::vector<double> expr_constants_;
    std::vector<double> expr_stack_;
    bool compiled_ = false;
    bool folding_ = true;

    // Syntax analyser state.
    std::size_t expr_token_pos_ = 0;
    int depth_ = 0;      // values on the stack after the code emitted so far
    int max_depth_ = 0;  // deepest stack the code needs
    int nesting_ = 0;    // groups being parsed
};

}  // namespace curvola
