/*
 * Turns formula text into tokens and number tokens into doubles. The two preparation functions
 * rewrite the string in place and keep its length, so the splitter finds the end of the text by
 * its trailing blanks. Splitting refuses nothing: an unknown symbol becomes a token of its own,
 * and a bad number shows only when it is read.
 */
#include "formula/tokens.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <system_error>

#include "runtime/fixed_text.h"
#include "runtime/number_fields.h"

namespace curvola {

void prepare_operators_and_case(std::string& text) {
    to_lower_ascii(text);
    const std::size_t n = without_trailing_blanks(text).size();
    std::size_t out = 0;
    // Writing never overtakes reading, as each step writes one character and reads one or two:
    // "a**b" becomes "a^b" and one blank.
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

void remove_blanks(std::string& text) {
    std::size_t out = 0;
    for (const char c : text) {
        if (c != ' ') text[out++] = c;
    }
    std::fill(text.begin() + static_cast<std::ptrdiff_t>(out), text.end(), ' ');
}

std::vector<std::string> split_tokens(std::string_view text) {
    const std::size_t n = without_trailing_blanks(text).size();
    // The character after the end of the text counts as a blank.
    const auto at = [&](std::size_t i) { return i < n ? text[i] : ' '; };
    // A comma ends neither names nor numbers, so "1,5" stays one token and is cut only when it is
    // read.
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
        // For "2e" the character taken after the "e" lies past the text, so end is 3 while n is 2;
        // the minimum keeps the token inside the text.
        const std::size_t stop = std::min(end, n);
        tokens.emplace_back(without_trailing_blanks(text.substr(i, stop - i)));
        i = end;
    }
    return tokens;
}

NumberRead read_number_literal(std::string_view token, double& value) {
    const std::string_view s = token.substr(0, token.find(','));
    // The prepared text holds small letters only.
    const DecimalForm form = scan_decimal(s, "ed");
    // The number must fill the whole token, so "1.5x" is refused and not read as 1.5.
    if (!form.valid || form.end != s.size()) return NumberRead::malformed;
    const char* end = form.text.data() + form.text.size();
    const auto [ptr, ec] = std::from_chars(form.text.data(), end, value);
    if (ec == std::errc::result_out_of_range) return NumberRead::out_of_range;
    return ec == std::errc() && ptr == end ? NumberRead::ok : NumberRead::malformed;
}

}  // namespace curvola
