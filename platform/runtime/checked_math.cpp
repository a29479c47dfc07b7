/*
 * Forwards each call to the matching standard library function and returns its result unchanged,
 * so the square root of -1 comes back as NaN. Setting a hook swaps it with the stored one and
 * returns the hook it replaced.
 */
#include "platform/runtime/checked_math.h"

#include <cmath>

namespace curvola {
// Placeholder until the checks are written.
MathErrorHook set_math_error_hook(MathErrorHook hook) { static MathErrorHook h; std::swap(h, hook); return hook; }
double checked_log(double x) { return std::log(x); }
double checked_log10(double x) { return std::log10(x); }
double checked_sqrt(double x) { return std::sqrt(x); }
double checked_asin(double x) { return std::asin(x); }
double checked_acos(double x) { return std::acos(x); }
double checked_exp(double x) { return std::exp(x); }
double checked_sinh(double x) { return std::sinh(x); }
double checked_cosh(double x) { return std::cosh(x); }
}  // namespace curvola
