/*
 * Reads a text field as a float, a double or a 32-bit integer, and accepts it only if the whole
 * field is a number. For reals, scan_decimal rewrites the digits in a form from_chars understands
 * and works out the power of ten of the leading digit, which later tells overflow from underflow.
 * A field that is refused leaves the caller's value as it was.
 */
#include "runtime/number_fields.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "runtime/file_names.h"

namespace curvola {

// Takes no sign; the caller strips it first. The order is the power of ten of the first nonzero
// digit: "123.4" gives 2, "0.005" gives -3, and an exponent is added to that, so "0.005e10" gives
// 7.
DecimalForm scan_decimal(std::string_view text, std::string_view exponent_letters) {
    DecimalForm form;
    form.text.reserve(text.size());
    const auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t i = 0;
    // The order counts the digits after the leading significant one, or the
    // places after the point before it.
    bool seen_significant = false;
    std::size_t digits = 0;
    for (; i < text.size() && is_digit(text[i]); ++i, ++digits) {
        form.text += text[i];
        if (seen_significant || text[i] != '0') {
            if (seen_significant) ++form.order;
            seen_significant = true;
        }
    }
    if (i < text.size() && text[i] == '.') {
        form.text += text[i++];
        long long zeros = 0;
        for (; i < text.size() && is_digit(text[i]); ++i, ++digits) {
            form.text += text[i];
            if (!seen_significant) {
                ++zeros;
                if (text[i] != '0') {
                    seen_significant = true;
                    form.order = -zeros;
                }
            }
        }
    }
    form.end = i;
    // Digits on either side of the point will do, so "5." and ".5" pass, but "." alone does not.
    if (digits == 0) return form;
    if (i < text.size() && exponent_letters.find(text[i]) != std::string_view::npos) {
        // from_chars does not know D as an exponent letter, so "1D5" is passed on as "1e5".
        form.text += 'e';
        ++i;
        bool exponent_negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            exponent_negative = text[i] == '-';
            form.text += text[i++];
        }
        const std::size_t first = i;
        long long exponent = 0;
        for (; i < text.size() && is_digit(text[i]); ++i) {
            form.text += text[i];
            // Stops growing at ten digits, so a very long exponent cannot overflow; its sign and
            // size still settle the order.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
        }
        form.end = i;
        if (i == first) return form;
        form.order += exponent_negative ? -exponent : exponent;
    }
    form.valid = true;
    return form;
}

namespace {

template <class T>
bool parse_real_as(std::string_view field, T& value) {
    std::size_t i = 0;
    bool negative = false;
    if (i < field.size() && (field[i] == '+' || field[i] == '-')) negative = field[i++] == '-';
    const std::string_view body = field.substr(i);
    if (same_name(body, "nan")) {
        value = std::numeric_limits<T>::quiet_NaN();
        return true;
    }
    if (same_name(body, "inf") || same_name(body, "infinity")) {
        value = negative ? -std::numeric_limits<T>::infinity() : std::numeric_limits<T>::infinity();
        return true;
    }

    const DecimalForm form = scan_decimal(body, "eEdD");
    // Anything left after the number, even a blank, refuses the field.
    if (!form.valid || form.end != body.size()) return false;
    const std::string text = negative ? "-" + form.text : form.text;
    const long long order = form.order;

    T parsed{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ptr != text.data() + text.size()) return false;
    if (result.ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small alike, so the order decides: "1e400" becomes
        // infinity, "-1e-400" becomes -0. As a float, "1e39" is already infinite.
        const T magnitude = order >= 0 ? std::numeric_limits<T>::infinity() : T(0);
        parsed = negative ? -magnitude : magnitude;
    } else if (result.ec != std::errc()) {
        return false;
    }
    value = parsed;
    return true;
}

}  // namespace

bool parse_real(std::string_view field, float& value) { return parse_real_as(field, value); }
bool parse_real(std::string_view field, double& value) { return parse_real_as(field, value); }

bool parse_integer(std::string_view field, std::int32_t& value) {
    // from_chars takes a minus sign but no plus sign.
    const std::size_t i = !field.empty() && field[0] == '+' ? 1 : 0;
    const char* first = field.data() + i;
    const char* last = field.data() + field.size();
    if (first == last || (*first == '-' && first + 1 == last)) return false;
    std::int32_t parsed = 0;
    const auto result = std::from_chars(first, last, parsed);
    // Unlike a real, an integer out of range is refused: "2147483648" gives false.
    if (result.ec != std::errc() || result.ptr != last) return false;
    value = parsed;
    return true;
}

}  // namespace curvola
