/*
 * Checks how the abscissas of a curve are laid out between two requested ends, and how they change
 * between degrees and radians. The grid is built by adding up a step rounded to single precision,
 * so the tests pin exact doubles that carry this rounding. With the angle rule on, the ends are
 * given in degrees but the grid comes out in radians, and the two conversions then work on it in
 * place.
 */
#include "curves/curve_grid.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace curvola {
namespace {

TEST(CurveGrid, AccumulatesTheSinglePrecisionStep) {
    std::array<double, max_curve_points> x{};
    // The step is 1/40 rounded to single precision. After 39 steps the excess has grown to about
    // 1.5E-8, and a 40th would overshoot 1.0, so the last point has to be set and not summed.
    const float step = build_curve_grid({0.0, 1.0, 41}, false, x);
    EXPECT_EQ(static_cast<double>(step), 0.02500000037252903);
    EXPECT_EQ(x[1], 0.02500000037252903);
    EXPECT_EQ(x[39], 0.9750000145286322);
    EXPECT_EQ(x[40], 1.0);  // the last abscissa is the requested one
}

TEST(CurveGrid, DescendingAndEqualEnds) {
    std::array<double, max_curve_points> x{};
    build_curve_grid({2.0, 1.0, 5}, false, x);
    for (std::size_t i = 1; i < 5; ++i) EXPECT_LT(x[i], x[i - 1]) << i;
    EXPECT_EQ(x[4], 1.0);

    // Equal ends give a step of zero. The array still holds the descending grid, so the four
    // points must really be written again.
    build_curve_grid({3.5, 3.5, 4}, false, x);
    for (std::size_t i = 0; i < 4; ++i) EXPECT_EQ(x[i], 3.5) << i;
}

TEST(CurveGrid, AngleRuleRoundTripsToDegrees) {
    std::array<double, max_curve_points> x{};
    const std::span<double> grid(x.data(), 41);
    build_curve_grid({0.0, 180.0, 41}, true, x);
    EXPECT_EQ(x[0], 0.0);
    // This is pi rounded to single precision, about 9E-8 above the double value, which is why the
    // degrees below are compared with a tolerance of 1e-5.
    EXPECT_EQ(x[40], 3.1415927410125732);
    curve_x_to_degrees(true, grid);
    for (std::size_t i = 0; i < 41; ++i) EXPECT_NEAR(x[i], 4.5 * static_cast<double>(i), 1e-5) << i;
    curve_x_to_radians(true, grid);
    EXPECT_NEAR(x[40], 3.1415927410125732, 1e-15);
}

TEST(CurveGrid, ConversionsDoNothingWithoutTheAngleRule) {
    std::array<double, 3> x = {0.0, 90.0, 180.0};
    curve_x_to_radians(false, x);
    curve_x_to_degrees(false, x);
    EXPECT_EQ(x, (std::array<double, 3>{0.0, 90.0, 180.0}));
}

TEST(CurveGrid, AngleRuleAppliesToUserAndTrigonometricModels) {
    struct Case {
        std::int32_t angle_in_degrees;
        std::int32_t model;
        bool applies;
    };
    // The pairs 58/59 and 73/74 mark both edges of the model range, and model 0 counts as well. A
    // flag of -1 shows that the degrees flag need not be exactly 1.
    const Case cases[] = {
        {1, 0, true},  {1, 59, true},  {1, 61, true},   {1, 73, true},  {1, 58, false},
        {1, 74, false}, {1, 134, false}, {0, 61, false}, {-1, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(angle_rule_applies(c.angle_in_degrees, c.model), c.applies)
            << "angle flag " << c.angle_in_degrees << ", model " << c.model;
}

}  // namespace
}  // namespace curvola
