/*
 * Checks three stages apart: how a canvas size becomes a plot area, how the points in a
 * GraphMemory become value ranges, and how an axis scale turns a value into a pixel. The
 * coordinate tests write the scaling state and plot area by hand instead of running the earlier
 * stages. The tables of ranges and coordinates take a fresh GraphMemory for each row, so no row
 * depends on the one before. The last test sets random scales against a second mapping, written
 * branch by branch, and compares the results down to the bits.
 */
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "tests/support/viewer_scene.h"
#include "viewer/drawing/axis_scaling.h"
#include "viewer/drawing/coordinates.h"
#include "viewer/drawing/drawing.h"

namespace curvola {
namespace {

using from_memory::compute_value_ranges;

// The square area keeps left, top and bottom and moves the right edge alone. On the normal canvas
// the height is 424 - 65 = 359, so right becomes 160 + 359 = 519 instead of 729.
TEST(PlotArea, ByCanvasSize) {
    struct Case {
        CanvasSize canvas;
        PlotArea free, square;
    } cases[] = {
        {small_canvas, {128, 585, 63, 330}, {128, 395, 63, 330}},
        {normal_canvas, {160, 729, 65, 424}, {160, 519, 65, 424}},  // 424, not 425
        {small_zoomed_canvas, {160, 730, 120, 479}, {160, 519, 120, 479}},
        {zoomed_canvas, {200, 910, 135, 584}, {200, 649, 135, 584}},
        {superzoom_canvas, {480, 2170, 320, 1400}, {480, 1560, 320, 1400}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.canvas.width) + " x " + std::to_string(c.canvas.height));
        for (int square = 0; square <= 1; ++square) {
            const PlotArea got = compute_plot_area(c.canvas.width, c.canvas.height, square);
            const PlotArea& want = square ? c.square : c.free;
            EXPECT_EQ(got.left, want.left);
            EXPECT_EQ(got.right, want.right) << "axes 1 : 1 = " << square;
            EXPECT_EQ(got.top, want.top);
            EXPECT_EQ(got.bottom, want.bottom);
        }
    }
}

// A row of the range table: setup fills a fresh GraphMemory, and the numbers are what
// compute_value_ranges must leave there. Rows that name no options expect both to end up off,
// since the test switches them on first and a band without points loses its option.
struct RangeCase {
    const char* name;
    std::function<void(GraphMemory&)> setup;
    float x_min, x_max, y_min, y_max;
    int upper_option = 0, lower_option = 0;  // the band options after the step (on before)
};

// Three data points at x 1, 2, 3 with y 1, 3, 5 and a fitted curve through them.
void data_graph(GraphMemory& m) {
    // Count and arrays are independent: a count of 0 or -1 means no data even when the arrays
    // still hold numbers, which later rows rely on. Points are numbered from 1.
    m.data_points.graph_point_count = 3;
    set_points(m.data_points.data_x, {1, 2, 3});
    set_points(m.data_points.data_y, {1, 3, 5});
    m.fitted_curves.fit_curve_count = 3;
    set_points(m.fitted_curves.fit_curve_x, {1, 2, 3});
    set_points(m.fitted_curves.fit_curve_y, {1, 3, 5});
}

// Upper and lower bands over the data graph's abscissae.
void bands(GraphMemory& m) {
    // The bands reach from 0.5 to 3.5, past the data's 1 to 3, so the x range tells whether they
    // were counted. The prediction ordinates run from -1 to 7 against 0 to 6 for the confidence
    // bands, so the y range tells which pair was used.
    m.fitted_curves.upper_band_count = m.fitted_curves.lower_band_count = 3;
    set_points(m.fitted_curves.upper_band_x, {0.5f, 2, 3.5f});
    set_points(m.fitted_curves.lower_band_x, {0.5f, 2, 3.5f});
    set_points(m.fitted_curves.upper_band_y, {2, 4, 6});
    set_points(m.fitted_curves.lower_band_y, {0, 2, 4});
    set_points(m.fitted_curves.upper_prediction_y, {3, 5, 7});
    set_points(m.fitted_curves.lower_prediction_y, {-1, 1, 3});
}

TEST(ValueRanges, Rules) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    const RangeCase cases[] = {
        {"plain data and curve", data_graph, 1, 3, 1, 5},
        {"error bars reach the range",
         [](GraphMemory& m) {
             data_graph(m);
             for (int i = 1; i <= 3; ++i) m.data_points.data_sigma[i] = 0.5f;
         },
         1, 3, 0.5f, 5.5f},
        {"a negative sigma reaches as far as its absolute value",
         [](GraphMemory& m) {
             data_graph(m);
             // Here y + sigma is the lower end, 1 - 0.5 = 0.5, so both ends of a bar must be tried
             // for the minimum and for the maximum.
             for (int i = 1; i <= 3; ++i) m.data_points.data_sigma[i] = -0.5f;
         },
         1, 3, 0.5f, 5.5f},
        {"the curve beyond the data",
         [](GraphMemory& m) {
             data_graph(m);
             set_points(m.fitted_curves.fit_curve_x, {0, 2, 4});
             set_points(m.fitted_curves.fit_curve_y, {0, 3, 6});
         },
         0, 4, 0, 6},
        {"confidence bands without the prediction flag",
         [](GraphMemory& m) {
             data_graph(m);
             bands(m);
         },
         0.5f, 3.5f, 0, 6, 1, 1},
        {"prediction bands with the flag",
         [](GraphMemory& m) {
             data_graph(m);
             bands(m);
             m.function_description.npa_prediction_flag = 1;
         },
         0.5f, 3.5f, -1, 7, 1, 1},
        {"empty band files switch their options off",
         [](GraphMemory& m) {
             data_graph(m);
             bands(m);
             // The band arrays stay filled, so a range reaching 0.5 or 3.5 would mean that the
             // counts were ignored. Both 0 and -1 have to switch the option off.
             m.fitted_curves.upper_band_count = 0;
             m.fitted_curves.lower_band_count = -1;
         },
         1, 3, 1, 5},
        {"bands of different lengths use their own counts",
         [](GraphMemory& m) {
             m.data_points.graph_point_count = 0;
             m.fitted_curves.fit_curve_count = 2;
             set_points(m.fitted_curves.fit_curve_x, {1, 2});
             set_points(m.fitted_curves.fit_curve_y, {1, 2});
             m.fitted_curves.upper_band_count = 3;
             set_points(m.fitted_curves.upper_band_x, {0, 1, 9});
             set_points(m.fitted_curves.upper_band_y, {1, 2, 3});
             // The pair (-50, -50) lies past this count of 1. Walking both bands with the upper
             // count of 3 would pull the minima down to -50 instead of -1 and 0.
             m.fitted_curves.lower_band_count = 1;
             set_points(m.fitted_curves.lower_band_x, {-1, -50});
             set_points(m.fitted_curves.lower_band_y, {0, -50});
         },
         -1, 9, 0, 3, 1, 1},
        {"all ordinates negative with bands",
         [](GraphMemory& m) {
             data_graph(m);
             // With all values below zero, a maximum that started from 0 would stay 0. The
             // expected -4 is the top of the upper band, and -10 the bottom of the lower one.
             set_points(m.data_points.data_y, {-9, -8, -7});
             set_points(m.fitted_curves.fit_curve_y, {-9, -8, -7});
             m.fitted_curves.upper_band_count = m.fitted_curves.lower_band_count = 3;
             set_points(m.fitted_curves.upper_band_x, {1, 2, 3});
             set_points(m.fitted_curves.lower_band_x, {1, 2, 3});
             set_points(m.fitted_curves.upper_band_y, {-6, -5, -4});
             set_points(m.fitted_curves.lower_band_y, {-10, -9, -8});
         },
         1, 3, -10, -4, 1, 1},
        {"a function graph ignores the data arrays",
         [](GraphMemory& m) {
             set_points(m.data_points.data_x, {-100, 100});
             set_points(m.data_points.data_y, {-100, 100});
             m.data_points.graph_point_count = 0;
             m.fitted_curves.fit_curve_count = 2;
             set_points(m.fitted_curves.fit_curve_x, {1, 2});
             set_points(m.fitted_curves.fit_curve_y, {3, 4});
             // The ranges join the fitted curve and this one: x 0 to 5 and the minimum y of -1
             // come from here, the maximum y of 4 from the fitted curve.
             m.function_curves.extra_curve_count[2] = 2;
             set_points(m.function_curves.extra_curve_x[2], {0, 5});
             set_points(m.function_curves.extra_curve_y[2], {-1, 2});
         },
         0, 5, -1, 4},
        {"an unopened data file is no data",
         [](GraphMemory& m) {
             set_points(m.data_points.data_x, {-100});
             set_points(m.data_points.data_y, {-100});
             // A minimum seeded from point 1 before looking at the count would report -100 here.
             m.data_points.graph_point_count = -1;
             m.fitted_curves.fit_curve_count = 2;
             set_points(m.fitted_curves.fit_curve_x, {1, 2});
             set_points(m.fitted_curves.fit_curve_y, {3, 4});
         },
         1, 2, 3, 4},
        {"an empty fitted curve enters no range",
         [](GraphMemory& m) {
             set_points(m.fitted_curves.fit_curve_x, {100});  // left over from an earlier build
             set_points(m.fitted_curves.fit_curve_y, {100});
             m.fitted_curves.fit_curve_count = 0;
             m.function_curves.extra_curve_count[1] = 2;
             set_points(m.function_curves.extra_curve_x[1], {2, 4});
             set_points(m.function_curves.extra_curve_y[1], {1, 3});
         },
         2, 4, 1, 3},
        {"a NaN ordinate is passed over",
         [](GraphMemory& m) {
             data_graph(m);
             // Comparisons with NaN are false, so a minimum seeded with this first ordinate would
             // never be replaced. It has to be skipped before it can seed anything.
             m.fitted_curves.fit_curve_y[1] = std::numeric_limits<float>::quiet_NaN();
         },
         1, 3, 1, 5},
        // Infinities, like NaNs, are passed over, so the finite points keep their axis.
        {"infinite data values are passed over",
         [](GraphMemory& m) {
             data_graph(m);
             m.data_points.data_x[2] = -inf;
             m.data_points.data_y[3] = inf;
         },
         1, 3, 1, 5},
        {"an error bar whose end overflows is passed over at that end",
         [](GraphMemory& m) {
             data_graph(m);
             // The expected maximum is 2e38, the lower end of this bar, and not 3e38: the bar's
             // ends enter the range, the point's own value does not. With the fitted curve
             // emptied, the data decide alone.
             m.data_points.data_y[2] = 3e38f;
             m.data_points.data_sigma[2] = 1e38f;  // 3e38 + 1e38 overflows; 3e38 - 1e38 is 2e38
             m.fitted_curves.fit_curve_count = 0;
         },
         1, 3, 1, 2e38f},
        {"an infinite prediction band is passed over",
         [](GraphMemory& m) {
             data_graph(m);
             bands(m);
             m.function_description.npa_prediction_flag = 1;
             // The infinities sit on the middle point, so the outer points still give -1 and 7;
             // dropping the whole band would be noticed.
             m.fitted_curves.upper_prediction_y[2] = inf;
             m.fitted_curves.lower_prediction_y[2] = -inf;
         },
         0.5f, 3.5f, -1, 7, 1, 1},
        {"infinite values of a function graph's curves are passed over",
         [](GraphMemory& m) {
             m.data_points.graph_point_count = 0;
             m.fitted_curves.fit_curve_count = 2;
             set_points(m.fitted_curves.fit_curve_x, {1, 2});
             set_points(m.fitted_curves.fit_curve_y, {3, -inf});
             m.function_curves.extra_curve_count[3] = 3;
             // Coordinates are judged one by one, not point by point: the first point has x = inf
             // but still gives the minimum y of -1, and the second has y = inf but still gives x =
             // 0.
             set_points(m.function_curves.extra_curve_x[3], {inf, 0, 5});
             set_points(m.function_curves.extra_curve_y[3], {-1, inf, 2});
         },
         0, 5, -1, 3},
        // Degenerate x ranges are widened around their value.
        {"all abscissae 3",
         [](GraphMemory& m) {
             data_graph(m);
             // A range without width is spread by half its value to either side: 3 - 1.5 = 1.5 and
             // 3 + 1.5 = 4.5. For -3 the ends must still come out in ascending order, and for 0,
             // where half the value is nothing, a fixed 2 is used.
             set_points(m.data_points.data_x, {3, 3, 3});
             set_points(m.fitted_curves.fit_curve_x, {3, 3, 3});
         },
         1.5f, 4.5f, 1, 5},
        {"all abscissae -3",
         [](GraphMemory& m) {
             data_graph(m);
             set_points(m.data_points.data_x, {-3, -3, -3});
             set_points(m.fitted_curves.fit_curve_x, {-3, -3, -3});
         },
         -4.5f, -1.5f, 1, 5},
        {"all abscissae 0",
         [](GraphMemory& m) {
             data_graph(m);
             set_points(m.data_points.data_x, {0, 0, 0});
             set_points(m.fitted_curves.fit_curve_x, {0, 0, 0});
         },
         -2, 2, 1, 5},
        // 1e-25 - 1e-33 lies just under 1.0e-25, though rounded to single
        // precision it would be 1.0e-25 itself.
        {"abscissae 1e-33 and 1e-25",
         [](GraphMemory& m) {
             data_graph(m);
             // The gap counts as too narrow, and the widening starts from the minimum: 1e-33 less
             // and plus half of itself is 5e-34 and 1.5e-33. The points at 1e-25 then lie outside
             // the range.
             set_points(m.data_points.data_x, {1e-33f, 1e-25f, 1e-25f});
             set_points(m.fitted_curves.fit_curve_x, {1e-33f, 1e-25f, 1e-25f});
         },
         5e-34f, 1.5e-33f, 1, 5},
        {"abscissae 0 and 1e-25 are 1.0e-25 apart and stay",
         [](GraphMemory& m) {
             data_graph(m);
             set_points(m.data_points.data_x, {0, 1e-25f, 1e-25f});
             set_points(m.fitted_curves.fit_curve_x, {0, 1e-25f, 1e-25f});
         },
         0, 1e-25f, 1, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphMemory m;
        // Switched on before setup, and no setup touches them, so a 0 afterwards is the work of
        // compute_value_ranges.
        m.graph_options.opt_upper_band = m.graph_options.opt_lower_band = true;
        c.setup(m);
        compute_value_ranges(m);
        // EXPECT_FLOAT_EQ allows 4 units in the last place, so the tolerance shrinks and grows
        // with the value. A fixed one loose enough for 2e38 would accept 0 for 5e-34.
        EXPECT_FLOAT_EQ(m.scaling.x_value_min, c.x_min);
        EXPECT_FLOAT_EQ(m.scaling.x_value_max, c.x_max);
        EXPECT_FLOAT_EQ(m.scaling.y_value_min, c.y_min);
        EXPECT_FLOAT_EQ(m.scaling.y_value_max, c.y_max);
        EXPECT_EQ(m.graph_options.opt_upper_band, c.upper_option);
        EXPECT_EQ(m.graph_options.opt_lower_band, c.lower_option);
    }
}

// Both axes get the same scale, so one value gives a column and a row. Case 11 counts from the
// left and bottom edges, 22 from the right and top ones, 21 from axis_line. Positions are cut
// toward zero and not clipped to the area: at 103 the row is 424 - 3.8 * 142.24945, about -116.5,
// which becomes -116 where rounding down would give -117.
TEST(Coordinates, ByAxisCase) {
    // The 800 x 600 area with the scales of the worked examples.
    using enum AxisAnchor;
    struct Case {
        const char* name;
        int axis_case;
        AxisAnchor anchor;
        float start, end, scale;
        // Serves as the origin in the 21 rows: 501 - 284.5 = 216.5 gives column 216, and 501 +
        // 284.5 = 785.5 gives row 785. In the 11 rows the y origin is 424 although this field
        // holds 160.
        int axis_line;
        float value;
        int column, row;
    } cases[] = {
        {"11 at 0, at 0.5", 11, zero, 0, 1, 569, 160, 0.5f, 444, 139},
        {"11 at the data, at the first tick", 11, data_tick, 99.2f, 103.2f, 142.24945f, 160, 99.2f,
         160, 424},
        {"11 at the data, at 103", 11, data_tick, 99.2f, 103.2f, 142.24945f, 160, 103, 700, -116},
        {"21 at 0", 21, zero, -6, 4, 56.9f, 501, 0, 501, 501},
        {"21 at -5", 21, zero, -6, 4, 56.9f, 501, -5, 216, 785},
        // 56.9f is just above 56.9.
        {"22 at 0, at -10", 22, zero, -10, 0, 56.9f, 729, -10, 159, 634},
        {"22 at the data, at -8", 22, data_tick, -10, -8, 284.5f, 729, -8, 729, 65},
        {"22 at the data, at -10", 22, data_tick, -10, -8, 284.5f, 729, -10, 160, 634},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphMemory m;
        m.plot_area = normal_plot_area;
        ScalingState& s = m.scaling;
        s.x.axis_case = s.y.axis_case = static_cast<AxisCase>(c.axis_case);
        s.x.anchor = s.y.anchor = c.anchor;
        s.x.axis_start = s.y.axis_start = c.start;
        s.x.axis_end = s.y.axis_end = c.end;
        s.x.scale = s.y.scale = c.scale;
        s.x.axis_line = s.y.axis_line = c.axis_line;
        const PlotMap map = plot_map(m.scaling, m.plot_area);
        EXPECT_EQ(map.column(c.value), c.column);
        EXPECT_EQ(map.row(c.value), c.row);
    }
}

// The map written out as a branch per axis, case and anchor, each with its own
// formula: the one formula of axis_map must round as every branch does.
double branch_column(const AxisScale& s, const PlotArea& area, double x) {
    // Widened before use, so that products and differences are formed in double; float arithmetic
    // could differ from axis_map in the last bits.
    const double scale = s.scale;
    // With the data_tick anchor the start is subtracted before multiplying. Multiplying out first
    // would be equal on paper but can round differently, and the comparison is exact.
    if (s.axis_case == AxisCase::positive)
        return s.anchor == AxisAnchor::zero ? area.left + scale * x : area.left + (x - s.axis_start) * scale;
    if (s.axis_case == AxisCase::negative)
        return s.anchor == AxisAnchor::zero ? area.right + scale * x : area.right + (x - s.axis_end) * scale;
    return s.axis_line + scale * x;
}

// Rows grow downward, so each branch subtracts what branch_column adds, with bottom and top in
// place of left and right. When the axis spans both signs the anchor plays no part.
double branch_row(const AxisScale& s, const PlotArea& area, double y) {
    const double scale = s.scale;
    if (s.axis_case == AxisCase::positive)
        return s.anchor == AxisAnchor::zero ? area.bottom - scale * y : area.bottom - (y - s.axis_start) * scale;
    if (s.axis_case == AxisCase::negative)
        return s.anchor == AxisAnchor::zero ? area.top - scale * y : area.top - (y - s.axis_end) * scale;
    return s.axis_line - scale * y;
}

// The seed is fixed, so a failing round returns on the next run. Adding, removing or reordering a
// draw changes the inputs of all later rounds.
TEST(Coordinates, OneFormulaRoundsAsTheBranchesOfEveryCase) {
    // Raw bits from a seeded generator: every float and double can come up,
    // NaNs, infinities and subnormals included, with a share of plain values.
    std::mt19937_64 bits(17);
    auto any_float = [&] {
        const std::uint32_t b = static_cast<std::uint32_t>(bits());
        // About one draw in four keeps its raw bits. The rest become eighths between 0 / 8 - 1250
        // = -1250 and 20000 / 8 - 1250 = 1250, where rounding rather than overflow decides.
        return b % 4 == 0 ? std::bit_cast<float>(b) : static_cast<float>(b % 20001) / 8 - 1250;
    };
    auto any_value = [&]() -> double {
        switch (bits() % 4) {
            case 0: return std::bit_cast<double>(bits());
            // The cast makes this a double addition, so two huge floats do not overflow to
            // infinity as a float sum would.
            case 1: return static_cast<double>(any_float()) + any_float();  // an error bar's end
            default: return any_float();
        }
    };
    auto any_pixel = [&] {
        const std::uint64_t b = bits();
        // The raw share takes the upper half of the draw because the lower bits already made the
        // choice. The other values run from -500 to 2499.
        return b % 4 == 0 ? static_cast<std::int32_t>(b >> 32)
                          : static_cast<std::int32_t>(b % 3000) - 500;
    };
    constexpr AxisCase axis_cases[] = {AxisCase::positive, AxisCase::negative, AxisCase::both};
    for (int n = 0; n < 6000; ++n) {
        AxisScale s;
        // Three cases and two anchors give six combinations, met 1000 times each. Round 4 has 4 %
        // 3 = 1, negative, and 4 / 3 % 2 = 1, data_tick.
        s.axis_case = axis_cases[n % 3];
        s.anchor = n / 3 % 2 == 0 ? AxisAnchor::zero : AxisAnchor::data_tick;
        s.axis_start = any_float();
        s.axis_end = any_float();
        s.scale = any_float();
        s.axis_line = any_pixel();
        const PlotArea area{any_pixel(), any_pixel(), any_pixel(), any_pixel()};
        const double v = any_value();
        const double column = branch_column(s, area, v);
        const double row = branch_row(s, area, v);
        const AxisMap x = axis_map(s, Axis::x, area);
        const AxisMap y = axis_map(s, Axis::y, area);
        const double mapped_column = x.position(v);
        const double mapped_row = y.position(v);
        SCOPED_TRACE(::testing::Message()
                     << "case " << static_cast<int>(s.axis_case) << "/" << static_cast<int>(s.anchor) << ", start "
                     << s.axis_start << ", end " << s.axis_end << ", scale " << s.scale << ", line "
                     << s.axis_line << ", area " << area.left << " " << area.right << " "
                     << area.top << " " << area.bottom << ", value " << v);
        // The same double, bit for bit (a NaN may come out with the other sign).
        auto same = [](double a, double b) {
            // Comparing bits rather than values also tells -0.0 from 0.0, which == would call
            // equal.
            return std::isnan(a) ? std::isnan(b)
                                 : std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
        };
        EXPECT_TRUE(same(column, mapped_column)) << column << " became " << mapped_column;
        EXPECT_TRUE(same(row, mapped_row)) << row << " became " << mapped_row;
        // The step to an integer is checked as well: pixel must agree with truncate_to_int even
        // where the position is NaN or far beyond the int range.
        EXPECT_EQ(x.pixel(v), truncate_to_int(column));
        EXPECT_EQ(y.pixel(v), truncate_to_int(row));
        // One wrong formula could fail in thousands of rounds, so the first failing round ends the
        // loop.
        if (HasFailure()) break;
    }
}

}  // namespace
}  // namespace curvola
