// The curve build against the model evaluations it makes (2k + 2 over N
// points): the counter eval_ratio is the build's time over the time of those
// evaluations alone, both measured in this run.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>

#include "curves/curve_builder.h"
#include "curves/model_library.h"
#include "tests/curves/fit_fixtures.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

// The request text in write_request spells out 500 by itself and does not follow this constant, so
// change both together.
constexpr int points = 500;
constexpr int parameters = 10;
const char* const ten_parameter_formula = "a+b*x+c*x^2+d*x^3+e*x^4+f*x^5+g*x^6+h*x^7+i*x^8+j*x^9";

// The values stand in the order a to j. With x from 0 to 0.998 each term stays within its
// coefficient, so the ten-term sum lies between 0.5 and about 1.6 and never nears overflow.
ModelParameters bench_parameters() { return {0.5, 0.4, 0.3, 0.2, 0.1, 0.05, 0.025, 0.0125, 0.00625, 0.003}; }

void write_fit(const TempDir& dir, int model) {
    fixtures::Dados d;
    d.n = points;
    d.k = parameters;
    d.x.clear();
    for (int i = 0; i < points; ++i) d.x.push_back(0.002 * i);
    const ModelParameters p = bench_parameters();
    d.starting.assign(p.begin(), p.end());
    d.model_number = model;
    dir.write("DADOS.DAD", fixtures::dados_text(d));
    std::string soais = fixtures::row_text(d.starting);
    // Builds ten rows of ten with 1e-4 on the diagonal and 1e-6 elsewhere. The matrix is
    // symmetric, and each diagonal entry outweighs the other nine in its row (9e-6 together), so
    // it is well conditioned.
    for (int r = 0; r < parameters; ++r) {
        std::vector<double> row(parameters, 1.0e-6);
        row[static_cast<std::size_t>(r)] = 1.0e-4;
        soais += fixtures::row_text(row);
    }
    dir.write("SOAIS.DAD", soais + "0.05\r\n");
    dir.write("iteste.npa", std::string("1 0\r\n   Y  = ") + ten_parameter_formula + "\r\n");
}

void write_request(const TempDir& dir) { dir.write("inifim.d", "0 1\r\n500\r\n"); }

// The abscissae match those write_fit puts into its data; y only receives results.
struct Grid {
    std::array<double, points> x{};
    std::array<double, points> y{};
    Grid() {
        for (int i = 0; i < points; ++i) x[static_cast<std::size_t>(i)] = 0.002 * i;
    }
};

// Seconds for the 2k + 2 evaluations of one build, averaged.
double evaluations_of_a_build(ModelLibrary& models, int model) {
    Grid grid;
    const ModelParameters p = bench_parameters();
    constexpr int repeats = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int r = 0; r < repeats; ++r) {
        // With ten parameters this is 22 curves, so the 20 repeats make 440 calls; the return
        // value is the time of 22.
        for (int e = 0; e < 2 * parameters + 2; ++e) {
            models.evaluate_model_curve(points, model, p, grid.y, grid.x);
            benchmark::DoNotOptimize(grid.y.data());
        }
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / repeats;
}

void BM_BuildCurveFiles(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    TempDir dir;
    write_fit(dir, model);
    CurveBuilder builder;
    ModelLibrary models;
    const double evaluations = evaluations_of_a_build(models, model);
    double build_seconds = 0.0;
    for (auto _ : state) {
        // The request is written before the inner clock starts, so eval_ratio leaves this write
        // out, while the time the library reports for the benchmark includes it.
        write_request(dir);
        const auto start = std::chrono::steady_clock::now();
        builder.build_curve_files();
        build_seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    // Mean build time over evaluation time: a 3 ms build against 2 ms of evaluations gives 1.5.
    state.counters["eval_ratio"] = build_seconds / static_cast<double>(state.iterations()) / evaluations;
}
// Model 53 is the built-in polynomial of degree six, which reads seven of the ten parameters; 0
// has no case among the built-in formulas.
BENCHMARK(BM_BuildCurveFiles)->Arg(53)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_EvaluateModelCurve(benchmark::State& state) {
    const int model = static_cast<int>(state.range(0));
    TempDir dir;
    write_fit(dir, model);
    ModelLibrary models;
    Grid grid;
    const ModelParameters p = bench_parameters();
    for (auto _ : state) {
        models.evaluate_model_curve(points, model, p, grid.y, grid.x);
        benchmark::DoNotOptimize(grid.y.data());
    }
    // Counts points, not curves, so the items rate is model values per second.
    state.SetItemsProcessed(state.iterations() * points);
}
BENCHMARK(BM_EvaluateModelCurve)->Arg(53)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace curvola

BENCHMARK_MAIN();
