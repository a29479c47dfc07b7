/*
 * Checks the numbers behind the confidence and prediction bands: the parameter step, the band
 * factor, the gradient by finite steps and the half widths. The gradient and the widths meet in
 * BandStorage: compute_model_gradient fills model_gradient, and compute_band_half_widths reads it
 * with the covariance and sigma. The width tests set the gradient by hand, so they do not depend
 * on a model.
 */
#include "curves/curve_bands.h"

#include <gtest/gtest.h>

#include <cmath>

namespace curvola {
namespace {

TEST(CurveBands, ParameterSteps) {
    struct Case {
        double parameter;
        double step;
    };
    // The step is 5E-8 times the parameter's magnitude, as 0.001 gives 5E-11. The parameter 5.0E-8
    // gets the step of zero instead of 2.5E-15. The trailing digits come from single precision
    // widened to double.
    const Case cases[] = {
        {0.0, 5.000000058430487E-08},
        {5.0E-8, 5.000000058430487E-08},
        {2.0, 1.0000000116860974E-07},
        {-2.0, 1.0000000116860974E-07},
        {0.001, 5.00000006675716E-11},
    };
    for (const Case& c : cases)
        EXPECT_EQ(static_cast<double>(parameter_step_for(c.parameter)), c.step) << c.parameter;
}

TEST(CurveBands, BandFactors) {
    struct Case {
        std::int32_t nu;
        double factor;  // to seven significant digits
        double tolerance;
    };
    // Each tolerance is half a unit in the last decimal given. From nu = 31 on the factor is
    // exactly 2, hence the zero tolerance.
    const Case cases[] = {
        {1, 9.149387, 5e-7},  {2, 14.00306, 5e-6}, {3, 4.528301, 5e-7}, {5, 2.874876, 5e-7},
        {10, 2.313298, 5e-7}, {20, 2.116774, 5e-7}, {30, 2.055212, 5e-7}, {31, 2.0, 0.0},
        {200, 2.0, 0.0},      {0, 1.7046, 5e-7},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(static_cast<double>(band_factor_for(c.nu)), c.factor, c.tolerance) << "nu " << c.nu;
    EXPECT_EQ(band_factor_for(0), 1.7046f);
    EXPECT_TRUE(std::isnan(band_factor_for(-1)));
}

TEST(CurveBands, GradientOfAStraightLine) {
    ModelLibrary models;
    ModelParameters p = {2.0, 0.0};  // model 6: A.X + B
    const double x[] = {1.0, 3.0};
    double y[2] = {};
    BandStorage bands;
    compute_model_gradient(models, 6, 2, p, x, y, bands);
    for (std::size_t i = 0; i < 2; ++i) {
        // The first index is the parameter, the second the point: the derivative by A is X, the
        // one by B is 1.
        EXPECT_NEAR(bands.model_gradient[0][i], x[i], 1e-6) << i;
        EXPECT_NEAR(bands.model_gradient[1][i], 1.0, 1e-6) << i;
    }
    // Set back by subtraction of the single-precision step.
    const double step = static_cast<double>(parameter_step_for(2.0));
    // Adding and then subtracting the step can round, so the exact 2.0 is not promised; starting
    // from 0.0 nothing is lost.
    EXPECT_EQ(p[0], (2.0 + step) - step);
    EXPECT_EQ(p[1], 0.0);
    EXPECT_EQ(y[1], p[0] * 3.0 + (0.0 + 5.000000058430487E-08));  // the last, stepped evaluation
}

TEST(CurveBands, HalfWidths) {
    BandStorage bands;
    ParameterCovariance covariance{};
    // k = 0: no confidence width, the prediction width is the factor times sigma.
    compute_band_half_widths(40, 0, covariance, 0.5f, 3, bands);
    EXPECT_EQ(bands.band_factor, 2.0f);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bands.confidence_half_width[i], 0.0);
        EXPECT_EQ(bands.prediction_half_width[i], 1.0f);
    }
    // Zero covariance and sigma: both widths are zero.
    bands.model_gradient[0][0] = 3.0;
    compute_band_half_widths(40, 1, covariance, 0.0f, 1, bands);
    EXPECT_EQ(bands.confidence_half_width[0], 0.0);
    EXPECT_EQ(bands.prediction_half_width[0], 0.0f);

    // Two parameters: g = (1, 2), covariance [[4, -1], [-1, 1]]: variance 4 - 4 + 4 = 4.
    bands.model_gradient[0][0] = 1.0;
    bands.model_gradient[1][0] = 2.0;
    covariance[0] = {4.0, -1.0};
    covariance[1] = {-1.0, 1.0};
    // Confidence is 2 x sqrt(4) = 4; prediction is sqrt(4^2 + (2 x 1.5)^2) = 5.
    compute_band_half_widths(41, 2, covariance, 1.5f, 1, bands);  // nu = 40
    EXPECT_EQ(bands.confidence_half_width[0], 4.0);
    EXPECT_EQ(bands.prediction_half_width[0], 5.0f);
    // A negative sum is taken by its magnitude.
    covariance[0] = {-4.0, 0.0};
    covariance[1] = {0.0, 0.0};
    // The gradient is still (1, 2), so the sum is -4 and the width 2 x sqrt(4) = 4.
    compute_band_half_widths(41, 2, covariance, 0.0f, 1, bands);
    EXPECT_EQ(bands.confidence_half_width[0], 4.0);
    // Fewer data points than parameters: NaN widths.
    compute_band_half_widths(1, 3, covariance, 1.0f, 1, bands);
    EXPECT_TRUE(std::isnan(bands.confidence_half_width[0]));
    EXPECT_TRUE(std::isnan(bands.prediction_half_width[0]));
}

// nu is n - k + 1: 40 points and 10 parameters give 31, the first nu with factor 2, while 39
// points give 30 and the larger factor.
TEST(CurveBands, NuFromDataAndParameterCounts) {
    BandStorage bands;
    ParameterCovariance covariance{};
    compute_band_half_widths(40, 10, covariance, 0.0f, 1, bands);
    EXPECT_EQ(bands.band_factor, 2.0f);
    compute_band_half_widths(39, 10, covariance, 0.0f, 1, bands);
    EXPECT_NEAR(static_cast<double>(bands.band_factor), 2.055212, 5e-7);
}

}  // namespace
}  // namespace curvola
