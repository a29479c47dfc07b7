/*
 * Draws whole graphs through draw_graph and checks the order of the platform calls, the total
 * pause time, the removal of scratch files, the equal-scales question and the rendered pixels.
 * Each test sets a canvas and fills graph memory before it draws, then reads the outcome from the
 * recorded calls, the messages, the scaling left in graph memory or the image itself. Two tests
 * share one data set; the zoom test uses a two-point line whose scales are easy to work out, and
 * draws twice on one scene so that the answer carries over.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <QImage>

#include <gtest/gtest.h>

#include "platform/qt/canvas.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "tests/support/viewer_scene.h"
#include "viewer/drawing/drawing.h"
#include "viewer/viewer.h"

namespace curvola {
namespace {

// A typical data graph: 20 points with error bars, the fitted line, both
// bands and prediction bands, grid and different colours.
void typical_data_graph(GraphMemory& m) {
    DataPoints& d = m.data_points;
    FittedCurves& f = m.fitted_curves;
    d.graph_point_count = 20;
    // Points and curves are stored from index 1, so the count is also the last index used and
    // element 0 is not set.
    for (int i = 1; i <= 20; ++i) {
        const auto k = static_cast<std::size_t>(i);
        d.data_x[k] = static_cast<float>(i);
        d.data_y[k] = static_cast<float>(2 + 0.5 * i + 0.8 * std::sin(1.7 * i));
        d.data_sigma[k] = 0.6f;
    }
    f.fit_curve_count = f.upper_band_count = f.lower_band_count = 41;
    for (int i = 1; i <= 41; ++i) {
        const auto k = static_cast<std::size_t>(i);
        // 40 equal steps cover the range of the points: i = 1 gives 1, i = 21 gives 10.5 and i =
        // 41 gives 20.
        const double x = 1 + (i - 1) * 19.0 / 40;
        // Half the band width is 0.3 in the middle, at 10.5, and grows to 0.3 + 0.02 * 90.25 =
        // 2.105 at both ends. The prediction bands lie 1.2 further out, so the lowest one starts
        // at 2.5 - 2.105 - 1.2 = -0.805 and the y axis has to cross 0.
        const double half = 0.3 + 0.02 * (x - 10.5) * (x - 10.5);
        f.fit_curve_x[k] = f.upper_band_x[k] = f.lower_band_x[k] = static_cast<float>(x);
        f.fit_curve_y[k] = static_cast<float>(2 + 0.5 * x);
        f.upper_band_y[k] = static_cast<float>(2 + 0.5 * x + half);
        f.lower_band_y[k] = static_cast<float>(2 + 0.5 * x - half);
        f.upper_prediction_y[k] = static_cast<float>(2 + 0.5 * x + half + 1.2);
        f.lower_prediction_y[k] = static_cast<float>(2 + 0.5 * x - half - 1.2);
    }
    m.function_description.npa_prediction_flag = 1;
    GraphOptions& o = m.graph_options;
    o.opt_error_bars = o.opt_upper_band = o.opt_lower_band = o.opt_grid = true;
    o.opt_different_colors = true;
}

// The index of the first call of `op`; past the end when there is none.
std::size_t first(const ViewerScene& g, const std::string& op) {
    const auto& calls = g.platform.calls;
    return static_cast<std::size_t>(
        std::find_if(calls.begin(), calls.end(), [&](const PlatformCall& c) { return c.op == op; }) -
        calls.begin());
}

TEST(DrawGraph, StepsInOrderAndNoScratchFilesLeft) {
    ViewerScene g;
    g.set_canvas(normal_canvas);
    typical_data_graph(g.viewer.graph_memory);
    draw_graph(g.viewer);
    const auto& calls = g.platform.calls;
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), (PlatformCall{"set_color_index", {0}, ""}));
    EXPECT_LT(first(g, "draw_rectangle"), first(g, "set_font"));
    EXPECT_EQ(calls[first(g, "set_font")].text, "t'Arial'h16");
    EXPECT_LT(first(g, "set_font"), first(g, "draw_text"));
    EXPECT_LT(first(g, "draw_text"), first(g, "sleep_ms"));
    // 500 ms before the points, 100 ms after each of the 20, 500 ms before
    // each of the five curves.
    EXPECT_EQ(g.platform.slept_ms, 500 + 20 * 100 + 5 * 500);
    // Rounding the tick steps goes through deltax and deltay, and the tick labels through maxmin;
    // a complete draw must delete all three.
    for (const char* name : {"deltax", "deltay", "maxmin"}) EXPECT_FALSE(g.dir.exists(name)) << name;
    const ScalingState& s = g.viewer.graph_memory.scaling;
    EXPECT_EQ(g.viewer.graph_memory.plot_area.bottom, 424);
    // The abscissae run from 1 to 20. As 1 is below half of 20, the x axis is anchored at 0 and
    // its first label is 0.
    EXPECT_EQ(s.x_tick_labels[0], "0.00000E+00 ");
    EXPECT_TRUE(g.platform.messages.empty());
}

TEST(DrawGraph, YesToEqualScalesThenAZoom) {
    ViewerScene g;
    g.viewer.axes_equal_option = true;
    GraphMemory& m = g.viewer.graph_memory;
    // The line from (0, 0) to (2, 1) gives different scales over the same 359 pixels: 359 / 2 =
    // 179.5 for x and 359 / 1 = 359 for y. Their ratio of 2 is small enough for the question to be
    // asked.
    m.fitted_curves.fit_curve_count = 2;
    set_points(m.fitted_curves.fit_curve_x, {0, 2});
    set_points(m.fitted_curves.fit_curve_y, {0, 1});
    g.platform.message_box_script = {message_box_yes};
    g.set_canvas(normal_canvas);
    draw_graph(g.viewer);
    ASSERT_EQ(g.platform.messages.size(), 1u);
    // The first 54 characters end with the point after the second scale, which leaves the wording
    // of the question out of this check.
    EXPECT_EQ(g.platform.messages[0].text.substr(0, 54),
              "The x and y scales are:   179.5000    and    359.0000.");
    EXPECT_EQ(m.scaling.x.scale, 179.5f);
    EXPECT_EQ(m.scaling.y.scale, 179.5f);
    // The y scale was reduced: its axis has no labels; the x axis keeps its five.
    EXPECT_EQ(g.platform.calls_of("draw_text").size(), 5u);
    EXPECT_EQ(g.platform.calls_of("draw_rectangle").size(), 1u);

    g.set_canvas(zoomed_canvas);
    draw_graph(g.viewer);
    // The message of the first draw is still in the list, so a size of 1 means that the zoom asked
    // nothing.
    EXPECT_EQ(g.platform.messages.size(), 1u);
    EXPECT_TRUE(g.platform.calls_of("beep").empty());
    EXPECT_EQ(m.plot_area.right, 649);
    EXPECT_EQ(m.scaling.x.scale, m.scaling.y.scale);
    // The earlier Yes is applied to the scales of the zoomed canvas: the common value is the
    // smaller of the new pair, not the 179.5 of the first draw.
    EXPECT_EQ(m.scaling.x.scale, std::min(m.scaling.x_scale_before_question,
                                          m.scaling.y_scale_before_question));
}

// Renders the typical graph at the usual and the largest canvas and saves it
// as PNG (in the test's own directory), which reads back pixel for pixel.
TEST(DrawGraph, RendersATypicalDataGraph) {
    // Text is drawn only with the application's font database.
    qt_test::application();
    const TempDir dir(false);
    struct Case {
        CanvasSize canvas;
        const char* file;
    } cases[] = {
        {normal_canvas, "drawing_800x600.png"},
        {superzoom_canvas, "drawing_2401x1801.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        ViewerScene g;
        g.set_canvas(c.canvas, true);
        typical_data_graph(g.viewer.graph_memory);
        draw_graph(g.viewer);
        // The pixel checks below dereference the canvas, so a null pointer has to end the test
        // here.
        ASSERT_NE(g.platform.canvas(), nullptr);
        const std::string file = (dir.path() / c.file).string();
        EXPECT_TRUE(g.platform.save_png(file));
        const QImage& image = g.platform.canvas()->image();
        const PlotArea& a = g.viewer.graph_memory.plot_area;
        EXPECT_EQ(image.pixel(a.left, a.bottom) & 0xFFFFFF, 0x000000u) << "frame corner";
        EXPECT_EQ(image.pixel(a.right, a.top) & 0xFFFFFF, 0x000000u) << "frame corner";
        // The mask drops the alpha byte. A point 30 pixels inside the top left corner lies between
        // grid lines and away from the curves, which rise towards the right.
        EXPECT_EQ(image.pixel(a.left + 30, a.top + 30) & 0xFFFFFF, 0xFFFFFFu) << "background";
        const QImage saved(QString::fromStdString(file));
        // A picture that could not be read has size 0 x 0 and stops here, before the comparison.
        ASSERT_EQ(saved.size(), QSize(c.canvas.width, c.canvas.height));
        // QImage finds images of different formats unequal, and a PNG may be read back in another
        // format than the canvas has, so both are converted first.
        EXPECT_TRUE(saved.convertToFormat(QImage::Format_RGB32) == image.convertToFormat(QImage::Format_RGB32))
            << "the saved picture differs from the canvas";
    }
}

}  // namespace
}  // namespace curvola
