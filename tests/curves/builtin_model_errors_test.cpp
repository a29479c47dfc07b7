/*
 * Evaluates built-in models at inputs where a math function must fail, and checks the first report
 * that reaches the recorder: the function's name and the kind of error. The value the model
 * returns is not looked at.
 */
#include "curves/builtin_models.h"

#include <gtest/gtest.h>

#include "tests/support/math_error_recorder.h"

namespace curvola {
namespace {

TEST(BuiltinModels, ReportTheFailingFunction) {
    struct Case {
        const char* what;
        int model;
        double x;
        ModelParameters p;
        const char* function;
        int kind;
    };
    // The ranges are those of a double. exp(-708.5) is about 2.0e-308, below the smallest normal
    // number 2.2e-308 though not zero; exp overflows above about 709.78 and cosh only above about
    // 710.48, hence 710 for one and 711 for the other.
    const Case cases[] = {
        {"logarithm of zero", 22, 0.0, {1.0, 1.0}, "log", math_singularity},
        {"logarithm of a negative number", 22, -1.0, {1.0, 1.0}, "log", math_domain},
        {"square root of a negative number", 25, 3.0, {1.0, 0.0}, "sqrt", math_domain},
        {"exponential below the normal range", 11, 1.0, {1.0, -708.5}, "exp", math_underflow},
        {"exponential beyond the range", 11, 1.0, {1.0, 710.0}, "exp", math_overflow},
        {"arc cosine outside -1 to 1", 65, 2.0, {1.0, 1.0, 0.0}, "acos", math_domain},
        {"hyperbolic cosine beyond the range", 151, 711.0, {1.0, 1.0}, "cosh", math_overflow},
        // Infinite arguments that plain arithmetic makes from finite inputs.
        {"exponential of B/X = -infinity at X = 0", 13, 0.0, {1.0, -1.0}, "exp", math_underflow},
        {"exponential of B/X = +infinity at X = 0", 13, 0.0, {1.0, 1.0}, "exp", math_overflow},
        {"hyperbolic sine of an infinite product", 150, 10.0, {1.0, -1e308}, "sinh", math_overflow},
        {"hyperbolic cosine of an infinite product", 151, 10.0, {1.0, -1e308}, "cosh", math_overflow},
        // The logarithm comes first in the written order.
        {"logarithm before square root", 204, 0.0, {-1.0, 5.0, 1.0}, "log", math_singularity},
    };
    for (const Case& c : cases) {
        MathErrorRecorder recorder;
        builtin_model_value(c.model, c.x, c.p);
        // Only the first report counts, since a second may follow: in the model 204 row the root's
        // argument is -1 - (0 - 5)^2 = -26, also out of range.
        ASSERT_FALSE(recorder.errors.empty()) << c.what;
        EXPECT_EQ(recorder.errors.front().first, c.function) << c.what;
        EXPECT_EQ(recorder.errors.front().second, c.kind) << c.what;
    }
}

}  // namespace
}  // namespace curvola
