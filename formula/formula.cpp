#include "formula/formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <system_error>

#include "runtime/checked_math.h"
#include "runtime/numbers.h"

namespace curvola {

namespace {

constexpr std::size_t bound_name_length = 10;

bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_number_start(char c) { return c == '.' || is_digit(c); }
bool is_operator(char c) { return std::string_view("+-*/^()").find(c) != std::string_view::npos; }

std::size_t length_without_trailing_blanks(std::string_view text) {
    const std::size_t last = text.find_last_not_of(' ');
    return last == std::string_view::npos ? 0 : last + 1;
}

std::string_view trim_trailing_blanks(std::string_view text) {
    return text.substr(0, length_without_trailing_blanks(text));
}

// Capitals "A" to "Z" to small letters, then every "**" to "^" taken from the
// left ('***' is '^*'); the text keeps its length, blanks filling the end.
void prepare_operators_and_case(std::string& text) {
    const std::size_t n = length_without_trailing_blanks(text);
    for (std::size_t i = 0; i < n; ++i) {
        if (text[i] >= 'A' && text[i] <= 'Z') text[i] = static_cast<char>(text[i] - 'A' + 'a');
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++out) {
        if (text[i] == '*' && i + 1 < n && text[i + 1] == '*') {
            text[out] = '^';
            i += 2;
        } else {
            text[out] = text[i];
            ++i;
        }
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(out), text.end(), ' ');
}

// The tokens of a prepared text (no blanks inside it): a name runs from a
// letter to the next blank or operator; a number likewise, but the character
// after an "e" or "d" is always taken ('1e-5', and '2e(x' swallows the "(");
// any other character is a token of its own.
std::vector<std::string> split_tokens(std::string_view text) {
    const std::size_t n = length_without_trailing_blanks(text);
    // The character after the end of the text counts as a blank.
    const auto at = [&](std::size_t i) { return i < n ? text[i] : ' '; };
    const auto ends_name = [](char c) { return c == ' ' || is_operator(c); };
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < n) {
        const char first = text[i];
        std::size_t end = i + 1;
        if (is_letter(first)) {
            while (!ends_name(at(end))) ++end;
        } else if (is_number_start(first)) {
            for (;;) {
                const char last = at(end - 1);
                if (last == 'e' || last == 'd') {
                    ++end;  // taken whatever it is, a sign or the blank after the end
                } else if (!ends_name(at(end))) {
                    ++end;
                } else {
                    break;
                }
            }
        }
        const std::size_t stop = std::min(end, n);
        tokens.emplace_back(trim_trailing_blanks(text.substr(i, stop - i)));
        i = end;
    }
    return tokens;
}

// A number literal as the free-form reader takes it: digits with an optional
// point, or a point and digits, then an optional exponent ("e" or "d", a sign,
// digits). A comma ends the value and the rest is ignored. An exponent letter
// without digits, a lone point and values beyond the range of a double, too
// large or too small, are errors.
bool read_number_literal(std::string_view token, double& value) {
    const std::string_view s = token.substr(0, token.find(','));
    std::size_t i = 0;
    std::size_t mantissa_digits = 0;
    while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) ++i, ++mantissa_digits;
    }
    if (mantissa_digits == 0) return false;
    std::string literal(s.substr(0, i));
    if (i < s.size() && (s[i] == 'e' || s[i] == 'd')) {
        literal += 'e';
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) literal += s[i++];
        const std::size_t exponent_start = i;
        while (i < s.size() && is_digit(s[i])) literal += s[i++];
        if (i == exponent_start) return false;
    }
    if (i != s.size()) return false;
    const char* end = literal.data() + literal.size();
    const auto [ptr, ec] = std::from_chars(literal.data(), end, value);
    return ec == std::errc() && ptr == end;
}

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

}  // namespace

void Formula::remove_blanks(std::string& text) {
    std::size_t out = 0;
    for (const char c : text) {
        if (c != ' ') text[out++] = c;
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(out), text.end(), ' ');
}

void Formula::expr_compile(std::string& text, const std::vector<std::string>& variable_names,
                           std::string& status) {
    expr_status_ = "ok   ";
    compiled_ = false;
    prepare_operators_and_case(text);
    remove_blanks(text);
    expr_bind_and_compile(text, variable_names);
    status = expr_status_;
}

