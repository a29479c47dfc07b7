// Start-up from process start to the prompt on the screen, against a bare Qt
// Widgets program showing a window, side by side in the same run.
//
// Both are real processes, started with fork and exec from this one in an
// empty temporary directory of their own (a fresh one for every start), so
// the dynamic linking, the application object, the fonts and the first
// window are all inside the time. The program is bench/startup_probe: the
// program's own entry (viewer/main.cpp's) built from the same libraries as
// Curvola, with an event filter that notes the first repaint of the canvas
// that shows the prompt; so the shipped program carries nothing for the
// benchmark, and the time ends when the prompt is on the screen, not when it
// is in the canvas.
// The bare program notes when its window has been painted. Each writes that
// moment of the monotonic clock, which this process compares with the moment
// before it started the child.
//
// BM_StartUpAgainstBareWindow: time to the prompt; its counters are the bare
// window's time and the ratio of start-up outside its two pauses of 100 ms to
// the bare window.
// BM_StartUpHandOffsAndRepaints: what start-up costs the GUI thread, counted:
// the queued calls it runs (handoffs), paint events (paints), canvas paints,
// menus built for the bar, and the threads of the process once the prompt is
// shown: the work the GUI thread does before the prompt shows.
// Set CURVOLA_STARTUP_BASELINE to another build's startup_probe to measure it
// in the same run: timed in the same iterations (baseline_* counters) and
// counted (BM_StartUpHandOffsAndRepaints/baseline).
//
// The window system is the one QT_QPA_PLATFORM names, offscreen when unset;
// under Xvfb: QT_QPA_PLATFORM=xcb xvfb-run -a -s '-screen 0 1280x1024x24' startup_bench
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>

#include "bench/startup_report.h"
#include "tests/support/temp_dir.h"

namespace {

// The two pauses of 100 ms that start-up makes while the window settles.
constexpr double prescribed_pause_ms = 200;

using curvola::startup_report::monotonic_ns;

// What one start reported: the keys and numbers of its line, and the time
// from before the fork to its "drawn_ns".
struct Start {
    bool ok = false;
    double ms = 0;
    std::map<std::string, double> values;
};

// Starts `program` in `dir` and reads its report.
Start start_program(const std::string& program, const std::filesystem::path& dir) {
    Start start;
    int out[2];
    if (pipe(out) != 0) return start;
    const long long before = monotonic_ns();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, 2);
        if (chdir(dir.c_str()) != 0) _exit(127);
        execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[512];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    std::istringstream words(text);
    for (std::string key; words >> key;) words >> start.values[key];
    auto drawn = start.values.find("drawn_ns");
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0 && drawn != start.values.end()) {
        start.ok = true;
        start.ms = (drawn->second - static_cast<double>(before)) / 1e6;
    }
    return start;
}

// A fresh empty directory for each start, inside one temporary directory.
class Directories {
public:
    std::filesystem::path next() {
        std::filesystem::path dir = root_.path() / std::to_string(++count_);
        std::filesystem::create_directory(dir);
        return dir;
    }

private:
    curvola::TempDir root_{false};
    int count_ = 0;
};

void BM_StartUpAgainstBareWindow(benchmark::State& state) {
    const char* baseline = std::getenv("CURVOLA_STARTUP_BASELINE");
    Directories dirs;
    double bare_sum = 0, start_sum = 0, baseline_sum = 0;
    for (auto _ : state) {
        const Start bare = start_program(CURVOLA_BARE_WINDOW, dirs.next());
        const Start start = start_program(CURVOLA_STARTUP_PROBE, dirs.next());
        Start base;
        if (baseline) base = start_program(baseline, dirs.next());
        if (!bare.ok || !start.ok || (baseline && !base.ok)) {
            state.SkipWithError("a program did not report its window");
            break;
        }
        bare_sum += bare.ms;
        start_sum += start.ms;
        baseline_sum += base.ms;
        state.SetIterationTime(start.ms / 1000);
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0 || bare_sum <= 0) return;
    state.counters["bare_window_ms"] = bare_sum / n;
    state.counters["pauses_ms"] = prescribed_pause_ms;
    state.counters["ratio_outside_pauses"] = (start_sum / n - prescribed_pause_ms) / (bare_sum / n);
    if (baseline) {
        state.counters["baseline_ms"] = baseline_sum / n;
        state.counters["baseline_ratio_outside_pauses"] = (baseline_sum / n - prescribed_pause_ms) / (bare_sum / n);
    }
}
BENCHMARK(BM_StartUpAgainstBareWindow)->Unit(benchmark::kMillisecond)->MinTime(4.0)->UseManualTime();

void BM_StartUpHandOffsAndRepaints(benchmark::State& state, const char* program) {
    Directories dirs;
    std::map<std::string, double> sums;
    for (auto _ : state) {
        const Start start = start_program(program, dirs.next());
        if (!start.ok) {
            state.SkipWithError("the program did not report its window");
            break;
        }
        for (const auto& [key, value] : start.values)
            if (key != "drawn_ns") sums[key] += value;
        state.SetIterationTime(start.ms / 1000);
    }
    const double n = static_cast<double>(state.iterations());
    if (n == 0) return;
    for (const auto& [key, sum] : sums) state.counters[key] = sum / n;
}
BENCHMARK_CAPTURE(BM_StartUpHandOffsAndRepaints, program, CURVOLA_STARTUP_PROBE)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (const char* baseline = std::getenv("CURVOLA_STARTUP_BASELINE"))
        benchmark::RegisterBenchmark("BM_StartUpHandOffsAndRepaints/baseline", BM_StartUpHandOffsAndRepaints, baseline)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5)
            ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
