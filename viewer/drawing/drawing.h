#pragma once
// Drawing the graph from graph memory: plot area and ranges, axis scaling, the
// equal-scales question, axes, ticks, grid, labels, data points, error bars,
// curves and bands.
#include <cstdint>
#include <string>

#include "viewer/graph_memory.h"

namespace curvola {

class Viewer;

void draw_graph(Viewer& viewer);

// The drawing rectangle for a canvas of width x height pixels; square when
// axes_equal_option is set.
PlotArea compute_plot_area(int width, int height, bool axes_equal_option);

// The equal-scales question and its effect on the scales.
std::string equal_scales_message(float x_scale, float y_scale);
void ask_equal_scales(Viewer& viewer);

}  // namespace curvola
