#pragma once
// The mathematical functions that report their errors through the math-error
// hook. Power, sine, cosine, tangent, arc tangent and plain arithmetic are
// never checked: use the C library directly for those.
#include <functional>
#include <string_view>

namespace curvola {

enum MathErrorKind : int {
    math_domain = 1,
    math_singularity = 2,
    math_overflow = 3,
    math_underflow = 4,
    math_total_loss = 5,
    math_partial_loss = 6,
};

// Called with the failing function's name ("log", "sqrt", ...) and the kind.
// The viewer installs a hook that shows a message and ends the program; when
// the hook returns (tests, or no hook installed), the checked function returns
// the C library's value.
using MathErrorHook = std::function<void(std::string_view name, int kind)>;

// Installs `hook` for the whole process and returns the previous one.
MathErrorHook set_math_error_hook(MathErrorHook hook);

// A NaN argument gives NaN without a report. An infinite argument is judged by
// its result like any other: exp(inf) overflows, exp(-inf) = 0 underflows,
// sinh and cosh of +-inf overflow, log(inf) and sqrt(inf) pass.
double checked_log(double x);    // x == 0 (either sign): singularity; x < 0: domain
double checked_log10(double x);  // as log
double checked_sqrt(double x);   // x < 0: domain (-0 is not negative)
double checked_asin(double x);   // |x| > 1: domain
double checked_acos(double x);   // |x| > 1: domain
double checked_exp(double x);    // result beyond DBL_MAX: overflow; below DBL_MIN: underflow
double checked_sinh(double x);   // result beyond DBL_MAX: overflow
double checked_cosh(double x);   // result beyond DBL_MAX: overflow

}  // namespace curvola
