// Values of compiled formulas, and which functions report through the math-error hook.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "formula/formula.h"
#include "runtime/checked_math.h"
#include "tests/support/math_error_recorder.h"
#include "tests/formula/formula_test_support.h"

namespace curvola {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr double inf = std::numeric_limits<double>::infinity();

// The values the model library passes: x twice, then a to j.
std::vector<double> model_values(double x, std::vector<double> parameters = {}) {
    parameters.resize(10, 0.0);
    std::vector<double> values = {x, x};
    values.insert(values.end(), parameters.begin(), parameters.end());
    return values;
}

struct EvaluateCase {
    std::string text;
    double x;
    std::vector<double> parameters;  // a, b, c, ...
    double expected;                 // compared exactly; NaN matches NaN
};

TEST(FormulaEvaluate, GivesTheExactValues) {
    const double pi = std::numbers::pi;
    const EvaluateCase cases[] = {
        {"a*exp(-b*x)", 2.0, {2.0, 0.5}, 2.0 * std::exp(-1.0)},
        {"x1", 1.25, {}, 1.25},
        {"X*A", 3.0, {2.0}, 6.0},
        {"e*x", 3.0, {0, 0, 0, 0, 4.0}, 12.0},
        {"1e2*x", 3.0, {}, 300.0},
        {"2,5*x", 3.0, {}, 6.0},
        // Signs, grouping and the single power.
        {"-x^2", 3.0, {}, -9.0},
        {"(-x)^2", 3.0, {}, 9.0},
        {"a-b-c", 0.0, {1.0, 2.0, 3.0}, -4.0},
        {"a/b/c", 0.0, {1.0, 2.0, 3.0}, (1.0 / 2.0) / 3.0},
        {"a^b^c", 0.0, {2.0, 3.0, 2.0}, 8.0},
        {"a^(b^c)", 0.0, {2.0, 3.0, 2.0}, 512.0},
        {"2--3", 0.0, {}, 5.0},
        {"2*-3", 0.0, {}, -6.0},
        {"x)+(y", 4.0, {}, 4.0},
        {"a+(b+(c+d))", 0.0, {1.0, 2.0, 3.0, 4.0}, 10.0},
        // A constant or a variable as the right operand, which the evaluator
        // folds into the operator: the operands keep their sides.
        {"x+2", 3.0, {}, 5.0},
        {"x-2", 3.0, {}, 1.0},
        {"x*2", 3.0, {}, 6.0},
        {"x/2", 3.0, {}, 1.5},
        {"x^2", 3.0, {}, 9.0},
        {"2-x", 3.0, {}, -1.0},
        {"x+a", 3.0, {0.5}, 3.5},
        {"x-a", 3.0, {0.5}, 2.5},
        {"x*a", 3.0, {0.5}, 1.5},
        {"x/a", 3.0, {0.5}, 6.0},
        {"x^a", 3.0, {0.5}, std::pow(3.0, 0.5)},
        // The real power of two doubles.
        {"(-2)^3", 0.0, {}, -8.0},
        {"2^0.5", 0.0, {}, std::pow(2.0, 0.5)},
        {"(-2)^0.5", 0.0, {}, nan},
        {"x^(-1)", 0.0, {}, inf},
        {"x^0", 0.0, {}, 1.0},
        // IEEE arithmetic without a report.
        {"1/x", 0.0, {}, inf},
        {"x/x", 0.0, {}, nan},
        // Degree functions: exact at the non-negative remainders 0, 90, 180, 270.
        {"sind(x)", 90.0, {}, 1.0},
        {"sind(x)", 450.0, {}, 1.0},
        {"sind(x)", 270.0, {}, -1.0},
        {"sind(x)", 180.0, {}, 0.0},
        {"sind(x)", 360.0, {}, 0.0},
        {"sind(x)", 720.0, {}, 0.0},
        {"sind(x)", -90.0, {}, std::sin(-90.0 * pi / 180.0)},
        {"sind(x)", -450.0, {}, std::sin(-90.0 * pi / 180.0)},
        {"sind(x)", 30.0, {}, std::sin(30.0 * pi / 180.0)},
        {"cosd(x)", 90.0, {}, 0.0},
        {"cosd(x)", 270.0, {}, 0.0},
        {"cosd(x)", 180.0, {}, -1.0},
        {"cosd(x)", 0.0, {}, 1.0},
        {"cosd(x)", -180.0, {}, std::cos(-180.0 * pi / 180.0)},
        {"cosd(x)", 60.0, {}, std::cos(60.0 * pi / 180.0)},
        // Elsewhere the remainder r times pi, then over 180 (r * (pi / 180) differs
        // in the last bit at 3 and 38); tand takes the angle unreduced times
        // its own constant (pi / 180 differs at 3, the remainder at 363).
        {"sind(x)", 3.0, {}, std::sin(3.0 * pi / 180.0)},
        {"sind(x)", 390.0, {}, std::sin(30.0 * pi / 180.0)},
        {"cosd(x)", 38.0, {}, std::cos(38.0 * pi / 180.0)},
        {"tand(x)", 3.0, {}, std::tan(3.0 * 0.017453292519943295)},
        {"tand(x)", 363.0, {}, std::tan(363.0 * 0.017453292519943295)},
        {"tand(x)", 45.0, {}, std::tan(45.0 * 0.017453292519943295)},
        {"tand(x)", 90.0, {}, std::tan(90.0 * 0.017453292519943295)},
        // Rounding.
        {"nint(x)", 2.5, {}, 3.0},
        {"nint(x)", -2.5, {}, -3.0},
        {"nint(x)", 2.4999, {}, 2.0},
        {"anint(x)", 2.5, {}, 3.0},
        {"anint(x)", -2.5, {}, -3.0},
        {"anint(x)", 1e12 + 0.5, {}, 1e12 + 1.0},
        {"aint(x)", -2.7, {}, -2.0},
        {"aint(x)", 2.7, {}, 2.0},
        {"floor(x)", -2.5, {}, -3.0},
        {"floor(x)", 2.5, {}, 2.0},
        // nint and floor pass through a 32-bit integer: saturated beyond its range, NaN kept.
        {"nint(x)", 3e9, {}, 2147483647.0},
        {"nint(x)", -3e9, {}, -2147483648.0},
        {"floor(x)", 1e300, {}, 2147483647.0},
        {"floor(x)", -inf, {}, -2147483648.0},
        {"nint(x)", nan, {}, nan},
        // The other functions.
        {"sin(x)+cos(x)+tan(x)", 0.5, {}, std::sin(0.5) + std::cos(0.5) + std::tan(0.5)},
        {"asin(x)+acos(x)+atan(x)", 0.5, {}, std::asin(0.5) + std::acos(0.5) + std::atan(0.5)},
        {"sinh(x)+cosh(x)+tanh(x)", 0.5, {}, std::sinh(0.5) + std::cosh(0.5) + std::tanh(0.5)},
        {"log(x)+log10(x)", 2.0, {}, std::log(2.0) + std::log10(2.0)},
        {"sqrt(x)+abs(-x)", 2.0, {}, std::sqrt(2.0) + 2.0},
    };
    for (const EvaluateCase& c : cases) {
        Formula formula;
        ASSERT_EQ(compile_formula(formula, c.text).status, "ok   ") << "text: '" << c.text << "'";
        const std::vector<double> values = model_values(c.x, c.parameters);
        const double y = formula.expr_evaluate(values);
        if (std::isnan(c.expected)) {
            EXPECT_TRUE(std::isnan(y)) << c.text << " at x = " << c.x << " gave " << y;
        } else {
            EXPECT_EQ(y, c.expected) << c.text << " at x = " << c.x;
        }
    }
}

TEST(FormulaEvaluate, RepeatsWithFreshStateAtEveryCall) {
    Formula formula;
    ASSERT_EQ(compile_formula(formula, "a*x^3+b*x^2+c*x+d").status, "ok   ");
    for (const double x : {0.1, 2.0, -3.0, 0.1}) {
        const double expected = 2.0 * std::pow(x, 3.0) + 0.5 * std::pow(x, 2.0) + 1.5 * x + 0.1;
        EXPECT_EQ(formula.expr_evaluate(model_values(x, {2.0, 0.5, 1.5, 0.1})), expected) << x;
    }
}

TEST(FormulaEvaluate, ReadsNothingWithoutACompiledFormula) {
    Formula formula;
    const std::vector<double> values = model_values(1.0);
    EXPECT_TRUE(std::isnan(formula.expr_evaluate(values)));
    ASSERT_EQ(compile_formula(formula, "y").status, "error");
    EXPECT_TRUE(std::isnan(formula.expr_evaluate(values)));
    // Fewer values than names.
    ASSERT_EQ(compile_formula(formula, "x").status, "ok   ");
    EXPECT_TRUE(std::isnan(formula.expr_evaluate(std::span(values).first(11))));
    EXPECT_EQ(formula.expr_evaluate(values), 1.0);
}

TEST(FormulaEvaluate, ChecksOnlyTheCheckedFunctions) {
    const struct {
        const char* text;
        double x;
        std::vector<std::pair<std::string, int>> reports;
    } cases[] = {
        {"log(x)", 0.0, {{"log", math_singularity}}},
        {"log10(x)", -1.0, {{"log10", math_domain}}},
        {"sqrt(x)", -1.0, {{"sqrt", math_domain}}},
        {"asin(x)", 2.0, {{"asin", math_domain}}},
        {"acos(x)", -2.0, {{"acos", math_domain}}},
        {"exp(x)", 1000.0, {{"exp", math_overflow}}},
        {"exp(x)", -1000.0, {{"exp", math_underflow}}},
        {"sinh(x)", 1000.0, {{"sinh", math_overflow}}},
        {"cosh(x)", 1000.0, {{"cosh", math_overflow}}},
        // An infinite argument made by plain arithmetic is judged by its result.
        {"exp(1/x)", 0.0, {{"exp", math_overflow}}},
        {"exp(-1/x)", 0.0, {{"exp", math_underflow}}},
        {"sinh(-1/x)", 0.0, {{"sinh", math_overflow}}},
        {"cosh(-1/x)", 0.0, {{"cosh", math_overflow}}},
        // A NaN argument flows on without a report.
        {"exp(x/x)+sinh(x/x)+cosh(x/x)+log(x/x)+sqrt(x/x)", 0.0, {}},
        // Power, trigonometric and degree functions never report.
        {"(-x)^0.5+x^1e6+(x-2)^(-1)", 2.0, {}},
        {"sin(x)+cos(x)+tan(x)+atan(x)+tanh(x)", 1e300, {}},
        {"sind(x)+cosd(x)+tand(x)", 1e300, {}},
        {"1/(x-x)", 1.0, {}},
    };
    for (const auto& c : cases) {
        Formula formula;
        ASSERT_EQ(compile_formula(formula, c.text).status, "ok   ") << c.text;
        MathErrorRecorder recorder;
        formula.expr_evaluate(model_values(c.x));
        EXPECT_EQ(recorder.errors, c.reports) << c.text << " at x = " << c.x;
    }
}

}  // namespace
}  // namespace curvola
