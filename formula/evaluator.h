#pragma once
// Runs the postfix code of a formula for one set of variable values at a time.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formula/code.h"

namespace curvola {

// What one step of the evaluator does: a leaf pushed, the operation of an
// opcode (NEG to FLOOR, in the order of the opcodes), or a binary operator
// whose right operand is a folded constant or variable.
enum class StepOp : std::int32_t {
    push_constant,  // pushes the step's constant
    push_variable,  // pushes the value of the step's variable
    neg, add, sub, mul, div, pow,
    sin, cos, tan, asin, acos, atan, sinh, cosh, tanh, sind, cosd, tand,
    log, log10, nint, anint, aint, exp, sqrt, abs, floor,
    add_constant, sub_constant, mul_constant, div_constant, pow_constant,
    add_variable, sub_variable, mul_variable, div_variable, pow_variable,
};

class Evaluator {
public:
    // Prepares `code` for runs with `variable_count` values. With `folding`,
    // a variable or constant that is the right operand of the next binary
    // operator is folded into that operator (see lower_code).
    void load(const PostfixCode& code, std::size_t variable_count, bool folding);
    // Drops the loaded code: every run gives NaN.
    void clear();
    // The code of a formula holds at least one operand, so loaded code has
    // at least one step.
    bool loaded() const { return !steps_.empty(); }

    // The value of the loaded code at `values`, one per variable. Without
    // loaded code, or with fewer values than variables, the result is a quiet
    // NaN and nothing is read.
    double run(std::span<const double> values);

    // How many steps one run takes: the opcodes less the folded leaves.
    std::size_t step_count() const { return steps_.size(); }
    // The steps as a listing: the opcodes' names, and for a folded operator
    // the name with the leaf it takes ("MUL_CONST 2", "ADD_VAR x").
    std::string listing(std::span<const std::string> variable_names) const;

private:
    // The code as the evaluator runs it: the same operations in the same
    // order, some leaves folded into the operator after them.
    struct Step {
        StepOp op;
        std::int32_t variable;  // index into the values
        double constant;
    };
    void lower_code(const PostfixCode& code, bool folding);

    std::vector<Step> steps_;
    std::vector<double> stack_;
    std::size_t variable_count_ = 0;
};

}  // namespace curvola
