#pragma once
// Number forms shared by every writer, and the one real-to-integer truncation.
#include <cstdint>
#include <string>

namespace curvola {

// Truncation towards zero, defined for every input: NaN gives 0, values at or
// beyond the 32-bit range give INT32_MIN or INT32_MAX.
std::int32_t truncate_to_int(double value);

// Exponent form with `digits` significant digits: "0.ddddE+ee" for positive
// values, "-.ddddE+ee" for negative ones, "0.000E+00" for zero; always
// digits + 6 characters. Rounded to nearest on the exact binary value, ties to
// even. Values that are not finite, or whose exponent needs three digits, get
// a form that the free-form reader reads back (see the .cpp).
std::string format_exponent(double value, int digits);

// Free-form writing of a single-precision value: 15 characters.
std::string format_free_real(float value);

// Free-form writing of a 32-bit integer: 12 characters, right-aligned.
std::string format_free_integer(std::int32_t value);

}  // namespace curvola
