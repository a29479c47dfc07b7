#pragma once
// What the graph builder keeps from one call to the next.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/drawing/scaling_state.h"

namespace curvola {

inline constexpr int max_points = 500;

// Point arrays are indexed from 1 to 500 as the files number their points;
// entry 0 is unused.
using PointArray = std::array<float, max_points + 1>;

// The display options of a full build, as the option dialogs set them.
struct GraphOptions {
    bool opt_error_bars = false;
    bool opt_upper_band = false;
    bool opt_lower_band = false;
    bool opt_grid = false;
    bool opt_extrapolate = false;
    bool opt_different_colors = false;
    bool opt_function_colors = false;
};

// The seven captions, each at most its field's length (caption_fields) and
// without trailing blanks; all empty before the first successful reading of
// the captions file.
struct Captions {
    std::string title_line_1;
    std::string title_line_2;
    std::string legend_line_1;
    std::string legend_text;  // the parameter line of the fit
    std::string x_axis_title;
    std::string y_axis_title;
    std::string function_line;
};

// Pixel columns (left, right) and rows (top, bottom) of the drawing area.
struct PlotArea {
    std::int32_t left = 0;
    std::int32_t right = 0;
    std::int32_t top = 0;
    std::int32_t bottom = 0;
};

// Whether the function description (line 2 of "iteste.npa") is that of a histogram.
inline bool describes_histogram(std::string_view npa_text) {
    constexpr std::string_view mark = " Histogram";
    return npa_text.substr(0, mark.size()) == mark;
}

// Characters of line 2 of "iteste.npa" kept in npa_text and in function_text.
inline constexpr std::size_t npa_text_length = 256;
inline constexpr std::size_t function_text_length = 150;

// Data points ("GRAFIC1.DAT") and their error bars ("GRAFIC2.DAT").
struct DataPoints {
    PointArray data_x{}, data_y{}, data_sigma{};
    std::int32_t graph_point_count = 0;
};

// The fitted curve, its confidence bands and prediction bands.
struct FittedCurves {
    PointArray fit_curve_x{}, fit_curve_y{};
    PointArray upper_band_x{}, upper_band_y{}, upper_prediction_y{};
    PointArray lower_band_x{}, lower_band_y{}, lower_prediction_y{};
    std::int32_t fit_curve_count = 0;
    std::int32_t upper_band_count = 0;
    std::int32_t lower_band_count = 0;
};

// The prepared curves of a function graph, k = 1 to 3 (entry 0 unused).
struct FunctionCurves {
    std::array<PointArray, 4> extra_curve_x{}, extra_curve_y{};
    std::array<std::int32_t, 4> extra_curve_count{};
};

// What the build took from "iteste.npa" and the fitted values of "results.txt".
struct FunctionDescription {
    std::int32_t npa_kind = 0;
    std::int32_t npa_prediction_flag = 0;
    // Line 2 of "iteste.npa" as its fields keep it; npa_text_trimmed as the
    // last full build left it.
    std::string npa_text;
    std::string npa_text_trimmed;
    std::string function_text;
    std::vector<float> fitted_values;
    std::int32_t fitted_value_count = 0;
};

// The interval and point count the curve is recomputed over.
struct ExtrapolationRequest {
    float new_initial_x = 0.0f;
    float new_final_x = 0.0f;
    std::int32_t new_point_count = 0;
    bool reading_failed = false;  // a dialog field was unreadable at its latest closing
};

// The range check's own copy of the curve files, in double precision.
struct RangeCheckCopy {
    std::array<double, max_points + 1> range_check_x{}, range_check_y{};
    std::int32_t range_check_count = 0;
};

struct GraphMemory {
    DataPoints data_points;
    FittedCurves fitted_curves;
    FunctionCurves function_curves;
    GraphOptions graph_options;
    FunctionDescription function_description;
    ExtrapolationRequest extrapolation_request;
    RangeCheckCopy range_check;
    PlotArea plot_area;
    ScalingState scaling;  // value ranges, axis scaling and tick labels
    Captions captions;     // captions.legend_text is the legend line of the build
};

}  // namespace curvola
