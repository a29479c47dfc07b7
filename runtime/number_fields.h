#pragma once
// The number fields of free-form reading: one field's text to one value.
#include <cstdint>
#include <string_view>

namespace curvola {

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
