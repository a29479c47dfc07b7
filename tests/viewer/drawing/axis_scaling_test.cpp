#include <algorithm>
#include <cmath>
#include <compare>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "tests/support/temp_dir.h"
#include "tests/support/viewer_scene.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/axis_scaling.h"
#include "viewer/drawing/coordinates.h"
#include "viewer/drawing/drawing.h"

namespace curvola {
namespace {

TEST(RoundTickStep, OneSignificantDigitThroughItsFile) {
    struct Case {
        float r;
        const char* line;
        float step;
    } cases[] = {
        {0.37f, "0.4E+00", 0.4f}, {7.5f, "0.8E+01", 8},    {950, "0.1E+04", 1000},
        {0.25f, "0.2E+00", 0.2f}, {2.5f, "0.2E+01", 2},    {4.5f, "0.4E+01", 4},
        {1.5f, "0.2E+01", 2},     {0.15f, "0.2E+00", 0.2f},  // 0.15f lies just above 0.15
        {0.35f, "0.3E+00", 0.3f},                           // 0.35f lies just below 0.35
        {9.6f, "0.1E+02", 10},    {0.0123f, "0.1E-01", 0.01f},
    };
    TempDir dir;
    dir.write("deltax", "left over from elsewhere\r\n");  // overwritten, then deleted
    for (const auto& c : cases) {
        SCOPED_TRACE(c.r);
        EXPECT_EQ(format_exponent(c.r, 1), c.line);
        EXPECT_EQ(round_tick_step(c.r, "deltax"), c.step);
        EXPECT_FALSE(dir.exists("deltax"));
    }
}

struct ScaleCase {
    const char* name;
    Axis axis;
    float lo, hi;
    int axis_case;
    AxisAnchor anchor;  // not checked in case 21
    float step;
    std::vector<float> ticks;
    float scale;
    int axis_line;
};

TEST(ScaleAxis, WorkedExamplesOn800x600) {
    using enum AxisAnchor;
    const ScaleCase cases[] = {
        {"x 0 to 1", Axis::x, 0, 1, 11, zero, 0.2f, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, 569, 160},
        {"x 3.2 to 7.9", Axis::x, 3.2f, 7.9f, 11, zero, 2, {0, 2, 4, 6, 8}, 71.125f, 160},
        {"x 100 to 103", Axis::x, 100, 103, 11, data_tick, 0.8f,
         {99.2f, 100, 100.8f, 101.6f, 102.4f, 103.2f}, 142.24945f, 160},
        {"x -5 to 3", Axis::x, -5, 3, 21, zero, 2, {-6, -4, -2, 0, 2, 4}, 56.9f, 501},
        {"x -10 to -8", Axis::x, -10, -8, 22, data_tick, 0.5f, {-10, -9.5f, -9, -8.5f, -8}, 284.5f, 729},
        {"x -10 to -2", Axis::x, -10, -2, 22, zero, 2, {-10, -8, -6, -4, -2, 0}, 56.9f, 729},
        {"y 0 to 1", Axis::y, 0, 1, 11, zero, 0.2f, {0, 0.2f, 0.4f, 0.6f, 0.8f, 1}, 359, 424},
        {"y all 5", Axis::y, 5, 5, 11, zero, 1, {0, 1, 2, 3, 4, 5, 6}, 59.833332f, 424},
        {"y all -5", Axis::y, -5, -5, 22, zero, 1, {-6, -5, -4, -3, -2, -1, 0}, 59.833332f, 65},
        {"y all 0", Axis::y, 0, 0, 11, zero, 1, {0, 1, 2, 3, 4}, 89.75f, 424},
        {"y -3 to 2", Axis::y, -3, 2, 21, zero, 1, {-3, -2, -1, 0, 1, 2}, 71.8f, 208},
        {"y 1000 to 1001", Axis::y, 1000, 1001, 11, data_tick, 0.2f,
         {999.8f, 1000, 1000.2f, 1000.4f, 1000.6f, 1000.8f, 1001}, 299.14841f, 424},
        // On the anchor boundaries: 0.5 x 10 is exactly 5, and 2 x -5 exactly -10,
        // which anchor the axis at the tick next to the data. (10 - 5) / 4 = 1.25 rounds to 1; trunc(5 / 1) x 1 = 5
        // is the first tick; 569 / 5 and 359 / 5 are the scales.
        {"x 5 to 10", Axis::x, 5, 10, 11, data_tick, 1, {5, 6, 7, 8, 9, 10}, 113.8f, 160},
        {"y 5 to 10", Axis::y, 5, 10, 11, data_tick, 1, {5, 6, 7, 8, 9, 10}, 71.8f, 424},
        {"x -10 to -5", Axis::x, -10, -5, 22, data_tick, 1, {-10, -9, -8, -7, -6, -5}, 113.8f, 729},
        // Abscissae 1e-33 and 1e-25 lie less than 1.0e-25 apart (the difference
        // rounded to single precision would be 1.0e-25 itself): the value ranges
        // widen them to 5e-34 to 1.5e-33, and the step is 0.4E-33.
        {"x 5e-34 to 1.5e-33", Axis::x, 5e-34f, 1.5e-33f, 11, zero, 4e-34f,
         {0, 4e-34f, 8e-34f, 1.2e-33f, 1.6e-33f}, 3.55625e35f, 160},
        // 1.3e-25 - 3e-26 lies just under 1.0e-25 exactly: flat, so hi is widened
        // by 1.1 first and the step is taken from 1.43e-25.
        {"y 3e-26 to 1.3e-25", Axis::y, 3e-26f, 1.3e-25f, 11, zero, 4e-26f,
         {0, 4e-26f, 8e-26f, 1.2e-25f, 1.6e-25f}, 2.24375e27f, 424},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisScale a = scale_axis(c.axis, c.lo, c.hi, normal_plot_area);
        EXPECT_EQ(static_cast<int>(a.axis_case), c.axis_case);
        if (c.axis_case != 21) {
            EXPECT_EQ(a.anchor, c.anchor) << "anchor " << static_cast<int>(a.anchor);
        }
        EXPECT_FLOAT_EQ(a.tick_step, c.step);
        ASSERT_EQ(a.tick_count, static_cast<int>(c.ticks.size()));
        for (std::size_t k = 0; k < c.ticks.size(); ++k)
            EXPECT_FLOAT_EQ(a.tick_values[k], c.ticks[k]) << k;
        EXPECT_EQ(a.axis_start, a.tick_values[0]);
        EXPECT_EQ(a.axis_end, a.tick_values[c.ticks.size() - 1]);
        EXPECT_FLOAT_EQ(a.scale, c.scale);
        EXPECT_EQ(a.axis_line, c.axis_line);
        EXPECT_FALSE(dir.exists(c.axis == Axis::x ? "deltax" : "deltay"));
    }
}

TEST(FlatWidth, ComparesTheExactDifference) {
    const float limit = flat_range_width;
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float lo, hi;
        std::partial_ordering order;
    } cases[] = {
        {"0 to the limit", 0, limit, std::partial_ordering::equivalent},
        {"the limit to 0, the other way round", limit, 0, std::partial_ordering::equivalent},
        {"1e-33 to 1e-25 (1.0e-25 in single precision)", 1e-33f, 1e-25f,
         std::partial_ordering::less},
        {"3e-26 to 1.3e-25 (1.0e-25 in single precision)", 3e-26f, 1.3e-25f,
         std::partial_ordering::less},
        // Rounded to double precision these widths are the limit itself.
        {"the smallest value to the limit", tiny, limit, std::partial_ordering::less},
        {"minus the smallest value to the limit", -tiny, limit, std::partial_ordering::greater},
        {"5 to 5", 5, 5, std::partial_ordering::less},
        {"-3e38 to 3e38", -3e38f, 3e38f, std::partial_ordering::greater},
        {"a NaN bound", 0, nan, std::partial_ordering::unordered},
        {"a NaN bound first", nan, 0, std::partial_ordering::unordered},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(compare_with_flat_width(c.lo, c.hi) == c.order);
    }
}

TEST(ScaleAxis, StepsThatCannotMoveATickStillGiveASoundAxis) {
    const float five = 5.0f;
    struct Case {
        const char* name;
        float lo, hi;
    } cases[] = {
        {"5 and the next value above", five, std::nextafter(five, 10.0f)},
        {"0 and the smallest value", 0.0f, std::numeric_limits<float>::denorm_min()},
        {"-5 and the next value below", std::nextafter(-five, -10.0f), -five},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AxisScale a = scale_axis(Axis::y, c.lo, c.hi, normal_plot_area);
        ASSERT_GE(a.tick_count, 2);
        ASSERT_LE(a.tick_count, max_ticks);
        for (int k = 1; k < a.tick_count; ++k)
            EXPECT_LT(a.tick_values[k - 1], a.tick_values[k]) << k;
        EXPECT_LE(a.axis_start, c.lo);
        EXPECT_GE(a.axis_end, c.hi);
        EXPECT_TRUE(std::isfinite(a.scale) && a.scale > 0) << a.scale;
    }
}

TEST(ScaleAxis, RangesNearTheLargestFloatGiveTwoFiniteTicksAndAPositiveScale) {
    // Every step would put a tick beyond the largest single-precision value:
    // the axis runs from lo to hi, its ends finite, with a positive scale.
    const float big = 3.3e38f;
    const float largest = std::numeric_limits<float>::max();
    struct Case {
        const char* name;
        Axis axis;
        float lo, hi;
        int axis_case;
        float first, last;  // the two ticks
        int axis_line;
    } cases[] = {
        {"y 0 to 3.3e38", Axis::y, 0, big, 11, 0, big, 424},
        // y = 0 lies one unit in 3.3e38 above the bottom: on its row.
        {"y -1 to 3.3e38", Axis::y, -1, big, 21, -1, big, 424},
        {"x -3.3e38 to -1", Axis::x, -big, -1, 22, -big, -1, 729},
        // x = 0 halfway across 160 to 729.
        {"x -3.3e38 to 3.3e38", Axis::x, -big, big, 21, -big, big, 444},
        // The widening of a flat range goes past the largest value and stops there.
        {"y all 3.3e38", Axis::y, big, big, 11, big, largest, 424},
        // Widened to the largest value, the flat range reaches to 0.
        {"y all -largest", Axis::y, -largest, -largest, 22, -largest, 0, 65},
        // Abscissae all 3e38: the flat range widens to 1.5e38 .. infinity.
        {"x 1.5e38 to infinity", Axis::x, 1.5e38f, std::numeric_limits<float>::infinity(), 11, 1.5e38f,
         largest, 160},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PlotArea area = normal_plot_area;
        const AxisScale a = scale_axis(c.axis, c.lo, c.hi, area);
        EXPECT_EQ(static_cast<int>(a.axis_case), c.axis_case);
        EXPECT_EQ(a.tick_count, 2);
        if (a.tick_count != 2) continue;
        EXPECT_EQ(a.tick_values[0], c.first);
        EXPECT_EQ(a.tick_values[1], c.last);
        EXPECT_EQ(a.axis_start, c.first);
        EXPECT_EQ(a.axis_end, c.last);
        const int span = c.axis == Axis::y ? area.bottom - area.top : area.right - area.left;
        EXPECT_EQ(a.scale, static_cast<float>(span / (static_cast<double>(c.last) - c.first)));
        EXPECT_TRUE(std::isfinite(a.scale) && a.scale > 0) << a.scale;
        EXPECT_EQ(a.axis_line, c.axis_line);
    }
}

// The labels stand at major ticks spaced evenly from edge to edge of the plot
// area; the value of label k must map onto tick k, on every canvas, for ranges
// of any size and sign (where single-precision ticks are evenly spaced: the
// range is not lost in the digits of its values).
TEST(ScaleAxis, EachTickValueMapsToItsMajorTick) {
    std::mt19937 random(2024);
    std::uniform_real_distribution<double> exponent(-30, 30), unit(-1, 1);
    const PlotArea areas[] = {compute_plot_area(small_canvas.width, small_canvas.height, false),
                              normal_plot_area,
                              compute_plot_area(superzoom_canvas.width, superzoom_canvas.height, true)};
    TempDir dir;
    int checked = 0;
    for (int i = 0; i < 1000; ++i) {
        const float lo = static_cast<float>(unit(random) * std::pow(10.0, exponent(random)));
        const float size = static_cast<float>(std::fabs(unit(random)) * std::pow(10.0, exponent(random)));
        // A third of the ranges start at 0 or cross it.
        const float hi = i % 3 == 0 ? size : lo + size;
        if (!(hi > lo) || static_cast<double>(hi) - lo < 1e-4 * std::max(std::fabs(lo), std::fabs(hi))) continue;
        for (const PlotArea& area : areas) {
            for (Axis axis : {Axis::x, Axis::y}) {
                const AxisScale a = scale_axis(axis, lo, hi, area);
                const AxisMap map = axis_map(a, axis, area);
                const int first = axis == Axis::x ? area.left : area.bottom;
                const int last = axis == Axis::x ? area.right : area.top;
                // An axis through 0 is pinned at the pixel of its line across, which
                // is truncated: its values may lie up to a pixel beside their ticks.
                const double tolerance = a.axis_case == AxisCase::both ? 1.001 : 0.001;
                for (int k = 0; k < a.tick_count; ++k) {
                    const double tick = first + static_cast<double>(last - first) * k / (a.tick_count - 1);
                    const double value_at = map.position(a.tick_values[static_cast<std::size_t>(k)]);
                    ASSERT_NEAR(value_at, tick, tolerance)
                        << (axis == Axis::x ? "x " : "y ") << lo << " to " << hi << ", tick " << k
                        << " of " << a.tick_count << ", axis case " << static_cast<int>(a.axis_case)
                        << " anchor " << static_cast<int>(a.anchor) << ", area " << area.left << " " << area.right;
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 10000);  // the ranges were not all skipped
}

TEST(ScaleAxes, XBeforeYIntoGraphMemory) {
    TempDir dir;
    GraphMemory m;
    m.plot_area = normal_plot_area;
    m.scaling.x_value_min = -5;
    m.scaling.x_value_max = 3;
    m.scaling.y_value_min = -3;
    m.scaling.y_value_max = 2;
    scale_axes(m.scaling, m.plot_area);
    const ScalingState& s = m.scaling;
    EXPECT_EQ(s.x.axis_case, AxisCase::both);
    EXPECT_EQ(s.x.tick_count, 6);
    EXPECT_EQ(s.x.axis_start, -6.0f);
    EXPECT_EQ(s.x.axis_end, 4.0f);
    EXPECT_EQ(s.x.axis_line, 501);
    EXPECT_EQ(s.y.axis_case, AxisCase::both);
    EXPECT_EQ(s.y.tick_count, 6);
    EXPECT_FLOAT_EQ(s.y.scale, 71.8f);
    EXPECT_EQ(s.y.axis_line, 208);
}

// Tick values set directly, as scale_axes leaves them.
ScalingState ticks(std::vector<float> x, std::vector<float> y) {
    ScalingState s;
    s.x.tick_count = static_cast<int>(x.size());
    s.y.tick_count = static_cast<int>(y.size());
    for (std::size_t k = 0; k < x.size(); ++k) s.x.tick_values[k] = x[k];
    for (std::size_t k = 0; k < y.size(); ++k) s.y.tick_values[k] = y[k];
    return s;
}

TEST(TickLabels, ThroughTheScratchFile) {
    struct Case {
        const char* name;
        ScalingState scaling;
        int width, axes_equal;
        std::string file;
        std::vector<std::string> x_labels, y_labels;
    } cases[] = {
        {"x -5 to 3, five digits",
         ticks({-6, -4, -2, 0, 2, 4}, {0, 1}),
         normal_canvas.width, 0,
         "-.60000E+01 -.40000E+01 -.20000E+01 0.00000E+00 0.20000E+01 0.40000E+01\r\n"
         "0.00000E+00 0.10000E+01\r\n",
         {"-.60000E+01 ", "-.40000E+01 ", "-.20000E+01 ", "0.00000E+00 ", "0.20000E+01 ",
          "0.40000E+01 "},
         {"0.00000E+00 ", "0.10000E+01 "}},
        {"x 100 to 103 with axes 1 : 1, two digits",
         ticks({99.2f, 100, 100.8f, 101.6f, 102.4f, 103.2f}, {0, 1}),
         superzoom_canvas.width, 1,
         "0.99E+02 0.10E+03 0.10E+03 0.10E+03 0.10E+03 0.10E+03\r\n"
         "0.00000E+00 0.10000E+01\r\n",
         {"0.99E+02    ", "0.10E+03    ", "0.10E+03    ", "0.10E+03    ", "0.10E+03    ",
          "0.10E+03    "},
         {"0.00000E+00 ", "0.10000E+01 "}},
        // The flat abscissae 1e-33 and 1e-25, widened to 5e-34 to 1.5e-33.
        {"x 0 to 1.6e-33 in steps of 0.4E-33",
         ticks({0, 4e-34f, 8e-34f, 1.2e-33f, 1.6e-33f}, {0, 1}),
         normal_canvas.width, 0,
         "0.00000E+00 0.40000E-33 0.80000E-33 0.12000E-32 0.16000E-32\r\n"
         "0.00000E+00 0.10000E+01\r\n",
         {"0.00000E+00 ", "0.40000E-33 ", "0.80000E-33 ", "0.12000E-32 ", "0.16000E-32 "},
         {"0.00000E+00 ", "0.10000E+01 "}},
        {"canvas 640: four x digits, five y digits",
         ticks({0, 0.2f}, {-6, 2}),
         small_canvas.width, 0,
         "0.0000E+00 0.2000E+00\r\n-.60000E+01 0.20000E+01\r\n",
         {"0.0000E+00  ", "0.2000E+00  "},
         {"-.60000E+01 ", "0.20000E+01 "}},
        {"canvas 640 with axes 1 : 1: two x digits",
         ticks({0, 0.2f}, {-6, 2}),
         small_canvas.width, 1,
         "0.00E+00 0.20E+00\r\n-.60000E+01 0.20000E+01\r\n",
         {"0.00E+00    ", "0.20E+00    "},
         {"-.60000E+01 ", "0.20000E+01 "}},
        {"ten x ticks take two lines",
         ticks({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 1}),
         normal_canvas.width, 0,
         "0.10000E+01 0.20000E+01 0.30000E+01 0.40000E+01 0.50000E+01 0.60000E+01 "
         "0.70000E+01 0.80000E+01 0.90000E+01\r\n"
         "0.10000E+02\r\n"
         "0.00000E+00 0.10000E+01\r\n",
         {"0.10000E+01 ", "0.20000E+01 ", "0.30000E+01 ", "0.40000E+01 ", "0.50000E+01 ",
          "0.60000E+01 ", "0.70000E+01 ", "0.80000E+01 ", "0.90000E+01 ", "0.10000E+02 "},
         {"0.00000E+00 ", "0.10000E+01 "}},
    };
    TempDir dir;
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchText tick_values =
            write_tick_values(c.scaling, x_label_digits(c.width, c.axes_equal));
        EXPECT_EQ(dir.read("maxmin"), c.file);
        read_tick_labels(c.scaling, tick_values);
        EXPECT_FALSE(dir.exists("maxmin"));
        for (std::size_t k = 0; k < c.x_labels.size(); ++k)
            EXPECT_EQ(c.scaling.x_tick_labels[k], c.x_labels[k]) << "x label " << k + 1;
        for (std::size_t k = 0; k < c.y_labels.size(); ++k)
            EXPECT_EQ(c.scaling.y_tick_labels[k], c.y_labels[k]) << "y label " << k + 1;
    }
}

}  // namespace
}  // namespace curvola
