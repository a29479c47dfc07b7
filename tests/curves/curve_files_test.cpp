/*
 * Checks the text of the curve output files, from single lines up to whole files read back from
 * disk. The line builders are tried on their own first, then the rule that turns tiny values into
 * zero, and last the functions that write the bands and the marker. The file tests work in a
 * temporary directory and compare the full text, CR LF included. Writing the confidence band also
 * changes the curve values passed to it, which is checked along with the files.
 */
#include "curves/curve_files.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

TEST(CurveFiles, LineLayouts) {
    struct Case {
        std::string line;
        std::string expected;
    };
    // Mantissas lie between 0.1 and 1, and a negative value gives up its leading zero so that the
    // field keeps its width. 0.99999996 rounds up at seven digits and carries into the exponent,
    // giving 0.1000000E+01.
    const Case cases[] = {
        {fitted_curve_line(1.0, 2.718281828, 1), "0.1000000E+01 0.2718282E+01  <--   1 (X,Y)"},
        {fitted_curve_line(180.0, -0.5, 41), "0.1800000E+03 -.5000000E+00  <--  41 (X,Y)"},
        {upper_band_line(0.0001234, -1234.5678, 500), "0.1234000E-03 -.1234568E+04  <-- 500 (X,Y+f*SIGMAY)"},
        {lower_band_line(0.0, 0.99999996, 7), "0.0000000E+00 0.1000000E+01  <--   7 (X,Y-f*SIGMAY)"},
        {prediction_line(1.0, 2.718281828), "0.10000E+01 0.27183E+01"},
        {prediction_line(-0.99999996, 1.0E-36), "-.10000E+01 0.10000E-35"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.line, c.expected);
}

TEST(CurveFiles, ZeroRule) {
    struct Case {
        double value;
        double written;
    };
    const Case cases[] = {
        {1.0E-36, 0.0},
        {-1.0E-36, 0.0},
        {1.0000000180025095E-35, 1.0000000180025095E-35},  // not strictly below the threshold
        {1.0E-35, 0.0},                                     // the double 1.0E-35 lies below it
        {-2.0E-35, -2.0E-35},
        {0.5, 0.5},
    };
    for (const Case& c : cases) EXPECT_EQ(apply_zero_rule(c.value), c.written) << c.value;
    // The first field takes 13 characters and a space, so the second value starts at offset 14.
    EXPECT_EQ(fitted_curve_line(1.0, apply_zero_rule(1.0E-36), 1).substr(14, 13), "0.0000000E+00");
}

TEST(CurveFiles, ConfidenceBandCentresThePredictionBand) {
    struct Case {
        const char* what;
        double y, c;
        const char* upper;
        const char* lower;
        double centre;
    };
    // The expected centre is the midpoint of the two written ends: y = -0.5 with width 0.5 gives 0
    // and -1, and so -0.5 again. In the last case both ends are written as zero, so the curve
    // value 1.0E-36 must become zero too.
    const Case cases[] = {
        {"ordinary", 1.0, 0.25, "0.1250000E+01", "0.7500000E+00", 1.0},
        {"upper value below the threshold", -0.5, 0.5, "0.0000000E+00", "-.1000000E+01", -0.5},
        {"tiny curve, no width", 1.0E-36, 0.0, "0.0000000E+00", "0.0000000E+00", 0.0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::array<double, 1> x = {1.0};
        std::array<double, 1> y = {c.y};
        const std::array<double, 1> widths = {c.c};
        TextWriter upper = TextWriter::open_or_throw(upper_band_file);
        TextWriter lower = TextWriter::open_or_throw(lower_band_file);
        // The files are read back while both writers are still in scope, so the text must have
        // reached the disk by the time this call returns.
        write_confidence_band(upper, lower, x, y, widths);
        EXPECT_EQ(dir.read("GRAF2SUP.DAT"),
                  std::string("0.1000000E+01 ") + c.upper + "  <--   1 (X,Y+f*SIGMAY)\r\n") << c.what;
        EXPECT_EQ(dir.read("GRAF2INF.DAT"),
                  std::string("0.1000000E+01 ") + c.lower + "  <--   1 (X,Y-f*SIGMAY)\r\n") << c.what;
        EXPECT_EQ(y[0], c.centre) << c.what;
    }
}

TEST(CurveFiles, PredictionBandAndMarker) {
    TempDir dir;
    const std::array<double, 2> x = {1.0, 2.0};
    // A width of zero puts the same line in both files. At the second point 1.0E-36 vanishes
    // beside 0.5, which leaves 0.5 and -0.5 as the ends.
    const std::array<double, 2> y = {2.718281828, 1.0E-36};
    const std::array<float, 2> widths = {0.0f, 0.5f};
    write_prediction_band(x, y, widths);
    write_done_marker();
    EXPECT_EQ(dir.read("Predict_sup.dat"), "0.10000E+01 0.27183E+01\r\n0.20000E+01 0.50000E+00\r\n");
    EXPECT_EQ(dir.read("Predict_inf.dat"), "0.10000E+01 0.27183E+01\r\n0.20000E+01 -.50000E+00\r\n");
    EXPECT_EQ(dir.read("AVS"), "  1\r\n");
}

}  // namespace
}  // namespace curvola
