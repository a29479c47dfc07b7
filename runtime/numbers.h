#pragma once
// Number forms shared by every writer, and the one real-to-integer truncation.
#include <cstdint>
#include <string>

namespace curvola {

// Truncation towards zero, defined for every input: NaN gives 0, values at or
// beyond the 32-bit range give INT32_MIN or INT32_MAX.
std::int32_t truncate_to_int(double value);

// Exponent form with `digits` significant digits: "0.ddddE+ee" for positive
// values, "-.ddddE+ee" for negative ones, "0.000E+00" for zero (-0 included);
// digits + 6 characters. Rounded to nearest on the exact binary value, ties to
// even, a carry raising the exponent. Forms the free-form reader reads back:
// an exponent that needs three digits is written with them ("0.1000000E-200",
// one character more); a value that is not finite is "NaN", "Infinity" or
// "-Infinity" right-aligned in the field, "Inf" or "-Inf" where the long
// form would not fit (digits 1 and 2).
// `digits` is taken within 1 to 40.
std::string format_exponent(double value, int digits);

// Free-form writing of a single-precision value: 15 characters. When the
// value rounded to 7 significant digits lies from 0.1 up to, not including,
// 10 000 000 in magnitude: fixed notation with those 7 digits right-aligned in
// 11 characters and 4 blanks ("   1.000000    ", "   1234567.    "); otherwise,
// zero included, "d.dddddddE+ee" with 8 digits right-aligned in 15
// ("  5.0000001E-02"). Not finite: "NaN", "Infinity", "-Infinity" right-aligned.
std::string format_free_real(float value);

// Free-form writing of a 32-bit integer: 12 characters, right-aligned.
std::string format_free_integer(std::int32_t value);

}  // namespace curvola
