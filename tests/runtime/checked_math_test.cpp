// Which checked functions report through the math-error hook, with which kind,
// and that they still return the C library's value when the hook returns.
#include "runtime/checked_math.h"
#include "tests/support/math_error_recorder.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace curvola {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct Case {
    const char* function;
    double (*checked)(double);
    double (*plain)(double);
    double argument;
    int kind;  // 0: no report
};

// std::log and its neighbours are overloaded by floating type; these wrappers pick the double
// version and give an ordinary function pointer for the table.
double plain_log(double x) { return std::log(x); }
double plain_log10(double x) { return std::log10(x); }
double plain_sqrt(double x) { return std::sqrt(x); }
double plain_asin(double x) { return std::asin(x); }
double plain_acos(double x) { return std::acos(x); }
double plain_exp(double x) { return std::exp(x); }
double plain_sinh(double x) { return std::sinh(x); }
double plain_cosh(double x) { return std::cosh(x); }

// Many arguments sit just on either side of a limit. exp reaches the largest double near 709.7827,
// so 709.78 passes and 709.79 overflows. Its result drops below the smallest normal double near
// -708.3964, so -708.40 is reported although the result is still a nonzero subnormal. sinh and
// cosh last until about 710.4758. 1.0000000000000002 is the next double after 1.
const Case cases[] = {
    // Logarithms: zero is a singularity, a negative argument a domain error.
    {"log", checked_log, plain_log, 2.0, 0},
    {"log", checked_log, plain_log, 0.0, math_singularity},
    {"log", checked_log, plain_log, -0.0, math_singularity},
    {"log", checked_log, plain_log, -1.0, math_domain},
    {"log", checked_log, plain_log, -inf, math_domain},
    {"log", checked_log, plain_log, inf, 0},
    {"log", checked_log, plain_log, DBL_TRUE_MIN, 0},
    {"log10", checked_log10, plain_log10, 100.0, 0},
    {"log10", checked_log10, plain_log10, 0.0, math_singularity},
    {"log10", checked_log10, plain_log10, -1.0, math_domain},
    // Square root: only a negative argument; -0 is not negative.
    {"sqrt", checked_sqrt, plain_sqrt, 2.0, 0},
    {"sqrt", checked_sqrt, plain_sqrt, -0.0, 0},
    {"sqrt", checked_sqrt, plain_sqrt, -1e-300, math_domain},
    // Arc sine and cosine: outside -1 to 1.
    {"asin", checked_asin, plain_asin, 1.0, 0},
    {"asin", checked_asin, plain_asin, -1.0, 0},
    {"asin", checked_asin, plain_asin, 1.0000000000000002, math_domain},
    {"asin", checked_asin, plain_asin, -inf, math_domain},
    {"acos", checked_acos, plain_acos, -1.0, 0},
    {"acos", checked_acos, plain_acos, 2.0, math_domain},
    // Exponential: beyond the largest double, or below the smallest normal one.
    {"exp", checked_exp, plain_exp, 0.0, 0},
    {"exp", checked_exp, plain_exp, 709.78, 0},
    {"exp", checked_exp, plain_exp, 709.79, math_overflow},
    {"exp", checked_exp, plain_exp, -708.39, 0},
    {"exp", checked_exp, plain_exp, -708.40, math_underflow},
    {"exp", checked_exp, plain_exp, -708.5, math_underflow},
    {"exp", checked_exp, plain_exp, -800.0, math_underflow},
    // An infinite argument is judged by its result: inf overflows, 0 underflows.
    {"exp", checked_exp, plain_exp, inf, math_overflow},
    {"exp", checked_exp, plain_exp, -inf, math_underflow},
    // Hyperbolic sine and cosine: overflow only.
    {"sinh", checked_sinh, plain_sinh, 710.4, 0},
    {"sinh", checked_sinh, plain_sinh, -710.5, math_overflow},
    {"sinh", checked_sinh, plain_sinh, -800.0, math_overflow},
    {"cosh", checked_cosh, plain_cosh, -710.4, 0},
    {"cosh", checked_cosh, plain_cosh, 711.0, math_overflow},
    {"sinh", checked_sinh, plain_sinh, inf, math_overflow},
    {"sinh", checked_sinh, plain_sinh, -inf, math_overflow},
    {"cosh", checked_cosh, plain_cosh, inf, math_overflow},
    {"cosh", checked_cosh, plain_cosh, -inf, math_overflow},
    // Infinite arguments of the other functions pass where their result is in range.
    {"sqrt", checked_sqrt, plain_sqrt, inf, 0},
    {"log10", checked_log10, plain_log10, inf, 0},
};

TEST(CheckedMath, ReportsExactlyTheErrorsAndReturnsTheLibraryValue) {
    for (const Case& c : cases) {
        // to_string prints six decimals, so 1.0000000000000002 appears as 1.000000 and -1e-300 as
        // -0.000000 in a failure message.
        SCOPED_TRACE(std::string(c.function) + "(" + std::to_string(c.argument) + ")");
        // Must exist before the checked call, and is made anew for each row so that the counts
        // below start from nothing.
        MathErrorRecorder reports;
        const double result = c.checked(c.argument);
        const double expected = c.plain(c.argument);
        // NaN is unequal even to itself, so domain errors such as log(-1) need this branch;
        // infinities compare equal and go through the exact comparison.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(result));
        } else {
            EXPECT_EQ(result, expected);
        }
        if (c.kind == 0) {
            EXPECT_TRUE(reports.errors.empty());
        } else {
            // Fatal, because the next lines read errors[0]; the exact count also catches an error
            // reported twice.
            ASSERT_EQ(reports.errors.size(), 1u);
            EXPECT_EQ(reports.errors[0].first, c.function);
            EXPECT_EQ(reports.errors[0].second, c.kind);
        }
    }
}

TEST(CheckedMath, NanArgumentsPassWithoutReport) {
    // One recorder spans all eight calls, so a report from any of them leaves it non-empty at the
    // end.
    MathErrorRecorder reports;
    for (double (*f)(double) : {checked_log, checked_log10, checked_sqrt, checked_asin,
                                checked_acos, checked_exp, checked_sinh, checked_cosh}) {
        // Ordered comparisons with NaN are false, so a range test written as a negation, such as
        // !(x >= 0), would report an error here.
        EXPECT_TRUE(std::isnan(f(nan)));
    }
    EXPECT_TRUE(reports.errors.empty());
}

TEST(CheckedMath, HookIsReplacedAndRestored) {
    MathErrorRecorder outer;
    {
        MathErrorRecorder inner;
        (void)checked_log(-1.0);
        EXPECT_EQ(inner.errors.size(), 1u);
    }
    (void)checked_sqrt(-1.0);
    // One report shows both halves: the log error stayed with inner, else there would be two, and
    // the end of inner's scope put outer's hook back, else there would be none.
    EXPECT_EQ(outer.errors.size(), 1u);
}

TEST(CheckedMath, HookMayEndTheComputationByThrowing) {
    struct Stop {};
    // The setter hands back the hook it replaces, kept here so that the last line can reinstall it
    // for later tests.
    MathErrorHook previous = set_math_error_hook([](std::string_view, int) { throw Stop{}; });
    // The exception has to pass out through checked_log. A failed EXPECT_THROW does not leave the
    // test, so the hook is restored either way.
    EXPECT_THROW((void)checked_log(0.0), Stop);
    set_math_error_hook(std::move(previous));
}

}  // namespace
}  // namespace curvola
