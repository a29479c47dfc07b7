/*
 * Builds postfix code and turns it into readable text. CodeBuilder appends opcodes in running
 * order while tracking the stack depth they cause, and the listing functions walk the finished
 * opcodes, pairing each OP_CONST with the next unused constant. Names come from two tables indexed
 * by opcode, so the tables and the opcode order must change together.
 */
#include "formula/code.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "runtime/fixed_text.h"

namespace curvola {

namespace {

// Names of OP_CONST to OP_POW; the functions follow in expr_function_names.
constexpr std::array<std::string_view, 7> operator_names = {"CONST", "NEG", "ADD", "SUB",
                                                            "MUL",   "DIV", "POW"};
static_assert(operator_names.size() == OP_SIN - OP_CONST);

// The function names in capitals, made once from expr_function_names.
constexpr auto function_names_in_capitals = [] {
    // Six characters hold the longest name, five letters, and leave a zero at the end; opcode_name
    // takes the length from expr_function_names, so that padding never shows.
    std::array<std::array<char, 6>, expr_function_names.size()> names{};
    for (std::size_t i = 0; i < expr_function_names.size(); ++i) {
        for (std::size_t k = 0; k < expr_function_names[i].size(); ++k) {
            const char c = expr_function_names[i][k];
            names[i][k] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
        }
    }
    return names;
}();

}  // namespace

std::string_view opcode_name(std::int32_t opcode) {
    if (opcode >= OP_CONST && opcode < OP_SIN) {
        return operator_names[static_cast<std::size_t>(opcode - OP_CONST)];
    }
    if (opcode >= OP_SIN && opcode <= OP_FLOOR) {
        // OP_COS is 9 and OP_SIN is 8, so cosine has index 1 and gives "COS".
        const auto i = static_cast<std::size_t>(opcode - OP_SIN);
        return std::string_view(function_names_in_capitals[i].data(), expr_function_names[i].size());
    }
    if (is_variable_opcode(opcode)) return "VAR";
    return "?";
}

std::string constant_text(double value) {
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the range up to `end`.
    const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
    return ec == std::errc() ? std::string(text, end) : std::string("?");
}

void append_listing_entry(std::string& listing, std::string_view name, const ListedOperand& operand,
                          std::span<const std::string> variable_names) {
    if (!listing.empty()) listing += ", ";
    listing += name;
    if (operand.kind == ListedOperand::Kind::constant) {
        listing += ' ';
        listing += constant_text(operand.constant);
    } else if (operand.kind == ListedOperand::Kind::variable && operand.variable < variable_names.size()) {
        listing += ' ';
        listing += without_trailing_blanks(variable_names[operand.variable]);
    }
}

std::string code_listing(const PostfixCode& code, std::span<const std::string> variable_names) {
    std::string listing;
    std::size_t next_constant = 0;
    for (const std::int32_t opcode : code.opcodes) {
        ListedOperand operand;
        // If the constants run out, the entry shows the bare name instead of reading past the
        // vector.
        if (opcode == OP_CONST && next_constant < code.constants.size()) {
            operand = {.kind = ListedOperand::Kind::constant, .constant = code.constants[next_constant++]};
        } else if (is_variable_opcode(opcode)) {
            operand = {.kind = ListedOperand::Kind::variable, .variable = variable_index(opcode)};
        }
        append_listing_entry(listing, opcode_name(opcode), operand, variable_names);
    }
    return listing;
}

CodeBuilder::CodeBuilder(std::size_t capacity) {
    code_.opcodes.reserve(capacity);
    code_.constants.reserve(capacity);
}

// The constant and its opcode are added together because the evaluator matches them by order
// alone.
void CodeBuilder::push_constant(double value) {
    code_.constants.push_back(value);
    emit(OP_CONST, +1);
}

void CodeBuilder::push_variable(std::size_t index) { emit(variable_opcode(index), +1); }

void CodeBuilder::apply(std::int32_t opcode) {
    // A binary operator takes two values and leaves one; a sign or a function
    // replaces the value on top.
    emit(opcode, is_binary_opcode(opcode) ? -1 : 0);
}

// Keeps the deepest point, not the final depth, since the evaluator sizes its stack from it. For
// "VAR a, VAR b, NEG, VAR x, MUL, EXP, MUL" the depth goes 1, 2, 2, 3, 2, 2, 1, so stack_size is
// 3.
void CodeBuilder::emit(std::int32_t opcode, int stack_effect) {
    code_.opcodes.push_back(opcode);
    depth_ += stack_effect;
    code_.stack_size = std::max(code_.stack_size, depth_);
}

}  // namespace curvola
