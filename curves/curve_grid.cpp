/*
 * Reads the requested range and point count, and builds the evenly spaced abscissae on which the
 * model is evaluated. The angle rule decides whether the grid is built in radians, and the two
 * converters then switch it between units in place. They keep no record of the current unit, so
 * calls must alternate.
 */
#include "curves/curve_grid.h"

#include <string>

#include "runtime/program_exit.h"

namespace curvola {

void read_curve_request(TextReader& inifim, CurveRequest& request) {
    inifim.require(inifim.read({request.first_x, request.last_x}));
    inifim.require(inifim.read({request.curve_point_count}));
    const std::int32_t n = request.curve_point_count;
    // Checked before the count sizes anything: the curve arrays hold 500 points, and the step
    // divides by N - 1.
    if (n < min_curve_points || n > max_curve_points)
        throw RuntimeFileError(FileErrorKind::out_of_storage, inifim.name(),
                               "curve point count " + std::to_string(n) + " is outside 2 to 500");
}

bool angle_rule_applies(std::int32_t angle_in_degrees, std::int32_t model_number) {
    return angle_in_degrees != 0 && (model_number == 0 || (model_number >= 59 && model_number <= 73));
}

float build_curve_grid(const CurveRequest& request, bool angle_rule, std::span<double> curve_x) {
    const std::size_t n = static_cast<std::size_t>(request.curve_point_count);
    // An unusable count or a span that is too short returns 0 and leaves curve_x untouched.
    if (request.curve_point_count < min_curve_points || n > curve_x.size()) return 0.0f;
    double& first = curve_x[0];
    double& last = curve_x[n - 1];
    first = request.first_x;
    last = request.last_x;
    if (angle_rule) {
        first = first * angle_rule_pi / 180.0;
        last = last * angle_rule_pi / 180.0;
    }
    // A range of 0 to 10 with N = 5 gives a step of 2.5 and the points 0, 2.5, 5, 7.5 and 10. A
    // last value below the first gives a negative step and a descending grid.
    const float grid_step = static_cast<float>((last - first) / static_cast<double>(n - 1));
    // Stops before the last point so that accumulated rounding cannot replace the requested end;
    // with N = 2 it does not run.
    for (std::size_t i = 1; i + 1 < n; ++i) curve_x[i] = curve_x[i - 1] + static_cast<double>(grid_step);
    return grid_step;
}

void curve_x_to_radians(bool angle_rule, std::span<double> curve_x) {
    if (!angle_rule) return;
    for (double& x : curve_x) x = x * angle_rule_pi / 180.0;
}

// Uses the same constant as the way to radians, so its single-precision error cancels and a round
// trip differs only by rounding.
void curve_x_to_degrees(bool angle_rule, std::span<double> curve_x) {
    if (!angle_rule) return;
    for (double& x : curve_x) x = x * 180.0 / angle_rule_pi;
}

}  // namespace curvola
