/*
 * Measures how strongly a model curve responds to each fitted parameter and turns that into
 * half-widths for the confidence and prediction bands. The gradient step comes first, filling
 * model_gradient in the shared BandStorage; the half-width step then combines those columns with
 * the parameter covariance. Nothing checks that order, so widths computed without a fresh gradient
 * would use whatever the storage held before.
 */
#include "curves/curve_bands.h"

#include <algorithm>
#include <cmath>

#include "runtime/checked_math.h"

namespace curvola {

namespace {
constexpr double step_limit = 5.0E-8;
}  // namespace

// The floor keeps the step nonzero for a parameter of 0, which matters because the gradient
// divides by it. A parameter of 2.0 or -2.0 gives about 1.0E-7.
float parameter_step_for(double parameter) {
    const double a = std::fabs(parameter);
    return a > step_limit ? static_cast<float>(a * step_limit) : static_cast<float>(step_limit);
}

// For nu = 10 the power is about 0.4233, t about 1.282 and the factor about 2.313. At nu = 30 the
// formula still gives about 2.055, so the factor drops slightly on passing to the constant 2.
float band_factor_for(std::int32_t nu) {
    if (nu > 30) return 2.0f;
    // The power reports nothing: nu = 0 gives an infinite power and the factor
    // 1.7046, a negative nu a NaN.
    const double t = static_cast<double>(2.4918f) -
                     static_cast<double>(2.8583f) *
                         std::pow(static_cast<double>(nu), static_cast<double>(-0.3733f));
    return static_cast<float>(static_cast<double>(1.7046f) + 1.0 / (t * t));
}

// Leaves curve_y holding the stepped curve of the last parameter, not the fitted curve, so a
// caller that needs the fit must evaluate again. The span must not exceed max_curve_points, the
// size of the arrays indexed here.
void compute_model_gradient(ModelLibrary& models, std::int32_t model_number,
                            std::int32_t parameter_count, ModelParameters& model_parameters,
                            std::span<const double> curve_x, std::span<double> curve_y,
                            BandStorage& bands) {
    const std::size_t n = curve_x.size();
    const auto count = static_cast<std::int32_t>(n);
    for (std::int32_t j = 0; j < std::min(parameter_count, max_parameters); ++j) {
        double& parameter = model_parameters[static_cast<std::size_t>(j)];
        bands.parameter_step = parameter_step_for(parameter);
        const double step = static_cast<double>(bands.parameter_step);
        models.evaluate_model_curve(count, model_number, model_parameters, curve_y, curve_x);
        // Both evaluations write to curve_y, so the base values must be copied out before the
        // stepped one replaces them.
        for (std::size_t i = 0; i < n; ++i) bands.base_curve_y[i] = curve_y[i];
        parameter = parameter + step;
        models.evaluate_model_curve(count, model_number, model_parameters, curve_y, curve_x);
        parameter = parameter - step;
        auto& gradient = bands.model_gradient[static_cast<std::size_t>(j)];
        for (std::size_t i = 0; i < n; ++i) gradient[i] = (curve_y[i] - bands.base_curve_y[i]) / step;
    }
}

void compute_band_half_widths(std::int32_t data_point_count, std::int32_t parameter_count,
                              const ParameterCovariance& parameter_covariance,
                              float residual_sigma, std::int32_t curve_point_count,
                              BandStorage& bands) {
    // Uses the counts as passed, before the clamping below; 12 points and 3 parameters give nu =
    // 10.
    const std::int32_t nu = data_point_count - parameter_count + 1;
    bands.band_factor = band_factor_for(nu);
    const double factor = static_cast<double>(bands.band_factor);
    const double sigma_term = factor * static_cast<double>(residual_sigma);
    const auto k = static_cast<std::size_t>(std::clamp(parameter_count, 0, max_parameters));
    const auto n = static_cast<std::size_t>(std::clamp(curve_point_count, 0, max_curve_points));
    for (std::size_t i = 0; i < n; ++i) {
        double curve_variance = 0.0;
        for (std::size_t j1 = 0; j1 < k; ++j1) {
            for (std::size_t j2 = 0; j2 < k; ++j2) {
                // The sum runs over the full square, so each off-diagonal pair enters twice, once
                // from either side of the matrix.
                curve_variance = curve_variance + bands.model_gradient[j1][i] *
                                                      bands.model_gradient[j2][i] *
                                                      parameter_covariance[j1][j2];
            }
        }
        // Rounding can push a tiny variance below zero; the absolute value keeps the root's
        // argument non-negative.
        const double c = factor * checked_sqrt(std::fabs(curve_variance));
        bands.confidence_half_width[i] = c;
        // Curve and residual parts add in quadrature: c = 3 and sigma_term = 4 give 5. With no
        // parameters c is 0 and the residual part alone remains.
        bands.prediction_half_width[i] =
            static_cast<float>(checked_sqrt(c * c + sigma_term * sigma_term));
    }
}

}  // namespace curvola
