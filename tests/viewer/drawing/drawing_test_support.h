#pragma once
// Helpers shared by the drawing tests: graph memory set-ups and the recorded
// calls read back as segments.
#include <initializer_list>
#include <vector>

#include "tests/support/scripted_platform.h"
#include "viewer/drawing/axis_scaling.h"
#include "viewer/drawing/coordinates.h"
#include "viewer/drawing/graph_drawing.h"
#include "viewer/graph_memory.h"

namespace curvola::testing {

struct Segment {
    long long x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};

// Every move_to directly followed by draw_line_to, in order.
inline std::vector<Segment> segments_of(const std::vector<PlatformCall>& calls) {
    std::vector<Segment> out;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].op == "move_to" && calls[i + 1].op == "draw_line_to")
            out.push_back({calls[i].args[0], calls[i].args[1], calls[i + 1].args[0],
                           calls[i + 1].args[1]});
    return out;
}

// The calls split at every sleep_ms: group g holds the calls after the g-th pause.
inline std::vector<std::vector<PlatformCall>> after_pauses(const std::vector<PlatformCall>& calls) {
    std::vector<std::vector<PlatformCall>> groups;
    for (const auto& c : calls) {
        if (c.op == "sleep_ms")
            groups.emplace_back();
        else if (!groups.empty())
            groups.back().push_back(c);
    }
    return groups;
}

inline void set_points(PointArray& a, std::initializer_list<float> values) {
    std::size_t i = 1;
    for (float v : values) a[i++] = v;
}

// The 800 x 600 plot area.
inline PlotArea area_800() { return {160, 729, 65, 424}; }

// Both axes in case 11, sub-case 0, one pixel per unit, on the 800 x 600 area:
// x maps to column 160 + x, y to row 424 - y.
inline void unit_scales(GraphMemory& m) {
    m.plot_area = area_800();
    m.scaling.x.axis_case = m.scaling.y.axis_case = AxisCase::positive;
    m.scaling.x.sub_case = m.scaling.y.sub_case = 0;
    m.scaling.x.scale = m.scaling.y.scale = 1.0f;
}

// The steps of draw_graph, each given the parts of `m` that draw_graph gives it.
inline void compute_value_ranges(GraphMemory& m) {
    switch_off_empty_bands(m.fitted_curves, m.graph_options);
    curvola::compute_value_ranges(m.data_points, m.fitted_curves, m.function_curves,
                                  m.function_description.npa_prediction_flag, m.scaling);
}
inline void draw_axis_lines(Platform& p, const GraphMemory& m) {
    curvola::draw_axis_lines(p, m.plot_area, m.scaling);
}
inline void draw_axis_ticks(Platform& p, const GraphMemory& m, Axis axis, int width,
                            std::int32_t axes_equal_option) {
    curvola::draw_axis_ticks(p, m.plot_area, m.scaling, m.graph_options, axis, width,
                             axes_equal_option);
}
inline void draw_data_points(Platform& p, const GraphMemory& m, int width) {
    curvola::draw_data_points(p, m.data_points, m.graph_options, plot_map(m.scaling, m.plot_area),
                              width);
}
inline void draw_curves(Platform& p, const GraphMemory& m, int width) {
    curvola::draw_curves(p, m.fitted_curves, m.function_curves, m.graph_options,
                         m.data_points.graph_point_count, plot_map(m.scaling, m.plot_area), width);
}

}  // namespace curvola::testing
