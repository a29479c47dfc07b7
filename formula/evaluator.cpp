#include "formula/evaluator.h"

#include <cmath>
#include <limits>
#include <numbers>
#include <string_view>

#include "runtime/checked_math.h"
#include "runtime/numbers.h"

namespace curvola {

namespace {

// Sine and cosine in degrees, exact at the non-negative remainders 0, 90, 180
// and 270; the remainder keeps the sign of the argument.
double sine_degrees(double angle) {
    const double r = std::fmod(angle, 360.0);
    if (r == 0.0) return 0.0;
    if (r == 90.0) return 1.0;
    if (r == 180.0) return 0.0;
    if (r == 270.0) return -1.0;
    return std::sin(r * std::numbers::pi / 180.0);
}

double cosine_degrees(double angle) {
    const double r = std::fmod(angle, 360.0);
    if (r == 0.0) return 1.0;
    if (r == 90.0) return 0.0;
    if (r == 180.0) return -1.0;
    if (r == 270.0) return 0.0;
    return std::cos(r * std::numbers::pi / 180.0);
}

// A whole number passed through a 32-bit integer: beyond the range it
// saturates at INT32_MIN or INT32_MAX; a NaN stays NaN, since no integer
// stands for it.
double through_int32(double whole) {
    if (std::isnan(whole)) return whole;
    return static_cast<double>(truncate_to_int(whole));
}

// Which of two NaN operands a sum or a product carries is left open by the
// arithmetic, and the compiler may swap the operands of + and *, so the same
// sum could come out as a NaN of either sign. These keep the operands' order:
// of two NaNs the left one is the result, in a plain and in a folded step alike.
double sum(double left, double right) {
    const double result = left + right;
    return std::isnan(result) && std::isnan(left) ? left + left : result;
}

double product(double left, double right) {
    const double result = left * right;
    return std::isnan(result) && std::isnan(left) ? left + left : result;
}

// The leaf at `i` (a constant or a variable) folds into the binary operator
// right after it. That operator's right operand is exactly this leaf, the
// value on top when it runs; folded, the operator reads the leaf where it is
// instead of from the stack, and computes the same operation on the same two
// operands in the same order, so the result has the same bits and any report
// of a checked function after it stays the same.
bool folds_into_next_operator(const std::vector<std::int32_t>& opcodes, std::size_t i) {
    return i + 1 < opcodes.size() && is_binary_opcode(opcodes[i + 1]);
}

// Names of the steps beyond the opcodes, from STEP_VAR on.
constexpr std::string_view folded_step_names[] = {
    "VAR",     "ADD_CONST", "SUB_CONST", "MUL_CONST", "DIV_CONST", "POW_CONST",
    "ADD_VAR", "SUB_VAR",   "MUL_VAR",   "DIV_VAR",   "POW_VAR",
};

}  // namespace

void Evaluator::load(const PostfixCode& code, std::size_t variable_count, bool folding) {
    variable_count_ = variable_count;
    stack_.assign(static_cast<std::size_t>(code.stack_size), 0.0);
    lower_code(code, folding);
}

void Evaluator::clear() {
    steps_.clear();
    stack_.clear();
    variable_count_ = 0;
}

void Evaluator::lower_code(const PostfixCode& code, bool folding) {
    const std::vector<std::int32_t>& opcodes = code.opcodes;
    steps_.clear();
    std::size_t next_constant = 0;
    for (std::size_t i = 0; i < opcodes.size(); ++i) {
        const std::int32_t op = opcodes[i];
        Step step{op, 0, 0.0};
        if (op == OP_CONST || is_variable_opcode(op)) {
            const bool is_constant = op == OP_CONST;
            if (is_constant) {
                step.constant = code.constants[next_constant++];
            } else {
                step.variable = static_cast<std::int32_t>(variable_index(op));
            }
            step.op = is_constant ? std::int32_t{OP_CONST} : std::int32_t{STEP_VAR};
            if (folding && folds_into_next_operator(opcodes, i)) {
                const std::int32_t first = is_constant ? STEP_ADD_CONST : STEP_ADD_VAR;
                step.op = first + (opcodes[i + 1] - OP_ADD);
                ++i;
            }
        }
        steps_.push_back(step);
    }
}

std::string Evaluator::listing(std::span<const std::string> variable_names) const {
    std::string listing;
    for (const Step& step : steps_) {
        const std::string_view name =
            step.op < STEP_VAR ? opcode_name(step.op) : folded_step_names[step.op - STEP_VAR];
        ListedOperand operand;
        if (step.op == OP_CONST || (step.op >= STEP_ADD_CONST && step.op <= STEP_POW_CONST)) {
            operand = {.kind = ListedOperand::Kind::constant, .constant = step.constant};
        } else if (step.op == STEP_VAR || step.op >= STEP_ADD_VAR) {
            operand = {.kind = ListedOperand::Kind::variable,
                       .variable = static_cast<std::size_t>(step.variable)};
        }
        append_listing_entry(listing, name, operand, variable_names);
    }
    return listing;
}

double Evaluator::run(std::span<const double> values) {
    if (!loaded() || values.size() < variable_count_) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The top entry is kept in `top`, out of memory, so that each opcode's
    // result feeds the next one directly; `below` points one past the entry
    // under it. The load sized the stack for the deepest point.
    double top = 0.0;
    double* below = stack_.data();
    const double* variable = values.data();
    for (const Step& step : steps_) {
        switch (step.op) {
        case OP_CONST: *below++ = top; top = step.constant; break;
        case STEP_VAR: *below++ = top; top = variable[step.variable]; break;
        case STEP_ADD_CONST: top = sum(top, step.constant); break;
        case STEP_SUB_CONST: top = top - step.constant; break;
        case STEP_MUL_CONST: top = product(top, step.constant); break;
        case STEP_DIV_CONST: top = top / step.constant; break;
        case STEP_POW_CONST: top = std::pow(top, step.constant); break;
        case STEP_ADD_VAR: top = sum(top, variable[step.variable]); break;
        case STEP_SUB_VAR: top = top - variable[step.variable]; break;
        case STEP_MUL_VAR: top = product(top, variable[step.variable]); break;
        case STEP_DIV_VAR: top = top / variable[step.variable]; break;
        case STEP_POW_VAR: top = std::pow(top, variable[step.variable]); break;
        case OP_NEG: top = -top; break;
        case OP_ADD: top = sum(*--below, top); break;
        case OP_SUB: top = *--below - top; break;
        case OP_MUL: top = product(*--below, top); break;
        case OP_DIV: top = *--below / top; break;
        case OP_POW: top = std::pow(*--below, top); break;
        case OP_SIN: top = std::sin(top); break;
        case OP_COS: top = std::cos(top); break;
        case OP_TAN: top = std::tan(top); break;
        case OP_ASIN: top = checked_asin(top); break;
        case OP_ACOS: top = checked_acos(top); break;
        case OP_ATAN: top = std::atan(top); break;
        case OP_SINH: top = checked_sinh(top); break;
        case OP_COSH: top = checked_cosh(top); break;
        case OP_TANH: top = std::tanh(top); break;
        case OP_SIND: top = sine_degrees(top); break;
        case OP_COSD: top = cosine_degrees(top); break;
        case OP_TAND: top = std::tan(top * 0.017453292519943295); break;
        case OP_LOG: top = checked_log(top); break;
        case OP_LOG10: top = checked_log10(top); break;
        case OP_NINT: top = through_int32(std::round(top)); break;
        case OP_ANINT: top = std::round(top); break;
        case OP_AINT: top = std::trunc(top); break;
        case OP_EXP: top = checked_exp(top); break;
        case OP_SQRT: top = checked_sqrt(top); break;
        case OP_ABS: top = std::fabs(top); break;
        case OP_FLOOR: top = through_int32(std::floor(top)); break;
        }
    }
    return top;
}

}  // namespace curvola
