// Drawing a 500-point data graph with error bars, both bands and the grid on
// the 2401 x 1801 canvas, the pauses on the virtual clock. The counter
// paused_s is the pausing the drawing prescribes, to compare with the time
// the drawing itself takes; recorded_only leaves the picture out.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>

#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "viewer/drawing/drawing.h"
#include "viewer/viewer.h"

namespace curvola {
namespace {

constexpr int points = 500;

void data_graph(GraphMemory& m) {
    DataPoints& d = m.data_points;
    FittedCurves& f = m.fitted_curves;
    d.graph_point_count = points;
    f.fit_curve_count = f.upper_band_count = f.lower_band_count = points;
    for (int i = 1; i <= points; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double x = 0.02 * i;
        const double half = 0.2 + 0.01 * (x - 5) * (x - 5);
        d.data_x[k] = f.fit_curve_x[k] = f.upper_band_x[k] = f.lower_band_x[k] =
            static_cast<float>(x);
        d.data_y[k] = static_cast<float>(1 + 0.3 * x + 0.4 * std::sin(7.0 * i));
        d.data_sigma[k] = 0.15f;
        f.fit_curve_y[k] = static_cast<float>(1 + 0.3 * x);
        f.upper_band_y[k] = static_cast<float>(1 + 0.3 * x + half);
        f.lower_band_y[k] = static_cast<float>(1 + 0.3 * x - half);
        f.upper_prediction_y[k] = static_cast<float>(1 + 0.3 * x + half + 0.5);
        f.lower_prediction_y[k] = static_cast<float>(1 + 0.3 * x - half - 0.5);
    }
    m.function_description.npa_prediction_flag = 1;
    GraphOptions& o = m.graph_options;
    o.opt_error_bars = o.opt_upper_band = o.opt_lower_band = o.opt_grid = true;
    o.opt_different_colors = true;
}

void draw_superzoomed(benchmark::State& state, bool render) {
    TempDir dir;  // for the scratch files of the axis scaling
    long long paused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto platform = std::make_unique<ScriptedPlatform>();
        auto viewer = std::make_unique<Viewer>(*platform);
        viewer->window_config.x_pixels = 2401;
        viewer->window_config.y_pixels = 1801;
        platform->set_window_config(viewer->window_config);
        if (render) platform->enable_rendering();
        platform->set_background_rgb(0xFFFFFF);
        platform->clear_screen();
        data_graph(viewer->graph_memory);
        state.ResumeTiming();

        draw_graph(*viewer);

        state.PauseTiming();
        paused = platform->slept_ms;
        benchmark::DoNotOptimize(platform->calls.size());
        viewer.reset();
        platform.reset();
        state.ResumeTiming();
    }
    state.counters["paused_s"] = static_cast<double>(paused) / 1000.0;
}

void BM_DrawDataGraph2401Rendered(benchmark::State& state) { draw_superzoomed(state, true); }
void BM_DrawDataGraph2401RecordedOnly(benchmark::State& state) { draw_superzoomed(state, false); }

BENCHMARK(BM_DrawDataGraph2401Rendered)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawDataGraph2401RecordedOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace curvola

// The application object gives the canvas its font database, so the labels are drawn.
int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
