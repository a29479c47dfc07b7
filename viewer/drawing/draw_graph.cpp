// Drawing a graph: from the arrays of graph memory to the picture. Computing
// fills parts of graph memory; the drawing steps only read the parts they draw.
#include "platform/platform.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/graph_drawing.h"
#include "viewer/drawing/drawing.h"
#include "viewer/viewer.h"

namespace curvola {

void draw_graph(Viewer& viewer) {
    Platform& platform = viewer.platform;
    GraphMemory& m = viewer.graph_memory;
    const int width = viewer.window_config.x_pixels;
    const int height = viewer.window_config.y_pixels;
    // Both are references into graph memory, so the drawing steps see what the computing steps
    // below store there.
    const PlotArea& area = m.plot_area;
    const ScalingState& scaling = m.scaling;

    m.plot_area = compute_plot_area(width, height, viewer.axes_equal_option);
    // Comes before the curves are drawn, since draw_curves goes by these options and does not test
    // the band counts itself.
    switch_off_empty_bands(m.fitted_curves, m.graph_options);
    compute_value_ranges(m.data_points, m.fitted_curves, m.function_curves,
                         m.function_description.npa_prediction_flag, m.scaling);
    scale_axes(m.scaling, area);

    platform.set_color_index(black_index);
    const ScratchText tick_values =
        write_tick_values(m.scaling, x_label_digits(width, viewer.axes_equal_option));
    draw_axis_lines(platform, area, scaling);
    read_tick_labels(m.scaling, tick_values);
    select_label_font(platform, width);
    // Stands after scale_axes, whose scales it compares, and before the ticks and the map, because
    // a Yes may lower one of those scales.
    ask_equal_scales(viewer);
    for (Axis axis : {Axis::x, Axis::y})
        draw_axis_ticks(platform, area, scaling, m.graph_options, axis, width,
                        viewer.axes_equal_option);

    // The map holds copies of the scales, taken here, so a later change to scaling would not reach
    // the points and curves.
    const PlotMap map = plot_map(scaling, area);
    draw_data_points(platform, m.data_points, m.graph_options, map, width);
    draw_curves(platform, m.fitted_curves, m.function_curves, m.graph_options,
                m.data_points.graph_point_count, map, width);
}

}  // namespace curvola
