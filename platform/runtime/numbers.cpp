/*
 * Truncation turns NaN into 0 and clamps to plus or minus 2e9 before the cast, which is undefined
 * outside the integer's range. The formatters return blanks of fixed width.
 */
#include "platform/runtime/numbers.h"

namespace curvola {
// Placeholder until the number forms are written.
std::int32_t truncate_to_int(double value) { return value != value ? 0 : static_cast<std::int32_t>(value > 2e9 ? 2e9 : value < -2e9 ? -2e9 : value); }
std::string format_exponent(double, int digits) { return std::string(digits + 6, ' '); }
std::string format_free_real(float) { return std::string(15, ' '); }
std::string format_free_integer(std::int32_t) { return std::string(12, ' '); }
}  // namespace curvola
