/*
 * Loads curve files written into a scratch directory and checks the counts and arrays that
 * load_curve_files leaves in the viewer's memory. Each case builds a fresh scene, sets options and
 * data points, writes its files, and then makes one load call. Scenes with data points cover the
 * fitted curve, the bands and the error bars, while a graph_point_count of 0 selects the path for
 * function graphs with their extra curves. Points are stored from index 1. For the fitted curve
 * and the bands a count of -1 means that the file could not be opened.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/program_exit.h"
#include "tests/support/viewer_scene.h"
#include "viewer/inputs/inputs.h"

namespace curvola {
namespace {

// Lines "x y" for x = first, first + 1, ... (count lines).
std::string numbered_points(int count, double first, double y) {
    std::string out;
    // std::to_string writes six decimals, so first = 1.5 gives "1.500000", "2.500000" and so on,
    // without rounding error in the abscissae used here.
    for (int k = 0; k < count; ++k) out += std::to_string(first + k) + " " + std::to_string(y) + "\r\n";
    return out;
}

// A data graph of five points whose files are in range (GRAFIC1.DAT itself is
// left out, so the range check has nothing to test).
struct LoadingScene : ViewerScene {
    LoadingScene() { set_data_x({1, 2, 3, 4, 5}); }
};

TEST(CurveLoading, BandTakesItsAbscissaeFromThePredictionFile) {
    const struct {
        const char* name;
        int band_lines, prediction_lines;
        // The expected count is the smaller of the two line counts, since a band point needs a
        // line in both files: 41 and 30 give 30, 20 and 41 give 20.
        std::int32_t count;
    } cases[] = {
        {"41 lines each", 41, 41, 41},
        {"prediction file shorter", 41, 30, 30},
        {"band file shorter", 20, 41, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LoadingScene s;
        s.memory.graph_options.opt_upper_band = true;
        s.memory.graph_options.opt_lower_band = true;
        // The band and prediction files differ in their first x and in y, so each assertion below
        // shows which file a value came from.
        s.dir.write("GRAF2SUP.DAT", numbered_points(c.band_lines, 1.0, 7.0));
        s.dir.write("Predict_sup.dat", numbered_points(c.prediction_lines, 1.5, 8.0));
        s.dir.write("GRAF2INF.DAT", numbered_points(c.band_lines, 1.0, 3.0));
        s.dir.write("Predict_inf.dat", numbered_points(c.prediction_lines, 1.25, 2.0));
        load_curve_files(s.viewer);
        EXPECT_EQ(s.memory.fitted_curves.upper_band_count, c.count);
        EXPECT_EQ(s.memory.fitted_curves.lower_band_count, c.count);
        // Point n of a file that starts at 1.5 has x = n + 0.5, so 41 points end at 41.5; the band
        // file itself would give 41.
        EXPECT_EQ(s.memory.fitted_curves.upper_band_x[c.count], 0.5f + static_cast<float>(c.count));
        EXPECT_EQ(s.memory.fitted_curves.upper_band_y[1], 7.0f);
        EXPECT_EQ(s.memory.fitted_curves.upper_prediction_y[c.count], 8.0f);
        EXPECT_EQ(s.memory.fitted_curves.lower_band_x[1], 1.25f);
        EXPECT_EQ(s.memory.fitted_curves.lower_prediction_y[1], 2.0f);
    }
}

TEST(CurveLoading, FittedCurveAndBandsSwitchedOff) {
    LoadingScene s;
    // Stale counts from an earlier graph. They must drop to 0 although GRAF2SUP.DAT exists,
    // because this test sets neither band option.
    s.memory.fitted_curves.upper_band_count = 41;
    s.memory.fitted_curves.lower_band_count = 41;
    s.dir.write("GRAFIC3.DAT", crlf_file({"0.1000000E+01 0.2000000E+01  <--   1 (X,Y)",
                                         "0.2000000E+01 0.4000000E+01  <--   2 (X,Y)"}));
    s.dir.write("GRAF2SUP.DAT", numbered_points(41, 1.0, 7.0));
    load_curve_files(s.viewer);
    EXPECT_EQ(s.memory.fitted_curves.fit_curve_count, 2);
    EXPECT_EQ(s.memory.fitted_curves.fit_curve_y[2], 4.0f);
    EXPECT_EQ(s.memory.fitted_curves.upper_band_count, 0);
    EXPECT_EQ(s.memory.fitted_curves.lower_band_count, 0);
    // The wait text goes: the window is cleared to white first.
    const std::vector<PlatformCall> clear = {{"set_background_rgb", {0xFFFFFF}, ""}, {"clear_screen", {}, ""}};
    // The whole list is compared, so a further drawing call or a clear before the white background
    // is set fails the test.
    EXPECT_EQ(s.platform.drawing_calls(), clear);
}

TEST(CurveLoading, FilesThatCannotBeOpened) {
    LoadingScene s;
    s.memory.graph_options.opt_upper_band = true;
    // A directory with the file's name makes the opening fail. Leaving the file out would not do,
    // since a missing point file is created empty and gives 0 points.
    std::filesystem::create_directory(s.dir.path() / "GRAFIC3.DAT");
    std::filesystem::create_directory(s.dir.path() / "GRAF2SUP.DAT");
    load_curve_files(s.viewer);
    EXPECT_EQ(s.memory.fitted_curves.fit_curve_count, -1);
    EXPECT_EQ(s.memory.fitted_curves.upper_band_count, -1);
}

struct SigmaCase {
    const char* name;
    bool error_bars;
    const char* file;  // nullptr: no "GRAFIC2.DAT"
    float sigma[4];    // points 1 to 3 (entry 0 unused)
};

TEST(CurveLoading, ErrorBarsFromTheThirdNumber) {
    // Each point takes three numbers and may run on to the next line. In the second case "2 20"
    // borrows the 3 that starts "3 30 0.3"; the rest of that line is dropped, so point 3 gets 0.4
    // from the fourth line.
    const SigmaCase cases[] = {
        {"one line per point", true, "1 10 0.1\r\n2 20 0.2\r\n3 30 0.3\r\n", {0, 0.1f, 0.2f, 0.3f}},
        {"a two-number line shifts the rest", true, "1 10 0.1\r\n2 20\r\n3 30 0.3\r\n4 40 0.4\r\n",
         {0, 0.1f, 3.0f, 0.4f}},
        {"file shorter than the data: no bar", true, "1 10 0.1\r\n", {0, 0.1f, 0, 0}},
        {"missing file: no bars", true, nullptr, {0, 0, 0, 0}},
        {"error bars off", false, "1 10 0.1\r\n2 20 0.2\r\n3 30 0.3\r\n", {0, 0, 0, 0}},
    };
    for (const SigmaCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene s;
        s.set_data_x({1, 2, 3});
        s.memory.data_points.data_sigma.fill(9.0f);  // left by an earlier graph
        s.memory.graph_options.opt_error_bars = c.error_bars;
        if (c.file) s.dir.write("GRAFIC2.DAT", c.file);
        load_curve_files(s.viewer);
        for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.memory.data_points.data_sigma[k], c.sigma[k]) << "point " << k;
        // The fill with 9 shows what is overwritten: entries 1 to 3 are set even without a file or
        // with the bars off, while entry 4 lies beyond the data and keeps its value.
        EXPECT_EQ(s.memory.data_points.data_sigma[4], 9.0f);
    }
}

TEST(CurveLoading, ExtraCurvesOfAFunctionGraph) {
    ViewerScene s;
    s.memory.data_points.graph_point_count = 0;
    s.memory.graph_options.opt_upper_band = true;
    s.dir.write("graf_4.dat", numbered_points(3, 0.0, 1.0));
    // An extra curve ends at its first unreadable line, so the point after "heading" is not
    // counted and the curve has 2 points.
    s.dir.write("graf_6.dat", crlf_file({"1 1", "2 2", "heading", "3 3"}));
    s.dir.write("graf2sup.dat", numbered_points(4, 1.0, 5.0));
    s.dir.write("Predict_sup.dat", numbered_points(4, 100.0, 5.0));
    load_curve_files(s.viewer);
    EXPECT_EQ(s.memory.function_curves.extra_curve_count[1], 3);
    EXPECT_EQ(s.memory.function_curves.extra_curve_count[2], 0);
    EXPECT_EQ(s.memory.function_curves.extra_curve_count[3], 2);
    // graf_5.dat was not written above. Reading it gives a count of 0 and leaves a file of that
    // name behind.
    EXPECT_TRUE(s.dir.exists("graf_5.dat"));
    // The prediction files are not read for a function graph.
    EXPECT_EQ(s.memory.fitted_curves.upper_band_count, 4);
    // The band keeps the abscissae of its own file here; with those of Predict_sup.dat the fourth
    // would be 103.
    EXPECT_EQ(s.memory.fitted_curves.upper_band_x[4], 4.0f);
}

TEST(CurveLoading, ExtraCurveThatCannotBeOpenedEndsTheProgram) {
    ViewerScene s;
    s.memory.data_points.graph_point_count = 0;
    std::filesystem::create_directory(s.dir.path() / "graf_5.dat");
    // For an extra curve a failed opening throws, where the fitted curve and the bands record -1
    // and go on.
    EXPECT_THROW(load_curve_files(s.viewer), RuntimeFileError);
}

TEST(CurveLoading, RangeCheckRunsFirst) {
    ViewerScene s;
    s.dir.write("GRAFIC1.DAT", crlf_file({"1 1"}));
    // The ordinate 2.0e25 fails the range check, and the program must end before the window is
    // cleared.
    s.dir.write("GRAFIC3.DAT", crlf_file({"1 2.0e25"}));
    EXPECT_THROW(load_curve_files(s.viewer), ProgramExit);
    EXPECT_TRUE(s.platform.calls_of("clear_screen").empty());
}

}  // namespace
}  // namespace curvola
