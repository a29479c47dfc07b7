/*
 * Checks the values of the built-in models in three ways: which parameters each one reads, how
 * many of them equal a simpler model plus one term, and what they give at the edges of their
 * domains. The first two tests evaluate at the same sample parameters and abscissae, so a change
 * to a sample affects both. Comparisons are exact, to the last bit, which also fixes the order in
 * which a model multiplies and adds. A recorder is alive where a reported math error matters or
 * may occur.
 */
#include "curves/builtin_models.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "tests/support/math_error_recorder.h"

namespace curvola {
namespace {

// How many parameters, from A on, each model reads (model n at index n - 1).
constexpr std::array<int, builtin_model_count> parameters_read = {
    1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 5, 6, 7, 4, 3, 4, 3, 2, 2, 3, 2, 3, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 6, 3, 5, 5, 4, 5, 4, 3, 3, 3, 3, 4, 3, 3, 3, 4, 3, 3, 3, 5, 4, 4, 3, 4, 5, 4, 4, 4, 5, 3, 4, 4, 3, 3, 3, 3, 2, 3, 4, 3, 3, 3, 2, 2, 2, 4, 4, 4, 2, 2, 3, 5, 4, 4, 4, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 3, 4, 3, 2, 4, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 4, 3, 3, 4, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3, 3, 3, 4, 3, 3, 4};

// Ten different values, none of them zero: a zero would not change when multiplied by 1.001, and
// two equal ones would hide a model that reads the wrong one of the pair.
const ModelParameters sample_parameters = {2.1, 0.35, 1.7, 0.45, 0.8, 1.3, 0.9, 0.55, 0.65, 0.75};
// All are positive, so that ln(X) exists, and none is 1, where ln(X) is 0 and X, X^2 and X^3
// coincide.
constexpr double sample_abscissae[] = {0.6, 1.7, 2.3};

// NaN is unequal to itself, so two NaN results need their own test. Otherwise the equality is
// exact, with no tolerance; 0.0 and -0.0 count as equal.
bool same_value(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// The first sample abscissa at which the model is finite and reports nothing.
double domain_abscissa(int model, const ModelParameters& p) {
    for (double x : sample_abscissae) {
        // Made anew for each abscissa, so that a report at a rejected one does not rule out the
        // next.
        MathErrorRecorder recorder;
        const double value = builtin_model_value(model, x, p);
        if (std::isfinite(value) && recorder.errors.empty()) return x;
    }
    // NaN cannot be mistaken for a sample abscissa; the caller tests for it before going on.
    return std::numeric_limits<double>::quiet_NaN();
}

// Changes one parameter at a time by a thousandth and compares with the unchanged result. A
// parameter the model reads must alter the value, and one beyond its count must leave every bit
// alone. Model 6 has the count 2, so changes to A and B must show and changes to the other eight
// must not.
TEST(BuiltinModels, EachReadsExactlyItsParameters) {
    for (int model = 1; model <= builtin_model_count; ++model) {
        const double x = domain_abscissa(model, sample_parameters);
        // Without this stop, a NaN result would pass every EXPECT_NE below, being unequal even to
        // itself.
        ASSERT_FALSE(std::isnan(x)) << "model " << model << " has no sample point in its domain";
        const double base = builtin_model_value(model, x, sample_parameters);
        for (int j = 0; j < 10; ++j) {
            // A fresh copy each time, so that earlier changes do not add up.
            ModelParameters changed = sample_parameters;
            changed[static_cast<std::size_t>(j)] *= 1.001;
            const double value = builtin_model_value(model, x, changed);
            if (j < parameters_read[static_cast<std::size_t>(model - 1)])
                EXPECT_NE(value, base) << "model " << model << " ignores parameter " << char('A' + j);
            else
                EXPECT_EQ(value, base) << "model " << model << " reads parameter " << char('A' + j);
        }
    }
}

// What a model adds to its base, each but `none` multiplied by one parameter.
enum class Term { none, constant, x, x2, x3, ln, ln_squared };

// States that `model` equals `base` plus `term`, the term's factor being the sample parameter at
// the zero-based index `parameter`. With `none` the index is not used.
struct BuiltAs {
    int model;
    int base;
    Term term;
    int parameter;  // 0 for A
};

// In the first row, model 64 reads A, B and C, so the constant added in model 68 is D, index 3:
// its value must be that of model 64 plus 0.45. A model missing from the first column, such as
// 104, is not checked by this table.
constexpr BuiltAs built_as[] = {
    {68, 64, Term::constant, 3},
    {69, 62, Term::constant, 3},
    {70, 60, Term::constant, 3},
    {73, 72, Term::constant, 5},
    {74, 10, Term::constant, 2},
    {75, 56, Term::constant, 4},
    {76, 54, Term::constant, 4},
    {78, 77, Term::constant, 4},
    {89, 13, Term::constant, 2},
    {90, 16, Term::constant, 2},
    {91, 17, Term::constant, 2},
    {92, 79, Term::constant, 4},
    {93, 80, Term::constant, 3},
    {94, 81, Term::constant, 3},
    {96, 83, Term::constant, 3},
    {97, 84, Term::constant, 4},
    {98, 85, Term::constant, 3},
    {99, 86, Term::constant, 3},
    {100, 87, Term::constant, 3},
    {101, 88, Term::constant, 4},
    {103, 102, Term::constant, 3},
    {108, 12, Term::constant, 2},
    {110, 109, Term::constant, 2},
    {118, 105, Term::constant, 3},
    {119, 106, Term::constant, 3},
    {120, 107, Term::constant, 3},
    {124, 111, Term::constant, 4},
    {125, 112, Term::constant, 3},
    {126, 113, Term::constant, 3},
    {127, 114, Term::constant, 3},
    {128, 18, Term::constant, 2},
    {129, 19, Term::constant, 2},
    {130, 20, Term::constant, 2},
    {131, 21, Term::constant, 2},
    {132, 23, Term::constant, 2},
    {134, 133, Term::constant, 3},
    {135, 27, Term::constant, 3},
    {136, 28, Term::constant, 3},
    {137, 30, Term::constant, 3},
    {138, 31, Term::constant, 3},
    {139, 37, Term::constant, 3},
    {140, 29, Term::constant, 3},
    {141, 38, Term::constant, 3},
    {142, 42, Term::constant, 3},
    {143, 43, Term::constant, 3},
    {144, 44, Term::constant, 3},
    {145, 45, Term::constant, 3},
    {146, 46, Term::constant, 3},
    {147, 47, Term::constant, 3},
    {148, 48, Term::x, 3},
    {149, 49, Term::constant, 3},
    {152, 25, Term::constant, 2},
    {153, 39, Term::constant, 3},
    {154, 151, Term::constant, 2},
    {155, 150, Term::none, 0},
    {156, 39, Term::x, 3},
    {157, 21, Term::x, 2},
    {158, 23, Term::x, 2},
    {159, 133, Term::x, 3},
    {160, 133, Term::x2, 3},
    {161, 27, Term::x, 3},
    {162, 28, Term::x, 3},
    {163, 30, Term::x, 3},
    {164, 31, Term::x, 3},
    {165, 37, Term::x, 3},
    {166, 29, Term::x, 3},
    {167, 38, Term::x, 3},
    {168, 42, Term::x, 3},
    {169, 43, Term::x, 3},
    {170, 44, Term::x, 3},
    {171, 45, Term::x, 3},
    {172, 46, Term::x, 3},
    {173, 47, Term::x, 3},
    {174, 48, Term::x2, 3},
    {175, 49, Term::x, 3},
    {176, 150, Term::x, 2},
    {177, 151, Term::x, 2},
    {178, 25, Term::x, 2},
    {179, 39, Term::x3, 3},
    {180, 151, Term::x2, 2},
    {181, 150, Term::x2, 2},
    {182, 39, Term::x2, 3},
    {183, 21, Term::ln, 2},
    {184, 23, Term::ln, 2},
    {185, 133, Term::ln, 3},
    {186, 133, Term::ln_squared, 3},
    {187, 27, Term::ln, 3},
    {188, 28, Term::ln, 3},
    {189, 30, Term::ln, 3},
    {190, 31, Term::ln, 3},
    {191, 37, Term::ln, 3},
    {192, 29, Term::ln, 3},
    {193, 38, Term::ln, 3},
    {194, 42, Term::ln, 3},
    {195, 43, Term::ln, 3},
    {196, 44, Term::ln, 3},
    {197, 45, Term::ln, 3},
    {198, 46, Term::ln, 3},
    {199, 47, Term::ln, 3},
    {200, 48, Term::ln_squared, 3},
    {201, 49, Term::ln, 3},
    {202, 150, Term::ln, 2},
    {203, 151, Term::ln, 2},
    {204, 25, Term::ln, 2},
    {205, 39, Term::ln, 3},
    {206, 151, Term::ln_squared, 2},
    {207, 150, Term::ln_squared, 2},
    {208, 39, Term::ln_squared, 3},
};

// The grouping of the products matters because the result is compared exactly: floating-point
// multiplication is not associative, so p * (x * x) and (p * x) * x can differ in the last bit.
// The squared logarithm is formed first and multiplied by p last.
double term_value(Term term, double p, double x) {
    switch (term) {
        case Term::none: return 0.0;
        case Term::constant: return p;
        case Term::x: return p * x;
        case Term::x2: return p * (x * x);
        case Term::x3: return p * (x * x * x);
        case Term::ln: return p * std::log(x);
        case Term::ln_squared: return std::log(x) * std::log(x) * p;
    }
    // Every enumerator returns above; this line serves only a value outside the enumeration.
    return 0.0;
}

TEST(BuiltinModels, BuiltFromTheirBaseModels) {
    for (const BuiltAs& row : built_as) {
        for (double x : sample_abscissae) {
            // The abscissae are not filtered by domain here, so reports can occur and are
            // collected without being checked. Model 25, sqrt(A - (X - B)^2), has the argument 2.1
            // - 1.95^2, about -1.70, at X = 2.3.
            MathErrorRecorder recorder;
            const double base = builtin_model_value(row.base, x, sample_parameters);
            const double expected =
                row.term == Term::none
                    ? base
                    : base + term_value(row.term, sample_parameters[static_cast<std::size_t>(row.parameter)], x);
            // A NaN on both sides passes, so a sample outside the domain of both models does not
            // fail the row.
            EXPECT_TRUE(same_value(builtin_model_value(row.model, x, sample_parameters), expected))
                << "model " << row.model << " at X = " << x << " is not model " << row.base
                << " plus its term";
        }
    }
}

// Unlike failures inside a math function, these results must come back without any report, even
// where they are infinite or NaN.
TEST(BuiltinModels, EdgesOfTheDomains) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        int model;
        double x;
        ModelParameters p;
        double expected;
    };
    // At X = 0 each cosine of model 71 is 1, which leaves 1.5 + 2.25 + 4.0 = 7.75 whatever the
    // fourth parameter is. In the model 53 row only the seventh parameter is nonzero, so the sixth
    // power stands alone. Both power rows spell out the grouping of the product, since another
    // grouping may round differently.
    const Case cases[] = {
        {"whole power of a negative base", 10, -2.0, {1.0, 2.0}, 4.0},
        {"fractional power of a negative base", 10, -2.0, {1.0, 2.5}, nan},
        {"division by zero", 4, 0.0, {1.0}, inf},
        {"zero over zero", 4, 0.0, {0.0}, nan},
        {"sinh of zero", 150, 0.0, {3.0, 2.0}, 0.0},
        {"exponential of 0/0", 13, 0.0, {1.0, 0.0}, nan},
        {"three cosines at zero", 71, 0.0, {1.5, 2.25, 4.0, 7.0}, 7.75},
        {"fourth power as (X.X).(X.X)", 15, 1.1, {3.0}, 3.0 * ((1.1 * 1.1) * (1.1 * 1.1))},
        {"sixth power as X^2.X^4", 53, 1.1, {0, 0, 0, 0, 0, 0, 1.0}, (1.1 * 1.1) * ((1.1 * 1.1) * (1.1 * 1.1))},
        {"outside the models", 209, 1.0, {1.0}, nan},
    };
    for (const Case& c : cases) {
        MathErrorRecorder recorder;
        EXPECT_TRUE(same_value(builtin_model_value(c.model, c.x, c.p), c.expected)) << c.what;
        EXPECT_TRUE(recorder.errors.empty()) << c.what;
    }
}

}  // namespace
}  // namespace curvola
