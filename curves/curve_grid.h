#pragma once
// The curve request ("INIFIM.D") and the abscissae of the curve.
#include <cstdint>
#include <span>

#include "runtime/text_file.h"

namespace curvola {

inline constexpr std::int32_t min_curve_points = 2;
inline constexpr std::int32_t max_curve_points = 500;

// Pi as a single-precision value, widened: 3.1415927410125732.
inline constexpr double angle_rule_pi = static_cast<double>(3.14159265358979323846f);

struct CurveRequest {
    double first_x = 0.0;
    double last_x = 0.0;
    std::int32_t curve_point_count = 0;  // N
};

// Reads the two abscissae, then N from a fresh line. N outside 2 to 500 is
// refused (RuntimeFileError naming the file and the count).
void read_curve_request(TextReader& inifim, CurveRequest& request);

// Degrees are turned into radians only for the user's model and the
// trigonometric models 59 to 73.
bool angle_rule_applies(std::int32_t angle_in_degrees, std::int32_t model_number);

// Fills curve_x(1) to curve_x(N) (the span must hold N) and returns the grid
// step: the inner abscissae accumulate the single-precision step, the last
// one stays the requested value.
float build_curve_grid(const CurveRequest& request, bool angle_rule, std::span<double> curve_x);

// In place, only when the angle rule applies.
void curve_x_to_radians(bool angle_rule, std::span<double> curve_x);
void curve_x_to_degrees(bool angle_rule, std::span<double> curve_x);

}  // namespace curvola
