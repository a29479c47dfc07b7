#include "formula/parser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <utility>

#include "formula/tokens.h"

namespace curvola {

namespace {

// The state of one parse: the token looked at, the groups open around it and
// the code emitted so far.
class Parser {
public:
    Parser(std::span<const std::string> tokens, std::span<const std::string> bound_names)
        : tokens_(tokens), bound_names_(bound_names), code_(tokens.size()) {}

    ParseResult run();

private:
    // The seven levels of the syntax analyser; each returns false on an error,
    // the innermost one having said why.
    bool expr_parse_sum();
    bool expr_parse_product();
    bool expr_parse_sign();
    bool expr_parse_power();
    bool expr_parse_function();
    bool expr_parse_group();
    bool expr_parse_operand();

    const std::string& current() const { return tokens_[expr_token_pos_]; }
    bool current_is(char op) const;
    // Moves to the next token; at the last one there is none, and the parse
    // fails with `expected` as what was needed.
    bool advance(std::string_view expected);
    void advance_unless_last();  // an operand or a closing ")" at the end stays current
    bool fail(std::string reason);
    std::string at_current() const;  // 'at token 3 "*"'

    std::span<const std::string> tokens_;
    std::span<const std::string> bound_names_;
    std::size_t expr_token_pos_ = 0;
    int nesting_ = 0;  // groups being parsed
    CodeBuilder code_;
    std::string failure_;
};

ParseResult Parser::run() {
    if (tokens_.empty()) return {{}, "the formula is empty"};
    if (!expr_parse_sum()) return {{}, failure_};
    // Every operand pushes one value and every operator leaves one for its
    // operands, so the code of a complete sum leaves exactly one.
    return {code_.take(), {}};
}

// The current token is the one-character token `op`.
bool Parser::current_is(char op) const {
    const std::string& token = current();
    return token.size() == 1 && token[0] == op;
}

bool Parser::advance(std::string_view expected) {
    if (expr_token_pos_ + 1 >= tokens_.size()) {
        return fail(std::string(expected) + " expected after the last token \"" + current() + "\"");
    }
    ++expr_token_pos_;
    return true;
}

void Parser::advance_unless_last() {
    if (expr_token_pos_ + 1 < tokens_.size()) ++expr_token_pos_;
}

bool Parser::fail(std::string reason) {
    failure_ = std::move(reason);
    return false;
}

std::string Parser::at_current() const {
    return "at token " + std::to_string(expr_token_pos_ + 1) + " \"" + current() + "\"";
}

// The pending "+", "-", "*" or "/" waits in the frame of the level that read
// it, so there is one per nesting level and no limit on how many are pending.

// sum -> product { ('+' | '-') product }
bool Parser::expr_parse_sum() {
    if (!expr_parse_product()) return false;
    while (current_is('+') || current_is('-')) {
        const std::int32_t pending = current_is('+') ? OP_ADD : OP_SUB;
        if (!advance("an operand") || !expr_parse_product()) return false;
        code_.apply(pending);
    }
    return true;
}

// product -> sign { ('*' | '/') sign }
bool Parser::expr_parse_product() {
    if (!expr_parse_sign()) return false;
    while (current_is('*') || current_is('/')) {
        const std::int32_t pending = current_is('*') ? OP_MUL : OP_DIV;
        if (!advance("an operand") || !expr_parse_sign()) return false;
        code_.apply(pending);
    }
    return true;
}

// sign -> [ '-' | '+' ] power
bool Parser::expr_parse_sign() {
    if (current_is('-')) {
        if (!advance("an operand") || !expr_parse_power()) return false;
        code_.apply(OP_NEG);
        return true;
    }
    if (current_is('+') && !advance("an operand")) return false;
    return expr_parse_power();
}

// power -> function [ '^' function ]    (once: 'a^b^c' stops after a^b)
bool Parser::expr_parse_power() {
    if (!expr_parse_function()) return false;
    if (current_is('^')) {
        if (!advance("an operand") || !expr_parse_function()) return false;
        code_.apply(OP_POW);
    }
    return true;
}

// function -> name group | group
bool Parser::expr_parse_function() {
    const std::string& token = current();
    for (std::size_t i = 0; i < expr_function_names.size(); ++i) {
        if (token != expr_function_names[i]) continue;
        if (!advance("an argument") || !expr_parse_group()) return false;
        code_.apply(function_opcode(i));
        return true;
    }
    return expr_parse_group();
}

// group -> '(' sum ')' | operand    (a group may not be followed at once by "(")
bool Parser::expr_parse_group() {
    if (!current_is('(')) return expr_parse_operand();
    if (nesting_ == max_group_nesting) {
        return fail("groups nested deeper than " + std::to_string(max_group_nesting) + " " +
                    at_current());
    }
    ++nesting_;
    if (!advance("an operand") || !expr_parse_sum()) return false;
    --nesting_;
    if (!current_is(')')) return fail("\")\" expected " + at_current());
    advance_unless_last();
    if (current_is('(')) return fail("a group followed at once by \"(\" " + at_current());
    return true;
}

// operand -> variable | number
bool Parser::expr_parse_operand() {
    const std::string& token = current();
    if (token.size() == 1 && is_operator(token[0])) return fail("an operand expected " + at_current());
    for (std::size_t k = 0; k < bound_names_.size(); ++k) {
        if (token != bound_names_[k]) continue;
        code_.push_variable(k);
        advance_unless_last();
        return true;
    }
    double value = 0.0;
    switch (read_number_literal(token, value)) {
    case NumberRead::ok: break;
    case NumberRead::out_of_range: return fail("number beyond the range of a double " + at_current());
    case NumberRead::malformed: {
        const char first = token.empty() ? ' ' : token[0];
        if (is_letter(first)) return fail("unknown name " + at_current());
        if (is_number_start(first)) return fail("malformed number " + at_current());
        return fail("unknown symbol " + at_current());
    }
    }
    code_.push_constant(value);
    advance_unless_last();
    return true;
}

}  // namespace

ParseResult parse_formula(std::span<const std::string> tokens,
                          std::span<const std::string> bound_names) {
    return Parser(tokens, bound_names).run();
}

}  // namespace curvola
