#include "runtime/number_fields.h"

#include <charconv>
#include <limits>
#include <string>
#include <system_error>

#include "runtime/file_names.h"

namespace curvola {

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

    std::string text;
    text.reserve(field.size());
    if (negative) text += '-';
    // Decimal order of the leading significant digit, for values out of range.
    long long order = 0;
    bool seen_significant = false;
    std::size_t digits = 0;
    for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
        text += field[i];
        if (seen_significant || field[i] != '0') {
            if (seen_significant) ++order;
            seen_significant = true;
        }
    }
    if (i < field.size() && field[i] == '.') {
        text += field[i++];
        long long zeros = 0;
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i, ++digits) {
            text += field[i];
            if (!seen_significant) {
                ++zeros;
                if (field[i] != '0') {
                    seen_significant = true;
                    order = -zeros;
                }
            }
        }
    }
    if (digits == 0) return false;
    if (i < field.size()) {
        const char letter = fold_case(field[i]);
        if (letter != 'e' && letter != 'd') return false;
        text += 'e';
        ++i;
        bool exponent_negative = false;
        if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
            exponent_negative = field[i] == '-';
            if (exponent_negative) text += '-';
            ++i;
        }
        const std::size_t first = i;
        long long exponent = 0;
        for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
            text += field[i];
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (field[i] - '0');
        }
        if (i == first || i != field.size()) return false;
        order += exponent_negative ? -exponent : exponent;
    }

    T parsed{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (result.ptr != text.data() + text.size()) return false;
    if (result.ec == std::errc::result_out_of_range) {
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
    if (result.ec != std::errc() || result.ptr != last) return false;
    value = parsed;
    return true;
}

}  // namespace curvola
