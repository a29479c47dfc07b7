// The fitted curve, the confidence and prediction bands and the extra curves.
#include <span>

#include "platform/platform.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/graph_drawing.h"

namespace curvola {

namespace {

struct Offset {
    int dx, dy;
};

// The copies that thicken a segment: the four of distance 1, then 2, then 3.
constexpr Offset thickening[12] = {
    {0, 1}, {-1, 0}, {1, 0}, {0, -1},
    {0, 2}, {-2, 0}, {2, 0}, {0, -2},
    {0, 3}, {-3, 0}, {3, 0}, {0, -3},
};

enum class Thickening { a, b, c };

// The spans are prefixes of the static table, which is ordered by distance, so a length of 4, 8 or
// 12 reaches 1, 2 or 3 pixels to each side. The set matters only on a superzoomed canvas; kinds
// other than the two tested get an empty span.
std::span<const Offset> thickening_set(Thickening set, int width, std::int32_t point_count) {
    const CanvasKind kind = canvas_kind(width);
    if (kind == CanvasKind::zoomed) return {thickening, 4};
    if (kind != CanvasKind::superzoomed) return {};
    // Set b is as thick as a in a graph without data points, but drops to 8 copies once there are
    // some.
    if (set == Thickening::a || (set == Thickening::b && point_count == 0))
        return {thickening, 12};
    return {thickening, 8};
}

constexpr int no_colour = -1;

struct CurveLook {
    int function_colour;  // palette index in a function graph with function colours
    int data_colour;      // palette index with different colours
    bool odd_segments_only;
    Thickening thickening;
};

// What the curves of one drawing share.
struct CurveCanvas {
    // Mostly references, so this must not outlive the draw_curves call that builds it.
    Platform& platform;
    const GraphOptions& options;
    std::int32_t graph_point_count;
    const PlotMap& map;
    int width;
};

void draw_curve(const CurveCanvas& g, const PointArray& x, const PointArray& y, std::int32_t count,
                const CurveLook& look) {
    Platform& p = g.platform;
    // The pause and the colour change happen even when the curve has fewer than two points and
    // draws nothing.
    p.sleep_ms(500);
    p.set_color_index(black_index);
    if (look.function_colour != no_colour && g.graph_point_count == 0 &&
        g.options.opt_function_colors)
        p.set_color_index(look.function_colour);
    // Tested last, so this colour wins when both options are on: the upper band of a function
    // graph then ends with 9, not 12.
    if (look.data_colour != no_colour && g.options.opt_different_colors)
        p.set_color_index(look.data_colour);

    const auto offsets = thickening_set(look.thickening, g.width, g.graph_point_count);
    const std::int32_t n = used_points(count);
    // n points give n - 1 segments, and stopping below n keeps k + 1 within max_points; a count of
    // 0 or 1 draws none.
    for (std::int32_t i = 1; i < n; ++i) {
        // A dashed curve draws the segments 1-2, 3-4, 5-6 and so on.
        if (look.odd_segments_only && i % 2 == 0) continue;
        const auto k = static_cast<std::size_t>(i);
        const int c1 = g.map.column(x[k]);
        const int r1 = g.map.row(y[k]);
        const int c2 = g.map.column(x[k + 1]);
        const int r2 = g.map.row(y[k + 1]);
        draw_segment(p, c1, r1, c2, r2);
        // Both ends take the same offset; shifted saturates, so an end already at the limit of the
        // 32-bit range cannot overflow.
        for (const Offset& o : offsets)
            draw_segment(p, shifted(c1, o.dx), shifted(r1, o.dy), shifted(c2, o.dx),
                         shifted(r2, o.dy));
    }
}

}  // namespace

void draw_curves(Platform& p, const FittedCurves& f, const FunctionCurves& extra,
                 const GraphOptions& options, std::int32_t graph_point_count, const PlotMap& map,
                 int width) {
    const CurveCanvas g{p, options, graph_point_count, map, width};
    const bool data_graph = graph_point_count > 0;
    draw_curve(g, f.fit_curve_x, f.fit_curve_y, f.fit_curve_count, {5, 5, false, Thickening::a});
    if (options.opt_upper_band)
        draw_curve(g, f.upper_band_x, f.upper_band_y, f.upper_band_count,
                   {12, 9, false, Thickening::b});
    if (options.opt_lower_band)
        draw_curve(g, f.lower_band_x, f.lower_band_y, f.lower_band_count,
                   {9, 9, false, Thickening::b});
    // The prediction curves reuse the band's x values and count. They need data points, so a
    // function colour could never apply to them, hence no_colour.
    if (options.opt_upper_band && data_graph)
        draw_curve(g, f.upper_band_x, f.upper_prediction_y, f.upper_band_count,
                   {no_colour, 12, true, Thickening::c});
    if (options.opt_lower_band && data_graph)
        draw_curve(g, f.lower_band_x, f.lower_prediction_y, f.lower_band_count,
                   {no_colour, 12, true, Thickening::c});
    // Entry 0 is a filler, so that k indexes the looks and the curve arrays alike from 1.
    constexpr CurveLook extra_looks[4] = {{},
                                          {4, no_colour, false, Thickening::a},
                                          {2, no_colour, false, Thickening::b},
                                          {8, no_colour, false, Thickening::b}};
    for (std::size_t k = 1; k <= 3; ++k)
        if (extra.extra_curve_count[k] > 0)
            draw_curve(g, extra.extra_curve_x[k], extra.extra_curve_y[k],
                       extra.extra_curve_count[k], extra_looks[k]);
}

}  // namespace curvola
