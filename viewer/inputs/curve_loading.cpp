// Loading the curves of a full build: the range check, a clean window, and the curve
// files read into the graph memory.
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/text_file.h"
#include "viewer/canvas_sizes.h"
#include "viewer/inputs/point_files.h"
#include "viewer/inputs/inputs.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

// A band read in step with its prediction file, which (for a data graph) gives
// the shared abscissae. The first point that either file cannot supply ends it.
std::int32_t read_band(bool option, bool with_prediction, const std::string& band_name,
                       const std::string& prediction_name, PointArray& band_x, PointArray& band_y,
                       PointArray& prediction_y) {
    if (!option) return 0;
    std::optional<TextReader> prediction;
    if (with_prediction) prediction = TextReader::open(prediction_name, OpenMode::create_if_missing);
    std::optional<TextReader> band = TextReader::open(band_name, OpenMode::create_if_missing);
    if (!band) return -1;
    std::int32_t k = 1;
    for (; k <= max_points; ++k) {
        if (!read_record_retrying(*band, {band_x[k], band_y[k]})) break;
        if (with_prediction && !(prediction && read_record_retrying(*prediction, {band_x[k], prediction_y[k]})))
            break;
    }
    return k - 1;
}

}  // namespace

void load_curve_files(Viewer& viewer) {
    GraphMemory& m = viewer.graph_memory;
    const GraphOptions& o = m.graph_options;
    FittedCurves& f = m.fitted_curves;
    const std::int32_t points = m.data_points.graph_point_count;

    check_graph_range(viewer);
    viewer.platform.set_background_rgb(white_rgb);
    viewer.platform.clear_screen();

    f.fit_curve_count = read_points_retrying<float>("GRAFIC3.DAT", PointSpan<float>(f.fit_curve_x),
                                                    PointSpan<float>(f.fit_curve_y));
    f.upper_band_count = read_band(o.opt_upper_band, points > 0, "GRAF2SUP.DAT", "PREDICT_SUP.DAT",
                                   f.upper_band_x, f.upper_band_y, f.upper_prediction_y);
    f.lower_band_count = read_band(o.opt_lower_band, points > 0, "GRAF2INF.DAT", "PREDICT_INF.DAT",
                                   f.lower_band_x, f.lower_band_y, f.lower_prediction_y);

    PointSpan<float> sigma(m.data_points.data_sigma);
    if (!o.opt_error_bars || !read_sigma_counted("GRAFIC2.DAT", points, sigma))
        for (std::int32_t k = 1; k <= points; ++k) sigma[k] = 0.0f;

    if (points == 0) {
        FunctionCurves& extra = m.function_curves;
        const char* names[] = {"graf_4.dat", "graf_5.dat", "graf_6.dat"};
        for (int k = 1; k <= 3; ++k)
            extra.extra_curve_count[k] = read_points_first_failure<float>(
                names[k - 1], PointSpan<float>(extra.extra_curve_x[k]), PointSpan<float>(extra.extra_curve_y[k]),
                /*open_must_succeed=*/true);
    }
}

}  // namespace curvola
