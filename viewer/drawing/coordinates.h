#pragma once
// From plot values to pixels. Each axis maps a value v to the pixel
// p1 + (v - s1) * cnv, evaluated in double precision and truncated: p1 is the
// pixel of the value s1, cnv the pixels per unit, negative for the y axis
// because rows grow downwards.
#include <cstdint>

#include "runtime/numbers.h"
#include "viewer/drawing/scaling_state.h"
#include "viewer/graph_memory.h"

namespace curvola {

struct AxisMap {
    double p1 = 0.0;
    double s1 = 0.0;
    double cnv = 0.0;

    // Takes a double so that a sum of two single-precision values keeps its
    // double-precision value; a float argument converts exactly.
    double position(double v) const { return p1 + (v - s1) * cnv; }
    std::int32_t pixel(double v) const { return truncate_to_int(position(v)); }
};

// The map of one axis by its case: an axis that begins (11) or ends (22) at 0
// is pinned to that edge of the plot area at 0, one that begins or ends at a
// multiple of the step next to the data at that tick; an axis through 0 (21)
// at the line across it.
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
