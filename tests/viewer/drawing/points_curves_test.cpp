/*
 * Runs draw_data_points and draw_curves against a ScriptedPlatform and reads the picture back from
 * the recorded calls: ellipses, line segments, colours and pauses. On the unit scales one unit is
 * one pixel, counted from (160, 424), so expected coordinates can be worked out by hand. A curve
 * begins with a pause, and the curve tests cut the record at the pauses to look at one curve at a
 * time. The canvas width decides the thickness, the data point count whether a data graph or a
 * function graph is drawn.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scripted_platform.h"
#include "tests/support/viewer_scene.h"
#include "viewer/drawing/graph_drawing.h"

namespace curvola {
namespace {

using from_memory::draw_curves;
using from_memory::draw_data_points;

// One data point at (10, 20): column 170, row 404 on the unit scales.
GraphMemory one_point(float sigma, int error_bars) {
    GraphMemory m;
    unit_scales(m);
    m.data_points.graph_point_count = 1;
    set_points(m.data_points.data_x, {10});
    set_points(m.data_points.data_y, {20});
    set_points(m.data_points.data_sigma, {sigma});
    m.graph_options.opt_error_bars = error_bars;
    return m;
}

// After the leading 1, a box holds the edges around (170, 404): 2 pixels away, or 4 and 7 at
// larger widths. Sigma 5 puts the bar's ends at rows 404 - 5 = 399 and 404 + 5 = 409, drawn as
// cap, stroke, cap. Whole vectors are compared, so the order of the calls counts too.
TEST(DataPoints, MarkersAndErrorBarsByWidth) {
    using Box = std::vector<long long>;
    struct Case {
        const char* name;
        int width;
        float sigma;
        std::vector<Box> markers;
        std::vector<Segment> bar;
    } cases[] = {
        {"800", normal_canvas.width, 5, {{1, 168, 402, 172, 406}},
         {{169, 399, 171, 399}, {170, 399, 170, 409}, {169, 409, 171, 409}}},
        {"801 as 800", small_zoomed_canvas.width, 5, {{1, 168, 402, 172, 406}},
         {{169, 399, 171, 399}, {170, 399, 170, 409}, {169, 409, 171, 409}}},
        {"1001: two circles, wide bar", zoomed_canvas.width, 5, {{1, 168, 402, 172, 406}, {1, 166, 400, 174, 408}},
         {{169, 399, 171, 399}, {167, 399, 173, 399}, {170, 399, 170, 409}, {169, 409, 171, 409},
          {167, 409, 173, 409}, {169, 399, 169, 409}, {171, 399, 171, 409}}},
        {"2401", superzoom_canvas.width, 5, {{1, 163, 397, 177, 411}},
         {{169, 399, 171, 399}, {167, 399, 173, 399}, {170, 399, 170, 409}, {169, 409, 171, 409},
          {167, 409, 173, 409}, {169, 399, 169, 409}, {171, 399, 171, 409}}},
        {"sigma 0: a stroke through the point", normal_canvas.width, 0, {{1, 168, 402, 172, 406}},
         {{169, 404, 171, 404}, {170, 404, 170, 404}, {169, 404, 171, 404}}},
        {"a negative sigma swaps the ends", normal_canvas.width, -5, {{1, 168, 402, 172, 406}},
         {{169, 409, 171, 409}, {170, 409, 170, 399}, {169, 399, 171, 399}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform p;
        draw_data_points(p, one_point(c.sigma, 1), c.width);
        std::vector<Box> markers;
        for (const auto& e : p.calls_of("draw_ellipse")) markers.push_back(e.args);
        EXPECT_EQ(markers, c.markers);
        EXPECT_EQ(segments_of(p.calls), c.bar);
        EXPECT_EQ(p.calls_of("set_color_rgb"),
                  (std::vector<PlatformCall>{{"set_color_rgb", {0}, ""}}));
    }
}

TEST(DataPoints, NoErrorBarsWhenOff) {
    ScriptedPlatform p;
    draw_data_points(p, one_point(5, 0), normal_canvas.width);
    EXPECT_EQ(p.calls_of("draw_ellipse").size(), 1u);
    EXPECT_TRUE(segments_of(p.calls).empty());
}

// After the opening 500 ms each point adds a pause that shrinks as points grow in number: 100 ms
// up to 25 points, 50 up to 50, 25 up to 100, 10 up to 250 and 5 up to 500. The rows sit on both
// sides of the first four steps, such as 25 * 100 = 2500 and 26 * 50 = 1300. At superzoom width
// the points add nothing.
TEST(DataPoints, PausesByPointCount) {
    struct Case {
        int points, width;
        long long slept;
    } cases[] = {
        {-1, normal_canvas.width, 500},
        {0, normal_canvas.width, 500},
        {1, normal_canvas.width, 600},
        {25, normal_canvas.width, 500 + 2500},
        {26, normal_canvas.width, 500 + 1300},
        {50, normal_canvas.width, 500 + 2500},
        {51, normal_canvas.width, 500 + 1275},
        {100, zoomed_canvas.width, 500 + 2500},
        {101, small_zoomed_canvas.width, 500 + 1010},
        {250, normal_canvas.width, 500 + 2500},
        {251, normal_canvas.width, 500 + 1255},
        {500, normal_canvas.width, 500 + 2500},
        {500, superzoom_canvas.width, 500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points at width " + std::to_string(c.width));
        ScriptedPlatform p;
        GraphMemory m;
        unit_scales(m);
        m.data_points.graph_point_count = c.points;
        draw_data_points(p, m, c.width);
        EXPECT_EQ(p.slept_ms, c.slept);
        // The second circle belongs to the zoomed width alone; the larger superzoom width is back
        // to one.
        const std::size_t circles_per_point = c.width == zoomed_canvas.width ? 2 : 1;
        // A count of -1 must become 0 before the cast, since as a size_t it would be enormous.
        EXPECT_EQ(p.calls_of("draw_ellipse").size(),
                  static_cast<std::size_t>(c.points > 0 ? c.points : 0) * circles_per_point);
        // The opening pause comes first even when there is no point to draw.
        EXPECT_EQ(p.calls.front(), (PlatformCall{"sleep_ms", {500}, ""}));
    }
}

// A band of `n` points along the line y = x.
void fill_line(PointArray& x, PointArray& y, int n) {
    // Points are numbered from 1, so slot 0 is left alone and the arrays need n + 1 slots.
    for (int i = 1; i <= n; ++i) x[static_cast<std::size_t>(i)] = y[static_cast<std::size_t>(i)] = i;
}

// Fills all the curves along y = x with 41 points, which makes 40 segments. The odd count leaves
// point 41 without a partner in a prediction band, which joins points in pairs. The argument alone
// decides between data graph, function graph and unopened data file.
GraphMemory all_curves(int point_count) {
    GraphMemory m;
    FittedCurves& f = m.fitted_curves;
    unit_scales(m);
    m.data_points.graph_point_count = point_count;
    f.fit_curve_count = f.upper_band_count = f.lower_band_count = 41;
    fill_line(f.fit_curve_x, f.fit_curve_y, 41);
    fill_line(f.upper_band_x, f.upper_band_y, 41);
    fill_line(f.lower_band_x, f.lower_band_y, 41);
    // The prediction bands share the abscissae of the confidence bands; this second filling writes
    // the same numbers again.
    fill_line(f.upper_band_x, f.upper_prediction_y, 41);
    fill_line(f.lower_band_x, f.lower_prediction_y, 41);
    for (std::size_t k = 1; k <= 3; ++k) {
        m.function_curves.extra_curve_count[k] = 41;
        fill_line(m.function_curves.extra_curve_x[k], m.function_curves.extra_curve_y[k], 41);
    }
    m.graph_options.opt_upper_band = m.graph_options.opt_lower_band = true;
    return m;
}

std::vector<std::vector<long long>> colours_per_curve(const ScriptedPlatform& p) {
    std::vector<std::vector<long long>> out;
    for (const auto& group : after_pauses(p.calls)) {
        // Added before looking for colours, so a curve that sets none still has an entry and
        // positions stay in step with the curves.
        out.emplace_back();
        for (const auto& c : group)
            if (c.op == "set_color_index") out.back().push_back(c.args[0]);
    }
    return out;
}

// A data graph has eight curves, the other two kinds six: the fourth and fifth, with 20 segments,
// are the prediction bands. Function colours need a point count of exactly 0, so the rows with 1
// and -1 expect colour 0 throughout.
TEST(Curves, OrderColoursAndSegments) {
    using Colours = std::vector<std::vector<long long>>;
    struct Case {
        const char* name;
        int points, different, function;
        Colours colours;
        std::vector<std::size_t> segments;
    } cases[] = {
        {"data graph, different colours", 5, 1, 0, {{0, 5}, {0, 9}, {0, 9}, {0, 12}, {0, 12}, {0}, {0}, {0}},
         {40, 40, 40, 20, 20, 40, 40, 40}},
        {"data graph, black", 5, 0, 0, {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}},
         {40, 40, 40, 20, 20, 40, 40, 40}},
        {"function graph, function colours", 0, 0, 1, {{0, 5}, {0, 12}, {0, 9}, {0, 4}, {0, 2}, {0, 8}},
         {40, 40, 40, 40, 40, 40}},
        {"one data point: no function colours", 1, 0, 1, {{0}, {0}, {0}, {0}, {0}, {0}, {0}, {0}},
         {40, 40, 40, 20, 20, 40, 40, 40}},
        {"unopened data file: no function colours and no prediction bands", -1, 0, 1,
         {{0}, {0}, {0}, {0}, {0}, {0}}, {40, 40, 40, 40, 40, 40}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform p;
        GraphMemory m = all_curves(c.points);
        m.graph_options.opt_different_colors = c.different;
        m.graph_options.opt_function_colors = c.function;
        draw_curves(p, m, normal_canvas.width);
        EXPECT_EQ(colours_per_curve(p), c.colours);
        EXPECT_EQ(p.slept_ms, 500 * static_cast<long long>(c.colours.size()));
        std::vector<std::size_t> segments;
        for (const auto& group : after_pauses(p.calls)) segments.push_back(segments_of(group).size());
        EXPECT_EQ(segments, c.segments);
    }
}

TEST(Curves, PredictionBandDrawsOddSegments) {
    ScriptedPlatform p;
    draw_curves(p, all_curves(5), normal_canvas.width);
    const auto prediction = segments_of(after_pauses(p.calls)[3]);
    ASSERT_EQ(prediction.size(), 20u);
    // Points 1-2, 3-4, ..., 39-40 of y = x: columns 160 + i, rows 424 - i.
    for (std::size_t j = 0; j < prediction.size(); ++j) {
        // Segment j starts at point i = 2j + 1: j = 0 joins points 1 and 2, from (161, 423) to
        // (162, 422), and j = 19 joins 39 and 40, so point 41 stays unused.
        const long long i = 2 * static_cast<long long>(j) + 1;
        EXPECT_EQ(prediction[j], (Segment{160 + i, 424 - i, 161 + i, 423 - i})) << j;
    }
}

// A curve gets its pause even with nothing to draw: the fitted curve with count -1 and the upper
// band with a single point take 2 * 500 = 1000 ms and leave no segment.
TEST(Curves, PausesFollowTheConditionsAlone) {
    ScriptedPlatform p;
    GraphMemory m;
    unit_scales(m);
    m.fitted_curves.fit_curve_count = -1;  // the curve file did not open
    m.graph_options.opt_upper_band = true;
    m.fitted_curves.upper_band_count = 1;
    draw_curves(p, m, normal_canvas.width);
    EXPECT_EQ(p.slept_ms, 1000);
    EXPECT_TRUE(segments_of(p.calls).empty());
}

TEST(Curves, ThickeningByWidth) {
    // These are offsets, not positions: both ends move by the same pixel down, left, right and up,
    // and the copies must come in this order.
    const std::vector<Segment> four = {{0, 1, 0, 1}, {-1, 0, -1, 0}, {1, 0, 1, 0}, {0, -1, 0, -1}};
    // Takes its list by value, so `four` stays unchanged for the next call. Distances up to 2 make
    // 8 copies, up to 3 make 12.
    auto times = [](std::vector<Segment> v, long long d) {
        for (auto& s : v) s = {s.x1 * d, s.y1 * d, s.x2 * d, s.y2 * d};
        return v;
    };
    auto join = [](std::vector<std::vector<Segment>> parts) {
        std::vector<Segment> out;
        for (auto& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    const auto one = four, up_to_2 = join({four, times(four, 2)}),
               up_to_3 = join({four, times(four, 2), times(four, 3)});
    struct Case {
        const char* name;
        int width, points;
        // The offset copies of the first segment of each drawn curve.
        std::vector<std::vector<Segment>> copies;
    } cases[] = {
        {"800: none", normal_canvas.width, 5, {{}, {}, {}, {}, {}, {}, {}, {}}},
        {"801: plus-shaped", small_zoomed_canvas.width, 5, {one, one, one, one, one, one, one, one}},
        {"1001: plus-shaped", zoomed_canvas.width, 5, {one, one, one, one, one, one, one, one}},
        {"2401, data graph", superzoom_canvas.width, 5,
         {up_to_3, up_to_2, up_to_2, up_to_2, up_to_2, up_to_3, up_to_2, up_to_2}},
        {"2401, function graph", superzoom_canvas.width, 0,
         {up_to_3, up_to_3, up_to_3, up_to_3, up_to_3, up_to_3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform p;
        draw_curves(p, all_curves(c.points), c.width);
        const auto groups = after_pauses(p.calls);
        ASSERT_EQ(groups.size(), c.copies.size());
        for (std::size_t g = 0; g < groups.size(); ++g) {
            const auto s = segments_of(groups[g]);
            // The segment from point 1 (161, 423) to point 2 (162, 422), then its copies.
            ASSERT_GE(s.size(), 1 + c.copies[g].size()) << "curve " << g + 1;
            EXPECT_EQ(s[0], (Segment{161, 423, 162, 422}));
            // The copies stand directly behind their own segment, before the next one, so copy j
            // is found at 1 + j.
            for (std::size_t j = 0; j < c.copies[g].size(); ++j) {
                const Segment& o = c.copies[g][j];
                EXPECT_EQ(s[1 + j], (Segment{161 + o.x1, 423 + o.y1, 162 + o.x2, 422 + o.y2}))
                    << "curve " << g + 1 << " copy " << j + 1;
            }
            const bool prediction_band = c.points > 0 && (g == 3 || g == 4);
            // Originals and copies together: at superzoom width the first curve of a data graph
            // has 40 * (1 + 12) = 520 segments, a prediction band 20 * (1 + 8) = 180.
            EXPECT_EQ(s.size(), (1 + c.copies[g].size()) * (prediction_band ? 20 : 40))
                << "curve " << g + 1;
        }
    }
}

}  // namespace
}  // namespace curvola
