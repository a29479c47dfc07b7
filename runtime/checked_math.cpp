#include "runtime/checked_math.h"

#include <cfloat>
#include <cmath>
#include <utility>

namespace curvola {

namespace {

// The process-wide hook: installed once by the program at start-up.
MathErrorHook& hook_slot() {
    static MathErrorHook hook;
    return hook;
}

void report(std::string_view name, int kind) {
    const MathErrorHook& hook = hook_slot();
    if (hook) hook(name, kind);
}

// NaN arguments are not errors: they flow on as IEEE arithmetic says.

double log_checked(std::string_view name, double x, double (*f)(double)) {
    if (x == 0.0)
        report(name, math_singularity);
    else if (x < 0.0)
        report(name, math_domain);
    return f(x);
}

// An infinite result is an overflow whether the argument was finite or not:
// sinh(-inf) and cosh(inf) lie beyond the largest double as much as sinh(-800).
double overflow_checked(std::string_view name, double r) {
    if (std::isinf(r)) report(name, math_overflow);
    return r;
}

}  // namespace

MathErrorHook set_math_error_hook(MathErrorHook hook) {
    std::swap(hook_slot(), hook);
    return hook;
}

double checked_log(double x) { return log_checked("log", x, [](double v) { return std::log(v); }); }

double checked_log10(double x) {
    return log_checked("log10", x, [](double v) { return std::log10(v); });
}

double checked_sqrt(double x) {
    if (x < 0.0) report("sqrt", math_domain);
    return std::sqrt(x);
}

double checked_asin(double x) {
    if (x < -1.0 || x > 1.0) report("asin", math_domain);
    return std::asin(x);
}

double checked_acos(double x) {
    if (x < -1.0 || x > 1.0) report("acos", math_domain);
    return std::acos(x);
}

// exp(inf) = inf is an overflow and exp(-inf) = 0 an underflow, like the
// results of large finite arguments; a NaN compares false and passes.
double checked_exp(double x) {
    const double r = std::exp(x);
    if (std::isinf(r))
        report("exp", math_overflow);
    else if (r < DBL_MIN)  // below the smallest normal double
        report("exp", math_underflow);
    return r;
}

double checked_sinh(double x) { return overflow_checked("sinh", std::sinh(x)); }

double checked_cosh(double x) { return overflow_checked("cosh", std::cosh(x)); }

}  // namespace curvola
