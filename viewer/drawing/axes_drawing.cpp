// Axis lines, frame, ticks, grid and tick labels.
#include "platform/platform.h"
#include "runtime/numbers.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/font_chain.h"
#include "viewer/drawing/graph_drawing.h"

namespace curvola {

namespace {

// Each interval between two major ticks is divided into ten minor steps; the
// tenth minor tick falls on or next to the next major tick.
constexpr int minor_ticks_per_interval = 10;
// A grid line is a dash of 2 pixels every 10 pixels.
constexpr int grid_dash_spacing = 10;
constexpr int grid_dash_length = 2;

// Tick lengths and label offsets; only the superzoomed canvas differs.
struct TickLook {
    int major_length;
    int minor_length;
    int x_label_dx;
    int x_label_dy;
    int y_label_dx;
    int y_label_dy;
};

TickLook tick_look(int width, bool square) {
    if (canvas_kind(width) == CanvasKind::superzoomed)
        return {.major_length = 15,
                .minor_length = 13,
                .x_label_dx = square ? -80 : -105,
                .x_label_dy = 30,
                .y_label_dx = -260,
                .y_label_dy = -20};
    return {.major_length = 7,
            .minor_length = 5,
            .x_label_dx = square ? -30 : -40,
            .x_label_dy = 10,
            .y_label_dx = -90,
            .y_label_dy = -8};
}

// Major tick k (from 0) of count, spaced evenly from one edge to the other.
int major_position(int from, int to, int k, int count) {
    const double p = from + static_cast<double>(to - from) * k / (count - 1);
    return truncate_to_int(static_cast<float>(p));
}

// The pixels between two minor ticks over `length` pixels with `count` major ticks.
float minor_step(int length, int count) {
    return static_cast<float>(static_cast<double>(length) / (minor_ticks_per_interval * (count - 1)));
}

struct Point {
    int x, y;
};

// One axis as the tick walker goes along it. Positions along the axis run from
// the first tick's edge of the plot area to the last tick's (left to right, or
// bottom to top); across it, the ticks stand out from `base`, the edge they
// sit on, and the grid runs back into the plot area.
struct TickRun {
    Axis axis;
    int first, last;  // pixels along the axis of the first and last major tick
    int forward;      // +1 or -1: pixels grow (x) or shrink (y) from first to last
    int base;         // the edge across the axis that the ticks stand on
    int outward;      // +1 or -1: pixels grow (x) or shrink (y) away from the plot
    int grid_length;  // the extent of the plot area across the axis
    Point label_offset;

    // The canvas point at `along` on the axis and `across` it.
    Point at(int along, int across) const {
        return axis == Axis::x ? Point{along, across} : Point{across, along};
    }
};

TickRun tick_run(Axis axis, const PlotArea& a, const TickLook& look) {
    if (axis == Axis::x)
        return {.axis = axis,
                .first = a.left,
                .last = a.right,
                .forward = +1,
                .base = a.bottom,
                .outward = +1,
                .grid_length = a.bottom - a.top,
                .label_offset = {.x = look.x_label_dx, .y = look.x_label_dy}};
    return {.axis = axis,
            .first = a.bottom,
            .last = a.top,
            .forward = -1,
            .base = a.left,
            .outward = -1,
            .grid_length = a.right - a.left,
            .label_offset = {.x = look.y_label_dx, .y = look.y_label_dy}};
}

void draw_segment(Platform& p, Point from, Point to) { draw_segment(p, from.x, from.y, to.x, to.y); }

// Major ticks three pixels thick, the dashed grid line, the minor ticks up to
// the next major one, and the label, tick by tick from the first.
void walk_ticks(Platform& p, const TickRun& run, const TickLabels& labels, int tick_count,
                bool grid, const TickLook& look) {
    const int count = std::min(tick_count, max_ticks);
    const int forward = run.forward;
    const int out = run.outward;
    const float minor = minor_step(forward * (run.last - run.first), count);
    int c = run.first;
    for (int k = 1; k <= count; ++k) {
        for (int d = -1; d <= 1; ++d)
            draw_segment(p, run.at(c + forward * d, run.base),
                         run.at(c + forward * d, run.base + out * look.major_length));
        if (grid) {
            const int dashes = (run.grid_length + grid_dash_spacing) / grid_dash_spacing;
            for (int j = 0; j < dashes; ++j) {
                const int across = run.base - out * grid_dash_spacing * j;
                p.set_color_rgb(black_rgb);
                draw_segment(p, run.at(c, across), run.at(c, across - out * grid_dash_length));
            }
        }
        if (k < count) {
            float pos = static_cast<float>(c);
            for (int j = 0; j < minor_ticks_per_interval; ++j) {
                pos = forward > 0 ? pos + minor : pos - minor;
                const int q = truncate_to_int(pos);
                draw_segment(p, run.at(q, run.base), run.at(q, run.base + out * look.minor_length));
            }
        }
        const Point label = run.at(c, run.base);
        p.move_to(label.x + run.label_offset.x, label.y + run.label_offset.y);
        p.draw_text(labels[static_cast<std::size_t>(k - 1)]);
        if (k < count) c = major_position(run.first, run.last, k, count);
    }
}

}  // namespace

void draw_segment(Platform& platform, int x1, int y1, int x2, int y2) {
    platform.move_to(x1, y1);
    platform.draw_line_to(x2, y2);
}

void draw_axis_lines(Platform& p, const PlotArea& a, const ScalingState& s) {
    const int row = s.x_axis_row();
    const int column = s.y_axis_column();
    for (int d = -1; d <= 1; ++d) draw_segment(p, a.left, shifted(row, d), a.right, shifted(row, d));
    for (int d = -1; d <= 1; ++d)
        draw_segment(p, shifted(column, d), a.bottom, shifted(column, d), a.top);
    p.draw_rectangle(false, a.left, a.bottom, a.right, a.top);
    p.set_color_index(black_index);
}

bool select_label_font(Platform& platform, int width) {
    if (canvas_kind(width) == CanvasKind::superzoomed)
        return select_large_font(platform);
    return select_font_chain(platform, {16, 17, 15, 15, 15});
}

bool axis_ticks_skipped(const ScalingState& s, Axis axis) {
    if (s.scale_question_answer != ScaleQuestionAnswer::yes) return false;
    return axis == Axis::x ? s.x_scale_before_question > s.y_scale_before_question
                           : s.y_scale_before_question > s.x_scale_before_question;
}

void draw_axis_ticks(Platform& platform, const PlotArea& area, const ScalingState& scaling,
                     const GraphOptions& options, Axis axis, int width,
                     bool axes_equal_option) {
    if (axis_ticks_skipped(scaling, axis)) return;
    const TickLook look = tick_look(width, axes_equal_option);
    walk_ticks(platform, tick_run(axis, area, look), scaling.tick_labels(axis),
               scaling.axis(axis).tick_count, options.opt_grid, look);
}

}  // namespace curvola
