/*
 * Runs one complete build: reads the fit and the curve request, lays out the grid, evaluates the
 * model, derives the bands and writes the results. One State carries the data between steps, and
 * curve_x and curve_y are reused in place, so the order of calls matters. Under the angle rule
 * curve_x is in radians whenever the model is evaluated and in degrees whenever lines are written.
 */
#include "curves/curve_builder.h"

#include <array>

#include "curves/curve_bands.h"
#include "curves/curve_files.h"
#include "curves/curve_grid.h"
#include "curves/fit_files.h"
#include "curves/model_library.h"
#include "runtime/text_file.h"

namespace curvola {

// The builder's storage, kept for the run.
struct CurveBuilder::State {
    FitData fit;
    CurveRequest request;
    // Decided once per build, so that every conversion of curve_x there and back agrees.
    bool angle_rule = false;
    float grid_step = 0.0f;
    std::array<double, max_curve_points> curve_x{};
    std::array<double, max_curve_points> curve_y{};
    BandStorage bands;
    ModelLibrary models;

    // These views cover only the first N points, so they are empty until a request has been read
    // and must be taken again after N changes.
    std::span<double> x() { return {curve_x.data(), count()}; }
    std::span<double> y() { return {curve_y.data(), count()}; }
    std::size_t count() const { return static_cast<std::size_t>(request.curve_point_count); }

    void evaluate() {
        models.evaluate_model_curve(request.curve_point_count, fit.model_number, fit.model_parameters,
                                    y(), x());
    }
};

CurveBuilder::CurveBuilder() : state_(std::make_unique<State>()) {}
// Defined here, where State is complete, because unique_ptr needs the full type to delete it.
CurveBuilder::~CurveBuilder() = default;

void CurveBuilder::build_curve_files() {
    State& s = *state_;

    {
        TextReader dados = TextReader::open_or_throw("DADOS.DAD", OpenMode::must_exist);
        TextReader soais = TextReader::open_or_throw("SOAIS.DAD", OpenMode::must_exist);
        read_fit_input(dados, s.fit);
        read_fit_result(soais, s.fit);
    }
    {
        TextReader inifim = TextReader::open_or_throw("INIFIM.D", OpenMode::create_if_missing);
        read_curve_request(inifim, s.request);
    }
    s.angle_rule = angle_rule_applies(s.fit.angle_in_degrees, s.fit.model_number);
    s.grid_step = build_curve_grid(s.request, s.angle_rule, s.curve_x);

    // The grid is still in radians here if the angle rule applies; converting to degrees before
    // this call would feed the model wrong abscissae.
    s.evaluate();
    curve_x_to_degrees(s.angle_rule, s.x());

    // The three files exist from here on, though the bands are written only
    // after the gradient: a build that ends in between leaves them empty when
    // they are new and as they were otherwise.
    TextWriter fitted = TextWriter::open_or_throw(fitted_curve_file);
    fitted.create_target_now();
    TextWriter upper = TextWriter::open_or_throw(upper_band_file);
    upper.create_target_now();
    TextWriter lower = TextWriter::open_or_throw(lower_band_file);
    lower.create_target_now();
    write_fitted_curve(fitted, s.x(), s.y());

    // Undoes the conversion made for the file, since the gradient evaluates the model twice per
    // parameter on this same grid.
    curve_x_to_radians(s.angle_rule, s.x());
    compute_model_gradient(s.models, s.fit.model_number, s.fit.parameter_count, s.fit.model_parameters,
                           s.x(), s.y(), s.bands);
    compute_band_half_widths(s.fit.data_point_count, s.fit.parameter_count, s.fit.parameter_covariance,
                             s.fit.residual_sigma, s.request.curve_point_count, s.bands);
    // The gradient overwrote curve_y with a stepped curve, so the fitted ordinates are computed
    // anew before the bands are laid around them.
    s.evaluate();
    curve_x_to_degrees(s.angle_rule, s.x());

    const std::size_t n = s.count();
    // Must precede the prediction band: it replaces curve_y with the centres that the next call
    // reads.
    write_confidence_band(upper, lower, s.x(), s.y(), {s.bands.confidence_half_width.data(), n});
    write_prediction_band(s.x(), s.y(), {s.bands.prediction_half_width.data(), n});
    // Comes after the band writers have committed, so a build that fails earlier does not write
    // the marker.
    write_done_marker();
}

}  // namespace curvola
