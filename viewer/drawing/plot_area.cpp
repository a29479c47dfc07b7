// Plot area and value ranges.
#include <cmath>

#include "runtime/numbers.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/axis_scaling.h"
#include "viewer/drawing/drawing.h"

namespace curvola {

namespace {

// The factors are single-precision constants: widened they lie slightly off
// their decimal values, so 0.7 x 600 + 5 truncates to 424.
constexpr float bottom_factor = 0.7f;
constexpr float top_factor = 0.1f;
constexpr float left_factor = 0.2f;
constexpr float right_factor = 0.9f;

std::int32_t bound(int pixels, float factor, int offset) {
    return truncate_to_int(static_cast<double>(pixels) * static_cast<double>(factor) + offset);
}

// A value range that starts empty; the first set of values to enter it
// becomes it.
class Range {
public:
    void enter(const PointArray& values, std::int32_t count) {
        for (std::int32_t i = 1; i <= used_points(count); ++i) enter(values[static_cast<std::size_t>(i)]);
    }
    // A NaN or an infinity has no place on an axis: a NaN would hide every
    // later value, an infinity push every finite point onto one edge.
    void enter(float v) {
        if (!std::isfinite(v)) return;
        if (empty_) {
            min_ = max_ = v;
            empty_ = false;
            return;
        }
        if (v > max_) max_ = v;
        if (v < min_) min_ = v;
    }
    // An empty range stays at 0 to 0.
    float min() const { return empty_ ? 0.0f : min_; }
    float max() const { return empty_ ? 0.0f : max_; }

private:
    bool empty_ = true;
    float min_ = 0.0f;
    float max_ = 0.0f;
};

}  // namespace

PlotArea compute_plot_area(int width, int height, bool axes_equal_option) {
    PlotArea area;
    int bottom_offset, top_offset;
    if (width == small_canvas.width) {
        bottom_offset = -5;
        top_offset = 15;
    } else if (width == normal_canvas.width) {
        bottom_offset = 5;
        top_offset = 5;
    } else if (width == superzoom_canvas.width) {
        bottom_offset = 140;
        top_offset = 140;
    } else {
        bottom_offset = 60;
        top_offset = 60;
    }
    area.bottom = bound(height, bottom_factor, bottom_offset);
    area.top = bound(height, top_factor, top_offset);
    area.left = bound(width, left_factor, 0);
    area.right = axes_equal_option ? area.left + (area.bottom - area.top) : bound(width, right_factor, 10);
    return area;
}

void switch_off_empty_bands(const FittedCurves& f, GraphOptions& options) {
    if (f.upper_band_count <= 0) options.opt_upper_band = false;
    if (f.lower_band_count <= 0) options.opt_lower_band = false;
}

void compute_value_ranges(const DataPoints& d, const FittedCurves& f, const FunctionCurves& extra,
                          std::int32_t npa_prediction_flag, ScalingState& s) {
    Range x, y;

    // Data ordinates reach to both ends of their error bars, whatever the
    // sign of sigma, so that a bar never leaves the range.
    for (std::int32_t i = 1; i <= used_points(d.graph_point_count); ++i) {
        const auto k = static_cast<std::size_t>(i);
        y.enter(d.data_y[k] + d.data_sigma[k]);
        y.enter(d.data_y[k] - d.data_sigma[k]);
    }
    // An empty fitted curve holds no point of this graph, so it enters no range.
    y.enter(f.fit_curve_y, f.fit_curve_count);
    const bool prediction = npa_prediction_flag != 0;
    if (f.upper_band_count > 0)
        y.enter(prediction ? f.upper_prediction_y : f.upper_band_y, f.upper_band_count);
    if (f.lower_band_count > 0)
        y.enter(prediction ? f.lower_prediction_y : f.lower_band_y, f.lower_band_count);

    x.enter(d.data_x, d.graph_point_count);
    x.enter(f.fit_curve_x, f.fit_curve_count);
    x.enter(f.upper_band_x, f.upper_band_count);
    x.enter(f.lower_band_x, f.lower_band_count);
    for (std::size_t k = 1; k <= 3; ++k) {
        x.enter(extra.extra_curve_x[k], extra.extra_curve_count[k]);
        y.enter(extra.extra_curve_y[k], extra.extra_curve_count[k]);
    }

    s.x_value_min = x.min();
    s.x_value_max = x.max();
    s.y_value_min = y.min();
    s.y_value_max = y.max();

    // A degenerate x range is widened around its value.
    if (compare_with_flat_width(s.x_value_min, s.x_value_max) < 0) {
        const float v = s.x_value_min;
        if (v > 0.0f) {
            s.x_value_min = 0.5f * v;
            s.x_value_max = 1.5f * v;
        } else if (v < 0.0f) {
            s.x_value_min = 1.5f * v;
            s.x_value_max = 0.5f * v;
        } else {
            s.x_value_min = -2.0f;
            s.x_value_max = 2.0f;
        }
    }
}

}  // namespace curvola