void Formula::expr_bind_and_compile(const std::string& text,
                                    const std::vector<std::string>& names) {
    expr_bound_names_.clear();
    for (const std::string& name : names) {
        expr_bound_names_.emplace_back(
            trim_trailing_blanks(std::string_view(name).substr(0, bound_name_length)));
    }
    expr_tokenize(text);
}

void Formula::expr_tokenize(const std::string& text) {
    expr_tokens_ = split_tokens(text);
    expr_code_.clear();
    expr_constants_.clear();
    expr_stack_.clear();

    int open_count = 0;
    int close_count = 0;
    for (const std::string& token : expr_tokens_) {
        if (token == "(") ++open_count;
        if (token == ")") ++close_count;
    }
    if (open_count != close_count || expr_tokens_.empty()) {
        fail();
        return;
    }

    // One entry per token is enough: a token yields at most one opcode and one constant.
    expr_code_.reserve(expr_tokens_.size());
    expr_constants_.reserve(expr_tokens_.size());
    expr_token_pos_ = 0;
    depth_ = 0;
    max_depth_ = 0;
    nesting_ = 0;
    // Tokens left over after the sum are ignored: the longest beginning that
    // the grammar takes is the formula.
    if (!expr_parse_sum() || depth_ != 1) {
        fail();
        return;
    }
    expr_stack_.assign(static_cast<std::size_t>(max_depth_), 0.0);
    lower_code();
    compiled_ = true;
}

void Formula::lower_code() {
    steps_.clear();
    std::size_t next_constant = 0;
    for (std::size_t i = 0; i < expr_code_.size(); ++i) {
        const std::int32_t op = expr_code_[i];
        Step step{op, 0, 0.0};
        if (op == OP_CONST || op > OP_VAR_BASE) {
            const bool is_constant = op == OP_CONST;
            if (is_constant) {
                step.constant = expr_constants_[next_constant++];
            } else {
                step.variable = op - (OP_VAR_BASE + 1);
            }
            step.op = is_constant ? std::int32_t{OP_CONST} : std::int32_t{STEP_VAR};
            // A leaf just before a binary operator is that operator's right operand.
            if (folding_ && i + 1 < expr_code_.size() && expr_code_[i + 1] >= OP_ADD &&
                expr_code_[i + 1] <= OP_POW) {
                const std::int32_t first = is_constant ? STEP_ADD_CONST : STEP_ADD_VAR;
                step.op = first + (expr_code_[i + 1] - OP_ADD);
                ++i;
            }
        }
        steps_.push_back(step);
    }
}

void Formula::set_folding(bool on) {
    folding_ = on;
    if (compiled_) lower_code();
}

// The current token is the one-character token `op`.
bool Formula::current_is(char op) const {
    const std::string& token = expr_tokens_[expr_token_pos_];
    return token.size() == 1 && token[0] == op;
}

bool Formula::advance() {
    if (expr_token_pos_ + 1 >= expr_tokens_.size()) return false;  // the formula is incomplete
    ++expr_token_pos_;
    return true;
}

void Formula::advance_unless_last() {
    if (expr_token_pos_ + 1 < expr_tokens_.size()) ++expr_token_pos_;
}

void Formula::emit(std::int32_t opcode, int stack_effect) {
    expr_code_.push_back(opcode);
    depth_ += stack_effect;
    max_depth_ = std::max(max_depth_, depth_);
}

void Formula::fail() {
    expr_status_ = "error";
    expr_code_.clear();
    expr_constants_.clear();
    expr_stack_.clear();
    steps_.clear();
    compiled_ = false;
}

// The pending "+", "-", "*" or "/" waits in the frame of the level that read
// it, so there is one per nesting level and no limit on how many are pending.

// sum -> product { ('+' | '-') product }
bool Formula::expr_parse_sum() {
    if (!expr_parse_product()) return false;
    while (current_is('+') || current_is('-')) {
        const std::int32_t pending = current_is('+') ? OP_ADD : OP_SUB;
        if (!advance() || !expr_parse_product()) return false;
        emit(pending, -1);
    }
    return true;
}

