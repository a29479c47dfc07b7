#pragma once
// From plot values to pixels. Each axis maps a value v to the pixel
// origin_pixel + (v - origin_value) * pixels_per_unit, evaluated in double
// precision and truncated; pixels_per_unit is negative for the y axis because
// rows grow downwards.
#include <cstdint>

#include "runtime/numbers.h"
#include "viewer/drawing/scaling_state.h"
#include "viewer/graph_memory.h"

namespace curvola {

struct AxisMap {
    double origin_pixel = 0.0;  // the pixel of origin_value
    double origin_value = 0.0;
    double pixels_per_unit = 0.0;

    // Takes a double so that a sum of two single-precision values keeps its
    // double-precision value; a float argument converts exactly.
    double position(double v) const { return origin_pixel + (v - origin_value) * pixels_per_unit; }
    std::int32_t pixel(double v) const { return truncate_to_int(position(v)); }
};

// The map of one axis by its case and anchor: an axis of positive or of
// negative values is pinned to the edge of the plot area where it begins or
// ends, at 0 or at the tick next to the data; an axis through 0 is pinned at
// the line across it.
AxisMap axis_map(const AxisScale& scale, Axis axis, const PlotArea& area);

struct PlotMap {
    AxisMap x;
    AxisMap y;

    std::int32_t column(double value) const { return x.pixel(value); }
    std::int32_t row(double value) const { return y.pixel(value); }
};

// Both axes; built after the equal-scales question has set the scales.
PlotMap plot_map(const ScalingState& scaling, const PlotArea& area);

}  // namespace curvola
