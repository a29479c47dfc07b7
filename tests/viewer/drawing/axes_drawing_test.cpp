/*
 * Checks the drawing of axis lines, ticks, tick labels, the dashed grid and the choice of label
 * font, pixel by pixel. Graph memory is filled by hand, the drawing function runs against a
 * ScriptedPlatform that records its calls, and the helpers turn that record into segments and
 * labels. Strokes are told apart by length and direction alone: major ticks are longer than minor
 * ones, and grid dashes are two pixels long. A change to any of these lengths therefore also
 * affects which strokes the helpers find.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/scripted_platform.h"
#include "tests/support/viewer_scene.h"
#include "runtime/fixed_text.h"
#include "viewer/drawing/graph_drawing.h"

namespace curvola {
namespace {

using from_memory::draw_axis_lines;
using from_memory::draw_axis_ticks;

struct Label {
    long long x, y;
    std::string text;
    bool operator==(const Label&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// Label. It makes a failed comparison print positions and text.
void PrintTo(const Label& l, std::ostream* out) { *out << "(" << l.x << ", " << l.y << ") \"" << l.text << "\""; }

// A label counts only when draw_text directly follows the move_to that places it. The bound is
// written as i + 1 < size because size - 1 would wrap around for an empty record.
std::vector<Label> labels_of(const std::vector<PlatformCall>& calls) {
    std::vector<Label> out;
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].op == "move_to" && calls[i + 1].op == "draw_text")
            out.push_back({calls[i].args[0], calls[i].args[1], calls[i + 1].text});
    return out;
}

// Segments of the given length along x (vertical = false) or y.
std::vector<Segment> of_length(const std::vector<Segment>& all, long long length, bool vertical) {
    // The differences are signed, so direction matters: vertical ticks must run downwards (424 to
    // 431 is 7) and horizontal ones leftwards (160 to 153 is 7). A stroke drawn the other way is
    // not found.
    std::vector<Segment> out;
    for (const auto& s : all)
        if (vertical ? (s.x1 == s.x2 && s.y2 - s.y1 == length)
                     : (s.y1 == s.y2 && s.x1 - s.x2 == length))
            out.push_back(s);
    return out;
}

// Padded to the full label length so that it compares equal to the text drawn. Numbering starts at
// 1, so array slot 0 holds "L1".
std::string label(int k) { return padded_to("L" + std::to_string(k), tick_label_length); }

// A plot area with tick counts and labels, as the scaling leaves them.
GraphMemory ticked(PlotArea area, int x_ticks, int y_ticks) {
    GraphMemory m;
    m.plot_area = area;
    m.scaling.x.tick_count = x_ticks;
    m.scaling.y.tick_count = y_ticks;
    // Every slot is filled whatever the tick counts are, so a test that draws too many ticks gets
    // extra labels and not blanks.
    for (int k = 0; k < max_ticks; ++k)
        m.scaling.x_tick_labels[static_cast<std::size_t>(k)] =
            m.scaling.y_tick_labels[static_cast<std::size_t>(k)] = label(k + 1);
    return m;
}

// The y scaling's axis_line is a pixel row and gives the horizontal line; the x scaling's is a
// column and gives the vertical one. Each is drawn as three strokes, one pixel to either side of
// the centre: row 208 gives 207, 208 and 209.
TEST(AxisLines, ThreePixelsWideAndTheFrame) {
    ScriptedPlatform p;
    GraphMemory m = ticked(normal_plot_area, 5, 5);
    m.scaling.y.axis_line = 208;
    m.scaling.x.axis_line = 501;
    draw_axis_lines(p, m);
    EXPECT_EQ(segments_of(p.calls), (std::vector<Segment>{{160, 207, 729, 207},
                                                          {160, 208, 729, 208},
                                                          {160, 209, 729, 209},
                                                          {500, 424, 500, 65},
                                                          {501, 424, 501, 65},
                                                          {502, 424, 502, 65}}));
    EXPECT_EQ(p.calls_of("draw_rectangle"),
              (std::vector<PlatformCall>{{"draw_rectangle", {0, 160, 424, 729, 65}, ""}}));
    // The colour index must be back at 0 when the function ends.
    EXPECT_EQ(p.calls.back(), (PlatformCall{"set_color_index", {0}, ""}));
}

// The ticks of five labels along each axis of the normal canvas.
struct TickCase {
    const char* name;
    Axis axis;
    std::int32_t axes_equal_option;
    std::vector<long long> major;         // where the major ticks cross the axis: columns along x, rows along y
    std::vector<Segment> first_major;     // the three strokes of the first major tick
    std::vector<long long> first_minors;  // where the first ten minor ticks cross it
    long long last_minor;
    std::vector<Label> labels;
};

// Positions are fractions of the plot area with the decimals cut off. Along x, 729 - 160 = 569
// over four intervals is 142.25, so the ticks fall at 160, 302.25, 444.5, 586.75 and 729, drawn at
// 302, 444 and 586 in between. Rows count down from the bottom edge: 424 - 89.75 = 334.25 gives
// 334.
TEST(AxisTicks, FiveTicksOnTheNormalCanvas) {
    const TickCase cases[] = {
        {"x", Axis::x, 0,
         {160, 302, 444, 586, 729},
         {{159, 424, 159, 431}, {160, 424, 160, 431}, {161, 424, 161, 431}},
         {174, 188, 202, 216, 231, 245, 259, 273, 288, 302},
         728,  // one pixel left of the last major tick
         {{120, 434, label(1)}, {262, 434, label(2)}, {404, 434, label(3)}, {546, 434, label(4)},
          {689, 434, label(5)}}},
        {"y with axes 1 : 1", Axis::y, 1,
         {424, 334, 244, 154, 65},
         {{160, 425, 153, 425}, {160, 424, 153, 424}, {160, 423, 153, 423}},
         {415, 406, 397, 388, 379, 370, 361, 352, 343, 334},
         64,  // one pixel above the top edge
         // y labels do not move with axes 1 : 1
         {{70, 416, label(1)}, {70, 326, label(2)}, {70, 236, label(3)}, {70, 146, label(4)}, {70, 57, label(5)}}},
    };
    for (const TickCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool along_x = c.axis == Axis::x;
        ScriptedPlatform p;
        const GraphMemory m = ticked(normal_plot_area, 5, 5);
        draw_axis_ticks(p, m, c.axis, normal_canvas.width, c.axes_equal_option);
        const auto all = segments_of(p.calls);

        // Every major tick is the first one moved along the axis.
        const auto major = of_length(all, 7, along_x);
        // Three strokes for each major tick, 15 here; the loop below indexes by this count.
        ASSERT_EQ(major.size(), 3 * c.major.size());
        for (std::size_t k = 0; k < c.major.size(); ++k) {
            // Distance from the first major tick, negative along y because rows shrink upwards.
            const long long d = c.major[k] - c.major[0];
            for (std::size_t j = 0; j < 3; ++j) {
                Segment want = c.first_major[j];
                (along_x ? want.x1 : want.y1) += d;
                (along_x ? want.x2 : want.y2) += d;
                EXPECT_EQ(major[3 * k + j], want) << "major tick " << k + 1 << ", stroke " << j + 1;
            }
        }
        const auto minor = of_length(all, 5, along_x);
        // Ten minor ticks for each of the four intervals. The tenth of an interval falls on or
        // next to the following major tick, as 302 does in the x case.
        ASSERT_EQ(minor.size(), 40u);
        for (std::size_t j = 0; j < c.first_minors.size(); ++j)
            EXPECT_EQ(along_x ? minor[j].x1 : minor[j].y1, c.first_minors[j]) << "minor tick " << j + 1;
        EXPECT_EQ(along_x ? minor.back().x1 : minor.back().y1, c.last_minor);
        EXPECT_EQ(labels_of(p.calls), c.labels);
        EXPECT_TRUE(p.calls_of("set_color_rgb").empty());  // no grid
    }
}

TEST(AxisTicks, TwoTicksSpanTheEdges) {
    ScriptedPlatform p;
    const GraphMemory m = ticked(normal_plot_area, 2, 2);
    draw_axis_ticks(p, m, Axis::x, normal_canvas.width, 0);
    const auto all = segments_of(p.calls);
    const auto major = of_length(all, 7, true);
    // Two ticks leave a single interval. Of the six strokes, indexes 1 and 4 are the middle ones
    // of each tick and must sit exactly on the edges.
    ASSERT_EQ(major.size(), 6u);
    EXPECT_EQ(major[1].x1, 160);
    EXPECT_EQ(major[4].x1, 729);
    EXPECT_EQ(of_length(all, 5, true).size(), 10u);
}

// Dashes start every 10 pixels from the bottom or left edge, up to and including the far edge.
// Height 359 gives starts from 424 to 74, which is 36 dashes; height 360 lets one more start on
// the edge at 64 and end at 62, just outside the plot area.
TEST(AxisTicks, DashedGrid) {
    struct Case {
        const char* name;
        PlotArea area;
        Axis axis;
        std::size_t dashes_per_tick;
        Segment first, last;  // dashes of the first major tick
    } cases[] = {
        {"x, height 359", normal_plot_area, Axis::x, 36, {160, 424, 160, 422}, {160, 74, 160, 72}},
        {"x, height 360", {160, 729, 64, 424}, Axis::x, 37, {160, 424, 160, 422}, {160, 64, 160, 62}},
        {"y, width 569", normal_plot_area, Axis::y, 57, {160, 424, 162, 424}, {720, 424, 722, 424}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform p;
        GraphMemory m = ticked(c.area, 5, 5);
        m.graph_options.opt_grid = true;
        draw_axis_ticks(p, m, c.axis, normal_canvas.width, 0);
        const auto colours = p.calls_of("set_color_rgb");
        // The colour is set anew before each dash, and the ticks on the two edges get a grid line
        // too, so all five ticks count.
        EXPECT_EQ(colours.size(), 5 * c.dashes_per_tick);
        EXPECT_EQ(colours[0].args, std::vector<long long>{0});
        std::vector<Segment> dashes;
        // Dashes along x run upwards, against the direction of the ticks, hence y1 - y2 here.
        for (const auto& s : segments_of(p.calls))
            if ((c.axis == Axis::x && s.y1 - s.y2 == 2) || (c.axis == Axis::y && s.x2 - s.x1 == 2))
                dashes.push_back(s);
        ASSERT_EQ(dashes.size(), 5 * c.dashes_per_tick);
        EXPECT_EQ(dashes.front(), c.first);
        EXPECT_EQ(dashes[c.dashes_per_tick - 1], c.last);
    }
}

TEST(AxisTicks, LengthsAndLabelOffsetsByWidth) {
    struct Case {
        const char* name;
        int width, axes_equal;
        PlotArea area;
        long long major, minor;
        // Two of these are offsets and two are absolute: the dx is added to the plot area's left
        // edge and the dy to its bottom row, while x_label_y and y_label_x are pixel positions.
        // The 1 : 1 option moves only the x labels, from -40 to -30 at width 800.
        long long x_label_dx, x_label_y, y_label_x, y_label_dy;
    } cases[] = {
        {"800", normal_canvas.width, 0, normal_plot_area, 7, 5, -40, 434, 70, -8},
        {"800, axes 1 : 1", normal_canvas.width, 1, normal_plot_area, 7, 5, -30, 434, 70, -8},
        {"801", small_zoomed_canvas.width, 0, {160, 730, 120, 479}, 7, 5, -40, 489, 70, -8},
        {"1001", zoomed_canvas.width, 0, {200, 910, 135, 584}, 7, 5, -40, 594, 110, -8},
        {"2401", superzoom_canvas.width, 0, superzoom_plot_area, 15, 13, -105, 1430, 220, -20},
        {"2401, axes 1 : 1", superzoom_canvas.width, 1, superzoom_plot_area, 15, 13, -80, 1430, 220, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedPlatform p;
        const GraphMemory m = ticked(c.area, 3, 3);
        draw_axis_ticks(p, m, Axis::x, c.width, c.axes_equal);
        auto all = segments_of(p.calls);
        EXPECT_EQ(of_length(all, c.major, true).size(), 9u);
        EXPECT_EQ(of_length(all, c.minor, true).size(), 20u);
        auto labels = labels_of(p.calls);
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[0], (Label{c.area.left + c.x_label_dx, c.x_label_y, label(1)}));
        // Drops the x-axis calls, otherwise the counts and the first label below would mix both
        // axes.
        p.clear_calls();
        draw_axis_ticks(p, m, Axis::y, c.width, c.axes_equal);
        all = segments_of(p.calls);
        EXPECT_EQ(of_length(all, c.major, false).size(), 9u);
        EXPECT_EQ(of_length(all, c.minor, false).size(), 20u);
        labels = labels_of(p.calls);
        ASSERT_EQ(labels.size(), 3u);
        EXPECT_EQ(labels[0], (Label{c.y_label_x, c.area.bottom + c.y_label_dy, label(1)}));
    }
}

// Faces are requested in a fixed order, each with its own height, until one is installed. With
// only Courier New present, three requests are made and the third succeeds; with none installed,
// all five are tried and the function returns false.
TEST(LabelFont, ChainByWidth) {
    struct Case {
        int width;
        std::set<std::string> faces;
        std::vector<std::string> tried;
    } cases[] = {
        {normal_canvas.width, {"arial"}, {"t'Arial'h16"}},
        {superzoom_canvas.width, {"arial"}, {"t'Arial'h43"}},
        {zoomed_canvas.width, {"courier new"}, {"t'Arial'h16", "t'times new roman'h17", "t'courier new'h15"}},
        {superzoom_canvas.width,
         {},
         {"t'Arial'h43", "t'times new roman'h46", "t'courier new'h40", "t'Tahoma'h40",
          "t'CAC FUTURA CASUAL'h40"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        ScriptedPlatform p;
        p.installed_faces = c.faces;
        EXPECT_EQ(select_label_font(p, c.width), !c.faces.empty());
        std::vector<std::string> tried;
        for (const auto& call : p.calls_of("set_font")) tried.push_back(call.text);
        EXPECT_EQ(tried, c.tried);
    }
}

// After a Yes, the axis whose scale was larger before the question is the reduced one, and its
// ticks are left out: 359 against 179.5 drops the x ticks. Equal scales drop neither, and the
// other answers ignore the two values.
TEST(AxisTicks, SkippedAfterYesForTheReducedScale) {
    struct Case {
        const char* name;
        ScaleQuestionAnswer answer;
        float x_before, y_before;
        bool x_drawn, y_drawn;
    } cases[] = {
        {"Yes, x reduced", ScaleQuestionAnswer::yes, 359, 179.5f, false, true},
        {"Yes, y reduced", ScaleQuestionAnswer::yes, 179.5f, 359, true, false},
        {"Yes, equal scales", ScaleQuestionAnswer::yes, 2, 2, true, true},
        {"No", ScaleQuestionAnswer::no, 359, 179.5f, true, true},
        {"not asked", ScaleQuestionAnswer::not_asked, 359, 179.5f, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GraphMemory m = ticked(normal_plot_area, 5, 5);
        // With the grid on, an empty record proves that dashes are skipped together with ticks and
        // labels.
        m.graph_options.opt_grid = true;
        m.scaling.scale_question_answer = c.answer;
        m.scaling.x_scale_before_question = c.x_before;
        m.scaling.y_scale_before_question = c.y_before;
        // One platform for each axis, so that one axis's calls cannot hide that the other drew
        // nothing.
        ScriptedPlatform px, py;
        draw_axis_ticks(px, m, Axis::x, normal_canvas.width, 1);
        draw_axis_ticks(py, m, Axis::y, normal_canvas.width, 1);
        EXPECT_EQ(!px.calls.empty(), c.x_drawn);
        EXPECT_EQ(!py.calls.empty(), c.y_drawn);
    }
}

}  // namespace
}  // namespace curvola
