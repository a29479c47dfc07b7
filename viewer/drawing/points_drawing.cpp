// Data points and their error bars.
#include "platform/platform.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/graph_drawing.h"

namespace curvola {

namespace {

// The zoomed canvas is matched by its exact width, the superzoomed one by its kind; both get the
// heavier error bars.
bool wide_canvas(int width) {
    return width == zoomed_canvas.width || canvas_kind(width) == CanvasKind::superzoomed;
}

// The pause after each point: the more points, the shorter.
int point_delay_ms(std::int32_t point_count) {
    // Limits are inclusive and tested in rising order: 50 points pause 50 ms each, about 2.5 s in
    // all, while 51 points pause 25 ms each.
    if (point_count <= 25) return 100;
    if (point_count <= 50) return 50;
    if (point_count <= 100) return 25;
    if (point_count <= 250) return 10;
    return 5;
}

void draw_marker(Platform& p, int c, int r, int d) {
    p.draw_ellipse(true, shifted(c, -d), shifted(r, -d), shifted(c, d), shifted(r, d));
}

}  // namespace

// With a sigma of 0, which load_curve_files stores when error bars are off or their file gives no
// values, both ends fall on one row and the bar shrinks to its caps.
void draw_error_bar(Platform& p, const PlotMap& map, int width, int c, float y, float sigma) {
    const bool wide = wide_canvas(width);
    const int t = map.row(static_cast<double>(y) + sigma);
    draw_segment(p, shifted(c, -1), t, shifted(c, 1), t);
    if (wide) draw_segment(p, shifted(c, -3), t, shifted(c, 3), t);
    const int b = map.row(static_cast<double>(y) - sigma);
    draw_segment(p, c, t, c, b);
    draw_segment(p, shifted(c, -1), b, shifted(c, 1), b);
    if (wide) {
        draw_segment(p, shifted(c, -3), b, shifted(c, 3), b);
        // Lines one pixel either side of the centre line thicken the stem to three columns, in
        // keeping with the wider caps.
        draw_segment(p, shifted(c, -1), t, shifted(c, -1), b);
        draw_segment(p, shifted(c, 1), t, shifted(c, 1), b);
    }
}

void draw_data_points(Platform& p, const DataPoints& d, const GraphOptions& options,
                      const PlotMap& map, int width) {
    p.sleep_ms(500);
    p.set_color_rgb(black_rgb);  // markers and error bars are always black
    const std::int32_t count = used_points(d.graph_point_count);
    // Point arrays start at entry 1, so the loop runs up to and including count.
    for (std::int32_t k = 1; k <= count; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const int c = map.column(d.data_x[i]);
        const int r = map.row(d.data_y[i]);
        if (canvas_kind(width) == CanvasKind::superzoomed) {
            draw_marker(p, c, r, 7);
        } else {
            draw_marker(p, c, r, 2);
            if (width == zoomed_canvas.width) draw_marker(p, c, r, 4);
        }
        if (options.opt_error_bars) draw_error_bar(p, map, width, c, d.data_y[i], d.data_sigma[i]);
        // The superzoomed canvas skips the pause, so after the initial half second its points
        // appear without delay.
        if (canvas_kind(width) != CanvasKind::superzoomed)
            p.sleep_ms(point_delay_ms(d.graph_point_count));
    }
}

}  // namespace curvola
