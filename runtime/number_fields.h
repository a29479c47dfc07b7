#pragma once
// The number fields of free-form reading: one field's text to one value; and
// the decimal form that these fields and the formula's number literals share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace curvola {

// The unsigned decimal form: digits with an optional point, or a point and
// digits, then optionally an exponent: one of `exponent_letters`, an optional
// sign, digits. The scan stops at the first character that cannot continue
// the form; what may follow, and what a value beyond a type's range becomes,
// is the caller's rule.
struct DecimalForm {
    bool valid = false;      // mantissa digits, and digits after an exponent letter
    std::size_t end = 0;     // where the scan stopped
    std::string text;        // the form as std::from_chars reads it (the exponent letter as 'e')
    long long order = 0;     // decimal order of the leading significant digit, exponent included
};
DecimalForm scan_decimal(std::string_view text, std::string_view exponent_letters);

// A real field: [sign] (digits [. digits] | . digits) [(E|e|D|d) [sign] digits],
// or [sign] NaN / Inf / Infinity, the forms the number writers produce for
// values that are not finite. A value beyond the range of the type reads as an
// infinity, one too small for it as zero: the IEEE rounding of the decimal. A
// float is converted directly from the decimal text. False, `value` unchanged,
// for any other text.
bool parse_real(std::string_view field, float& value);
bool parse_real(std::string_view field, double& value);

// An integer field: an optionally signed string of digits within 32 bits.
bool parse_integer(std::string_view field, std::int32_t& value);

}  // namespace curvola
