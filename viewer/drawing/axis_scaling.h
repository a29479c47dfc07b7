#pragma once
// Plot area, value ranges, axis scaling and tick labels. These steps compute
// plain values into parts of graph memory; nothing here draws.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/graph_memory.h"

namespace curvola {

// How many entries, from 1, of a point array a count lets one use.
inline std::int32_t used_points(std::int32_t count) { return std::clamp(count, 0, max_points); }

// A range whose width lies below this is flat: the value ranges widen a flat x
// range, and the axis scaling a flat y range.
inline constexpr float flat_range_width = 1.0e-25f;

// The width |hi - lo| of a range against flat_range_width. The width is the
// exact difference of the two single-precision values, never rounded;
// unordered when a bound is NaN.
std::partial_ordering compare_with_flat_width(float lo, float hi);

// A band that holds no point is not drawn.
void switch_off_empty_bands(const FittedCurves& fitted, GraphOptions& options);

// The x and y value ranges of everything that will be drawn, into `scaling`;
// the bands enter by their prediction curves when npa_prediction_flag is set.
void compute_value_ranges(const DataPoints& points, const FittedCurves& fitted,
                          const FunctionCurves& extra, std::int32_t npa_prediction_flag,
                          ScalingState& scaling);

// r rounded to one significant digit by writing it to `file_name` and reading
// it back; the file is deleted afterwards.
float round_tick_step(float r, const std::string& file_name);

// Scales one axis for the range lo to hi (lo < hi for x) over the plot area;
// the step goes through "deltax" or "deltay".
AxisScale scale_axis(Axis axis, float lo, float hi, const PlotArea& area);

// Both axes over the plot area, x first, from the value ranges in `scaling`.
void scale_axes(ScalingState& scaling, const PlotArea& area);

// Digits of the x tick labels: 2 with axes 1 : 1, 4 on a canvas 640 wide, else 5.
int x_label_digits(int width, bool axes_equal_option);

// A text on its way through a scratch file of the directory, and whether the
// file holds it; in a directory that cannot be written it stays in memory.
struct ScratchText {
    std::string name;
    std::string text;
    bool written = false;
};

// The two halves of making the tick labels: the values are written to
// "maxmin", and later read back as texts, after which the file is deleted.
ScratchText write_tick_values(const ScalingState& scaling, int x_digits);
void read_tick_labels(ScalingState& scaling, const ScratchText& tick_values);

}  // namespace curvola
