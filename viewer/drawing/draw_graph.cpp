// Drawing a graph: from the arrays of graph memory to
// the picture. Computing fills graph memory; the drawing steps only read it.
#include "platform/platform.h"
#include "viewer/drawing/graph_drawing.h"
#include "viewer/drawing/drawing.h"
#include "viewer/viewer.h"

namespace curvola {

void draw_graph(Viewer& viewer) {
    Platform& platform = viewer.platform;
    GraphMemory& memory = viewer.graph_memory;
    const int width = viewer.window_config.x_pixels;
    const int height = viewer.window_config.y_pixels;

    memory.plot_area = compute_plot_area(width, height, viewer.axes_equal_option);
    compute_value_ranges(memory);
    scale_axes(memory);

    platform.set_color_index(0);
    write_tick_values(memory.scaling, x_label_digits(width, viewer.axes_equal_option));
    draw_axis_lines(platform, memory);
    read_tick_labels(memory.scaling);
    select_label_font(platform, width);
    ask_equal_scales(viewer);
    draw_axis_ticks(platform, memory, Axis::x, width, viewer.axes_equal_option);
    draw_axis_ticks(platform, memory, Axis::y, width, viewer.axes_equal_option);

    draw_data_points(platform, memory, width);
    draw_curves(platform, memory, width);
}

}  // namespace curvola
