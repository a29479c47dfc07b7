// Axis lines, frame, ticks, grid and tick labels.
#include "platform/platform.h"
#include "runtime/numbers.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/font_chain.h"
#include "viewer/drawing/graph_drawing.h"

namespace curvola {

namespace {


// Tick lengths and label offsets; only the superzoomed canvas differs.
struct TickLook {
    int major_length;
    int minor_length;
    int x_label_dx;
    int x_label_dy;
    int y_label_dx;
    int y_label_dy;
};

TickLook tick_look(int width, std::int32_t axes_equal_option) {
    const bool square = axes_equal_option == 1;
    if (canvas_kind(width) == CanvasKind::superzoomed) return {15, 13, square ? -80 : -105, 30, -260, -20};
    return {7, 5, square ? -30 : -40, 10, -90, -8};
}

// Major tick k (from 0) of count, spaced evenly from one edge to the other.
int major_position(int from, int to, int k, int count) {
    const double p = from + static_cast<double>(to - from) * k / (count - 1);
    return truncate_to_int(static_cast<float>(p));
}

float minor_step(int length, int count) {
    return static_cast<float>(static_cast<double>(length) / (10 * count - 10));
}

void draw_x_ticks(Platform& p, const PlotArea& a, const ScalingState& s, bool grid,
                  const TickLook& look) {
    const int count = std::min(s.x.tick_count, max_ticks);
    const float minor = minor_step(a.right - a.left, count);
    int c = a.left;
    for (int k = 1; k <= count; ++k) {
        for (int cc = c - 1; cc <= c + 1; ++cc)
            draw_segment(p, cc, a.bottom, cc, a.bottom + look.major_length);
        if (grid) {
            const int dashes = (a.bottom - a.top + 10) / 10;
            for (int j = 0; j < dashes; ++j) {
                const int y = a.bottom - 10 * j;
                p.set_color_rgb(0x000000);
                draw_segment(p, c, y, c, y - 2);
            }
        }
        if (k < count) {
            float pos = static_cast<float>(c);
            for (int j = 0; j < 10; ++j) {
                pos = pos + minor;
                const int q = truncate_to_int(pos);
                draw_segment(p, q, a.bottom, q, a.bottom + look.minor_length);
            }
        }
        p.move_to(c + look.x_label_dx, a.bottom + look.x_label_dy);
        p.draw_text(s.x_tick_labels[static_cast<std::size_t>(k - 1)]);
        if (k < count) c = major_position(a.left, a.right, k, count);
    }
}

void draw_y_ticks(Platform& p, const PlotArea& a, const ScalingState& s, bool grid,
                  const TickLook& look) {
    const int count = std::min(s.y.tick_count, max_ticks);
    const float minor = minor_step(a.bottom - a.top, count);
    int r = a.bottom;
    for (int k = 1; k <= count; ++k) {
        for (int rr = r + 1; rr >= r - 1; --rr)
            draw_segment(p, a.left, rr, a.left - look.major_length, rr);
        if (grid) {
            const int dashes = (a.right - a.left + 10) / 10;
            for (int j = 0; j < dashes; ++j) {
                const int x = a.left + 10 * j;
                p.set_color_rgb(0x000000);
                draw_segment(p, x, r, x + 2, r);
            }
        }
        if (k < count) {
            float pos = static_cast<float>(r);
            for (int j = 0; j < 10; ++j) {
                pos = pos - minor;
                const int q = truncate_to_int(pos);
                draw_segment(p, a.left, q, a.left - look.minor_length, q);
            }
        }
        p.move_to(a.left + look.y_label_dx, r + look.y_label_dy);
        p.draw_text(s.y_tick_labels[static_cast<std::size_t>(k - 1)]);
        if (k < count) r = major_position(a.bottom, a.top, k, count);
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
    p.set_color_index(0);
}

bool select_label_font(Platform& platform, int width) {
    if (canvas_kind(width) == CanvasKind::superzoomed)
        return select_font_chain(platform, large_font_heights);
    return select_font_chain(platform, {16, 17, 15, 15, 15});
}

bool axis_ticks_skipped(const ScalingState& s, Axis axis) {
    if (s.scale_question_answer != message_box_yes) return false;
    return axis == Axis::x ? s.x_scale_before_question > s.y_scale_before_question
                           : s.y_scale_before_question > s.x_scale_before_question;
}

void draw_axis_ticks(Platform& platform, const PlotArea& area, const ScalingState& scaling,
                     const GraphOptions& options, Axis axis, int width,
                     std::int32_t axes_equal_option) {
    if (axis_ticks_skipped(scaling, axis)) return;
    const TickLook look = tick_look(width, axes_equal_option);
    if (axis == Axis::x)
        draw_x_ticks(platform, area, scaling, options.opt_grid, look);
    else
        draw_y_ticks(platform, area, scaling, options.opt_grid, look);
}

}  // namespace curvola