// product -> sign { ('*' | '/') sign }
bool Formula::expr_parse_product() {
    if (!expr_parse_sign()) return false;
    while (current_is('*') || current_is('/')) {
        const std::int32_t pending = current_is('*') ? OP_MUL : OP_DIV;
        if (!advance() || !expr_parse_sign()) return false;
        emit(pending, -1);
    }
    return true;
}

// sign -> [ '-' | '+' ] power
bool Formula::expr_parse_sign() {
    if (current_is('-')) {
        if (!advance() || !expr_parse_power()) return false;
        emit(OP_NEG, 0);
        return true;
    }
    if (current_is('+') && !advance()) return false;
    return expr_parse_power();
}

// power -> function [ '^' function ]    (once: 'a^b^c' stops after a^b)
bool Formula::expr_parse_power() {
    if (!expr_parse_function()) return false;
    if (current_is('^')) {
        if (!advance() || !expr_parse_function()) return false;
        emit(OP_POW, -1);
    }
    return true;
}

// function -> name group | group
bool Formula::expr_parse_function() {
    const std::string& token = expr_tokens_[expr_token_pos_];
    for (std::size_t i = 0; i < expr_function_names.size(); ++i) {
        if (token != expr_function_names[i]) continue;
        if (!advance() || !expr_parse_group()) return false;
        emit(OP_SIN + static_cast<std::int32_t>(i), 0);
        return true;
    }
    return expr_parse_group();
}

// group -> '(' sum ')' | operand    (a group may not be followed at once by "(")
bool Formula::expr_parse_group() {
    if (!current_is('(')) return expr_parse_operand();
    if (nesting_ == max_nesting) return false;
    ++nesting_;
    if (!advance() || !expr_parse_sum()) return false;
    --nesting_;
    if (!current_is(')')) return false;
    advance_unless_last();
    return !current_is('(');
}

// operand -> variable | number
bool Formula::expr_parse_operand() {
    const std::string& token = expr_tokens_[expr_token_pos_];
    if (token.size() == 1 && is_operator(token[0])) return false;
    for (std::size_t k = 0; k < expr_bound_names_.size(); ++k) {
        if (token != expr_bound_names_[k]) continue;
        emit(OP_VAR_BASE + 1 + static_cast<std::int32_t>(k), +1);
        advance_unless_last();
        return true;
    }
    double value = 0.0;
    if (!read_number_literal(token, value)) return false;
    expr_constants_.push_back(value);
    emit(OP_CONST, +1);
    advance_unless_last();
    return true;
}

double Formula::expr_evaluate(std::span<const double> values) {
    if (!compiled_ || values.size() < expr_bound_names_.size()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    // The top entry is kept in `top`, out of memory, so that each opcode's
    // result feeds the next one directly; `below` points one past the entry
    // under it. The compile sized the stack for the deepest point.
    double top = 0.0;
    double* below = expr_stack_.data();
    const double* variable = values.data();
    for (const Step& step : steps_) {
        switch (step.op) {
        case OP_CONST: *below++ = top; top = step.constant; break;
        case STEP_VAR: *below++ = top; top = variable[step.variable]; break;
        case STEP_ADD_CONST: top = top + step.constant; break;
        case STEP_SUB_CONST: top = top - step.constant; break;
        case STEP_MUL_CONST: top = top * step.constant; break;
        case STEP_DIV_CONST: top = top / step.constant; break;
        case STEP_POW_CONST: top = std::pow(top, step.constant); break;
        case STEP_ADD_VAR: top = top + variable[step.variable]; break;
        case STEP_SUB_VAR: top = top - variable[step.variable]; break;
        case STEP_MUL_VAR: top = top * variable[step.variable]; break;
        case STEP_DIV_VAR: top = top / variable[step.variable]; break;
        case STEP_POW_VAR: top = std::pow(top, variable[step.variable]); break;
        case OP_NEG: top = -top; break;
        case OP_ADD: top = *--below + top; break;
        case OP_SUB: top = *--below - top; break;
        case OP_MUL: top = *--below * top; break;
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
