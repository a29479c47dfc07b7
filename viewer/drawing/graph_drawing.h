#pragma once
// The drawing steps of a graph. Each reads the parts of graph memory it
// draws from, and nothing else.
#include <algorithm>
#include <cstdint>

#include "viewer/drawing/axis_scaling.h"
#include "viewer/drawing/coordinates.h"

namespace curvola {

class Platform;

// Pixel v moved by d, held within the 32-bit range (a point mapped far off the
// canvas sits at the end of the range).
inline int shifted(int v, int d) {
    const long long s = static_cast<long long>(v) + d;
    return static_cast<int>(std::clamp<long long>(s, INT32_MIN, INT32_MAX));
}

// A line from (x1, y1) to (x2, y2): a move, then a line to the end point.
void draw_segment(Platform& platform, int x1, int y1, int x2, int y2);

// The three-pixel axis lines and the frame of the plot area.
void draw_axis_lines(Platform& platform, const PlotArea& area, const ScalingState& scaling);

// The tick label font by canvas width; false when every face was refused.
bool select_label_font(Platform& platform, int width);

// Whether an axis loses its ticks, grid and labels because its scale was
// reduced to the other's after a Yes to the equal-scales question.
bool axis_ticks_skipped(const ScalingState& scaling, Axis axis);

// Major and minor ticks, the dashed grid and the labels of one axis.
void draw_axis_ticks(Platform& platform, const PlotArea& area, const ScalingState& scaling,
                     const GraphOptions& options, Axis axis, int width,
                     bool axes_equal_option);

// The data points with their error bars, and the pauses between them.
void draw_data_points(Platform& platform, const DataPoints& points, const GraphOptions& options,
                      const PlotMap& map, int width);
void draw_error_bar(Platform& platform, const PlotMap& map, int width, int column, float y,
                    float sigma);

// The fitted curve, the bands and the extra curves, each after a pause; the
// count of data points tells a data graph from a function graph.
void draw_curves(Platform& platform, const FittedCurves& fitted, const FunctionCurves& extra,
                 const GraphOptions& options, std::int32_t graph_point_count, const PlotMap& map,
                 int width);

}  // namespace curvola
