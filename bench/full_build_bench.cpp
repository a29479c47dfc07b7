// A whole full build of each example on the scripted platform, with the virtual
// clock (every computation and drawing, no real sleeping), and the 500-point
// case redrawn on the 2401 x 1801 canvas.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "runtime/program_exit.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer.h"

namespace {

using namespace curvola;

std::filesystem::path example(const std::string& name) {
    return std::filesystem::path(CURVOLA_SOURCE_DIR) / "examples" / name;
}

// Runs start-up and one "&Graph 2D" with every dialog answered OK.
void full_build(ScriptedPlatform& platform, Viewer& viewer,
                std::deque<DialogAnswer> answers) {
    viewer.start_up();
    // The answers go in after start_up, which therefore sees none of them, and before the menu
    // choice whose dialogs they are for.
    platform.dialog_script = std::move(answers);
    platform.choose(3, 1);
}

// Platform and viewer are made anew inside the timed loop, so their construction and start-up
// count. The directory is filled once and shared by the iterations. The flag picks the first
// dialog to answer: 102 with three boxes set, or 107 with one.
void BM_FullBuild(benchmark::State& state, const char* name, bool data_graph) {
    TempDir dir;
    dir.copy_from(example(name));
    for (auto _ : state) {
        ScriptedPlatform platform(1024, 768);
        Viewer viewer(platform);
        if (data_graph)
            full_build(platform, viewer,
                       {{102, {}, {{1006, true}, {1012, true}, {1014, true}}, dialog_ok}, {101, {}, {}, dialog_ok}});
        else
            full_build(platform, viewer, {{107, {}, {{1006, true}}, dialog_ok}, {101, {}, {}, dialog_ok}});
        // Guards the figures: a build that stopped early would otherwise be timed as a fast one.
        if (viewer.build_mode != BuildMode::caption_editor_only) state.SkipWithError("the build did not draw");
        benchmark::DoNotOptimize(platform.calls.size());
    }
}
BENCHMARK_CAPTURE(BM_FullBuild, decay_fit, "decay-fit", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBuild, user_formula, "user-formula", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBuild, angle_fit, "angle-fit", true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBuild, function_graph, "function-graph", false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FullBuild, histogram, "histogram", false)->Unit(benchmark::kMillisecond);

// 500 data points with error bars, a 500-point curve with both bands.
void write_500_points(const TempDir& dir) {
    std::string points, sigmas;
    for (int i = 1; i <= 500; ++i) {
        // x runs from 0.02 to 10 while y falls from about 4.97 to 0.15. The first line is
        // "0.020000 4.965122", since to_string gives six decimals; the second file repeats the
        // pair and adds 0.05.
        double x = 0.02 * i;
        std::string xy = std::to_string(x) + " " + std::to_string(5.0 * std::exp(-0.35 * x));
        points += xy + "\r\n";
        sigmas += xy + " 0.05\r\n";
    }
    dir.write("GRAFIC1.DAT", points);
    dir.write("GRAFIC2.DAT", sigmas);
}

// Sets one more box than BM_FullBuild does and answers dialog 106 with 500 as well. full_build
// takes its answers by value, so each call uses up a copy and this list stays whole for the next.
const std::deque<DialogAnswer> every_option = {
    {102, {}, {{1006, true}, {1012, true}, {1014, true}, {1015, true}}, dialog_ok},
    {106, {{1009, "500"}}, {}, dialog_ok},
    {101, {}, {}, dialog_ok}};

void BM_FullBuild500Points(benchmark::State& state) {
    TempDir dir;
    dir.copy_from(example("decay-fit"));
    // Comes after copy_from, so the 500-point files stand whatever the example holds under those
    // names.
    write_500_points(dir);
    for (auto _ : state) {
        ScriptedPlatform platform(1024, 768);
        Viewer viewer(platform);
        full_build(platform, viewer, every_option);
        if (viewer.build_mode != BuildMode::caption_editor_only) state.SkipWithError("the build did not draw");
    }
}
BENCHMARK(BM_FullBuild500Points)->Unit(benchmark::kMillisecond);

void BM_Superzoom500Points(benchmark::State& state) {
    TempDir dir;
    dir.copy_from(example("decay-fit"));
    write_500_points(dir);
    ScriptedPlatform platform(1024, 768);
    Viewer viewer(platform);
    // Built once outside the loop, so that only the redraws are timed.
    full_build(platform, viewer, every_option);
    for (auto _ : state) {
        // Superzoom to 2401 x 1801, then back to 800 x 600: two redraws from memory.
        platform.dialog_script = {{101, {}, {}, dialog_ok}, {101, {}, {}, dialog_ok}};
        // Empties the record of calls so that it does not grow from one iteration to the next.
        platform.calls.clear();
        platform.choose(3, 3);
        // Checked between the two choices, while the large size should be in force; the second
        // choice then restores the size the next iteration starts from.
        if (viewer.window_config.x_pixels != 2401) state.SkipWithError("no superzoom");
        platform.choose(3, 3);
    }
    // Two redraws per iteration, so the items rate is redraws per second.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_Superzoom500Points)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
