#include "runtime/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace curvola {
namespace {

// The significant digits of |value| rounded to `digits` (round to nearest on
// the exact binary value, ties to even) and the exponent e of d.ddd x 10^e.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

Decimal decimal_digits(double value, int digits) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, digits - 1);
    const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    Decimal decimal;
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c != '.') decimal.digits += c;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(),
                    decimal.exponent);
    return decimal;
}

std::string right_aligned(std::string text, std::size_t width) {
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

// Values that are not finite, in forms the free-form reader reads back; the
// short form where the long one would overflow a narrow field, so that a
// reader of the field's width (the 7-character step line) reads it whole.
std::string non_finite_text(double value, std::size_t width) {
    if (std::isnan(value)) return "NaN";
    std::string text = value < 0 ? "-Infinity" : "Infinity";
    if (text.size() > width) text.resize(text.size() - 5);  // "Inf", "-Inf"
    return text;
}

std::string exponent_text(int exponent) {
    std::string text = exponent < 0 ? "-" : "+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return text;
}

}  // namespace

std::int32_t truncate_to_int(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);  // in range: truncation towards zero
}

std::string format_exponent(double value, int digits) {
    digits = digits < 1 ? 1 : digits > 40 ? 40 : digits;
    const std::size_t width = static_cast<std::size_t>(digits) + 6;
    if (!std::isfinite(value)) return right_aligned(non_finite_text(value, width), width);
    if (value == 0.0) return "0." + std::string(static_cast<std::size_t>(digits), '0') + "E+00";
    // d.ddd x 10^e is 0.dddd x 10^(e+1); rounding has already carried into e.
    const Decimal decimal = decimal_digits(value, digits);
    return (value < 0 ? "-." : "0.") + decimal.digits + "E" + exponent_text(decimal.exponent + 1);
}

std::string format_free_real(float value) {
    constexpr std::size_t width = 15;
    const double v = value;
    if (!std::isfinite(v)) return right_aligned(non_finite_text(v, width), width);
    const std::string sign = v < 0 ? "-" : "";
    if (v != 0.0) {
        const Decimal seven = decimal_digits(v, 7);
        // Fixed notation for 0.1 <= |rounded value| < 10 000 000.
        if (seven.exponent >= -1 && seven.exponent <= 6) {
            std::string text;
            if (seven.exponent < 0) {
                text = "0." + seven.digits;
            } else {
                const std::size_t integer_digits = static_cast<std::size_t>(seven.exponent) + 1;
                text = seven.digits.substr(0, integer_digits) + "." + seven.digits.substr(integer_digits);
            }
            return right_aligned(sign + text, 11) + "    ";
        }
    }
    const Decimal eight = v == 0.0 ? Decimal{"00000000", 0} : decimal_digits(v, 8);
    return right_aligned(sign + eight.digits.substr(0, 1) + "." + eight.digits.substr(1) + "E" +
                             exponent_text(eight.exponent),
                         width);
}

std::string format_free_integer(std::int32_t value) { return right_aligned(std::to_string(value), 12); }

}  // namespace curvola
