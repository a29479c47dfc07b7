#pragma once
// The fit's input ("DADOS.DAD") and result ("SOAIS.DAD") as the curve builder
// reads them.
#include <array>
#include <cstdint>

#include "curves/model_library.h"
#include "runtime/text_file.h"

namespace curvola {

inline constexpr std::int32_t max_data_points = 500;
inline constexpr std::int32_t max_parameters = 10;

// 1.0E32 as a single-precision value, widened: 1.0000000331813535E+32.
inline constexpr double no_fit_result_marker = static_cast<double>(1.0E32f);

using ParameterCovariance = std::array<std::array<double, max_parameters>, max_parameters>;

struct FitData {
    std::int32_t data_point_count = 0;  // n
    std::int32_t variable_count = 0;    // m
    std::int32_t parameter_count = 0;   // k
    ModelParameters model_parameters{};
    std::int32_t angle_in_degrees = 0;
    std::int32_t model_number = 0;
    std::array<double, max_parameters> fitted_parameters{};
    ParameterCovariance parameter_covariance{};
    float residual_sigma = 0.0f;
};

// Reads DADOS.DAD from its first line into `fit`, which starts from zero. A
// count beyond the storage (n outside 0 to 500, m not 1, k outside 0 to 10) is
// refused before anything further is read. Throws RuntimeFileError.
void read_fit_input(TextReader& dados, FitData& fit);

// Reads SOAIS.DAD; when it holds a result, the fitted values replace the
// starting values in `fit.model_parameters`. Throws RuntimeFileError.
void read_fit_result(TextReader& soais, FitData& fit);

}  // namespace curvola
