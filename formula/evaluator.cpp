#include "formula/evaluator.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <numbers>
#include <string_view>

#include "runtime/checked_math.h"
#include "runtime/numbers.h"

namespace curvola {

namespace {

// "tand" multiplies its argument by this factor, where "sind" and "cosd"
// multiply by pi and then divide by 180.
constexpr double degrees_to_radians = 0.017453292519943295;
static_assert(degrees_to_radians == std::numbers::pi / 180.0);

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

// The opcodes from OP_NEG to OP_FLOOR map in order onto the steps from neg to
// floor, and the binary opcodes onto the folded steps from add_constant and
// from add_variable.
constexpr std::int32_t step_index(StepOp op) { return static_cast<std::int32_t>(op); }
static_assert(step_index(StepOp::floor) - step_index(StepOp::neg) == OP_FLOOR - OP_NEG);
static_assert(step_index(StepOp::pow) - step_index(StepOp::add) == OP_POW - OP_ADD);
static_assert(step_index(StepOp::pow_constant) - step_index(StepOp::add_constant) == OP_POW - OP_ADD);
static_assert(step_index(StepOp::pow_variable) - step_index(StepOp::add_variable) == OP_POW - OP_ADD);

StepOp operation_step(std::int32_t opcode) {
    return static_cast<StepOp>(step_index(StepOp::neg) + (opcode - OP_NEG));
}

StepOp folded_step(std::int32_t binary_opcode, bool constant_leaf) {
    const StepOp first = constant_leaf ? StepOp::add_constant : StepOp::add_variable;
    return static_cast<StepOp>(step_index(first) + (binary_opcode - OP_ADD));
}

// Names of the folded steps, from add_constant on.
constexpr std::string_view folded_step_names[] = {
    "ADD_CONST", "SUB_CONST", "MUL_CONST", "DIV_CONST", "POW_CONST",
    "ADD_VAR",   "SUB_VAR",   "MUL_VAR",   "DIV_VAR",   "POW_VAR",
};
static_assert(std::size(folded_step_names) ==
              step_index(StepOp::pow_variable) - step_index(StepOp::add_constant) + 1);

// A step as a listing names it: by its opcode's name, or by its folded name.
std::string_view step_name(StepOp op) {
    if (op == StepOp::push_constant) return opcode_name(OP_CONST);
    if (op == StepOp::push_variable) return opcode_name(variable_opcode(0));
    if (op < StepOp::add_constant) return opcode_name(OP_NEG + (step_index(op) - step_index(StepOp::neg)));
    return folded_step_names[step_index(op) - step_index(StepOp::add_constant)];
}

bool has_constant_leaf(StepOp op) {
    return op == StepOp::push_constant || (op >= StepOp::add_constant && op <= StepOp::pow_constant);
}

bool has_variable_leaf(StepOp op) { return op == StepOp::push_variable || op >= StepOp::add_variable; }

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
        if (op != OP_CONST && !is_variable_opcode(op)) {
            steps_.push_back({operation_step(op), 0, 0.0});
            continue;
        }
        const bool is_constant = op == OP_CONST;
        Step step{is_constant ? StepOp::push_constant : StepOp::push_variable, 0, 0.0};
        if (is_constant) {
            step.constant = code.constants[next_constant++];
        } else {
            step.variable = static_cast<std::int32_t>(variable_index(op));
        }
        if (folding && folds_into_next_operator(opcodes, i)) {
            step.op = folded_step(opcodes[i + 1], is_constant);
            ++i;
        }
        steps_.push_back(step);
    }
}

std::string Evaluator::listing(std::span<const std::string> variable_names) const {
    std::string listing;
    for (const Step& step : steps_) {
        ListedOperand operand;
        if (has_constant_leaf(step.op)) {
            operand = {.kind = ListedOperand::Kind::constant, .constant = step.constant};
        } else if (has_variable_leaf(step.op)) {
            operand = {.kind = ListedOperand::Kind::variable,
                       .variable = static_cast<std::size_t>(step.variable)};
        }
        append_listing_entry(listing, step_name(step.op), operand, variable_names);
    }
    return listing;
}

double Evaluator::run(std::span<const double> values) {
    if (!loaded() || values.size() < variable_count_) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The top entry is kept in `top`, out of memory, so that each step's
    // result feeds the next one directly; `below` points one past the entry
    // under it. The load sized the stack for the deepest point.
    double top = 0.0;
    double* below = stack_.data();
    const double* variable = values.data();
    for (const Step& step : steps_) {
        switch (step.op) {
        case StepOp::push_constant: *below++ = top; top = step.constant; break;
        case StepOp::push_variable: *below++ = top; top = variable[step.variable]; break;
        case StepOp::add_constant: top = sum(top, step.constant); break;
        case StepOp::sub_constant: top = top - step.constant; break;
        case StepOp::mul_constant: top = product(top, step.constant); break;
        case StepOp::div_constant: top = top / step.constant; break;
        case StepOp::pow_constant: top = std::pow(top, step.constant); break;
        case StepOp::add_variable: top = sum(top, variable[step.variable]); break;
        case StepOp::sub_variable: top = top - variable[step.variable]; break;
        case StepOp::mul_variable: top = product(top, variable[step.variable]); break;
        case StepOp::div_variable: top = top / variable[step.variable]; break;
        case StepOp::pow_variable: top = std::pow(top, variable[step.variable]); break;
        case StepOp::neg: top = -top; break;
        case StepOp::add: top = sum(*--below, top); break;
        case StepOp::sub: top = *--below - top; break;
        case StepOp::mul: top = product(*--below, top); break;
        case StepOp::div: top = *--below / top; break;
        case StepOp::pow: top = std::pow(*--below, top); break;
        case StepOp::sin: top = std::sin(top); break;
        case StepOp::cos: top = std::cos(top); break;
        case StepOp::tan: top = std::tan(top); break;
        case StepOp::asin: top = checked_asin(top); break;
        case StepOp::acos: top = checked_acos(top); break;
        case StepOp::atan: top = std::atan(top); break;
        case StepOp::sinh: top = checked_sinh(top); break;
        case StepOp::cosh: top = checked_cosh(top); break;
        case StepOp::tanh: top = std::tanh(top); break;
        case StepOp::sind: top = sine_degrees(top); break;
        case StepOp::cosd: top = cosine_degrees(top); break;
        case StepOp::tand: top = std::tan(top * degrees_to_radians); break;
        case StepOp::log: top = checked_log(top); break;
        case StepOp::log10: top = checked_log10(top); break;
        case StepOp::nint: top = through_int32(std::round(top)); break;
        case StepOp::anint: top = std::round(top); break;
        case StepOp::aint: top = std::trunc(top); break;
        case StepOp::exp: top = checked_exp(top); break;
        case StepOp::sqrt: top = checked_sqrt(top); break;
        case StepOp::abs: top = std::fabs(top); break;
        case StepOp::floor: top = through_int32(std::floor(top)); break;
        }
    }
    return top;
}

}  // namespace curvola
