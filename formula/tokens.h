#pragma once
// The formula text before it is parsed: its preparation and its tokens.
#include <string>
#include <string_view>
#include <vector>

namespace curvola {

// The characters as the tokenizer and the parser class them.
inline bool is_letter(char c) { return c >= 'a' && c <= 'z'; }
inline bool is_digit(char c) { return c >= '0' && c <= '9'; }
inline bool is_number_start(char c) { return c == '.' || is_digit(c); }
inline bool is_operator(char c) { return std::string_view("+-*/^()").find(c) != std::string_view::npos; }

// Capitals "A" to "Z" to small letters, then every "**" to "^" taken from the
// left ('***' is '^*'); the text keeps its length, blanks filling the end.
void prepare_operators_and_case(std::string& text);

// Deletes every blank of `text` in place, the rest moving to the front and
// blanks filling the end.
void remove_blanks(std::string& text);

// The tokens of a prepared text (no blanks inside it): a name runs from a
// letter to the next blank or operator; a number likewise, but the character
// after an "e" or "d" is always taken ('1e-5', and '2e(x' swallows the "(");
// any other character is a token of its own.
std::vector<std::string> split_tokens(std::string_view text);

// A number literal as the free-form reader takes it: digits with an optional
// point, or a point and digits, then an optional exponent ("e" or "d", a sign,
// digits). A comma ends the value and the rest is ignored. An exponent letter
// without digits, a lone point and values beyond the range of a double, too
// large or too small, are errors.
enum class NumberRead { ok, malformed, out_of_range };
NumberRead read_number_literal(std::string_view token, double& value);

}  // namespace curvola
