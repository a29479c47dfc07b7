#pragma once
// The parameter gradient of the model by forward differences, and the
// half-widths of the 95.4 % confidence and prediction bands.
#include <array>
#include <cstdint>
#include <span>

#include "curves/curve_grid.h"
#include "curves/fit_files.h"
#include "curves/model_library.h"

namespace curvola {

struct BandStorage {
    float parameter_step = 0.0f;
    float band_factor = 0.0f;
    std::array<double, max_curve_points> base_curve_y{};
    std::array<std::array<double, max_curve_points>, max_parameters> model_gradient{};
    std::array<double, max_curve_points> confidence_half_width{};
    std::array<float, max_curve_points> prediction_half_width{};
};

// The forward-difference step of a parameter: |value| x 5.0E-8 rounded to
// single precision, or 5.0E-8 itself for values of magnitude 5.0E-8 or less.
float parameter_step_for(double parameter);

// The band factor for nu = n - k + 1 degrees of freedom: 2 above 30.
float band_factor_for(std::int32_t nu);

// For j = 1 to k: a base and a stepped evaluation of the model over curve_x
// (N = curve_x.size()), curve_y used as the evaluation's output. Parameter j is
// set back by subtracting its step, so it may differ in the last bit.
void compute_model_gradient(ModelLibrary& models, std::int32_t model_number,
                            std::int32_t parameter_count, ModelParameters& model_parameters,
                            std::span<const double> curve_x, std::span<double> curve_y,
                            BandStorage& bands);

// Fills confidence_half_width and prediction_half_width 1 to N.
void compute_band_half_widths(std::int32_t data_point_count, std::int32_t parameter_count,
                              const ParameterCovariance& parameter_covariance,
                              float residual_sigma, std::int32_t curve_point_count,
                              BandStorage& bands);

}  // namespace curvola
