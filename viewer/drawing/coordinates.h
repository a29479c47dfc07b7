#pragma once
// From plot values to pixels, by the axis cases and scales of the axis scaling.
#include <cstdint>

#include "viewer/drawing/scaling_state.h"
#include "viewer/graph_memory.h"

namespace curvola {

// Pixel column of abscissa x; evaluated in double precision and truncated.
// Takes a double so that a sum of two single-precision values keeps its
// double-precision value; a float argument converts exactly.
std::int32_t map_x_to_column(const ScalingState& scaling, const PlotArea& area, double x);

// Pixel row of ordinate y (rows grow downwards); as map_x_to_column.
std::int32_t map_y_to_row(const ScalingState& scaling, const PlotArea& area, double y);

}  // namespace curvola
