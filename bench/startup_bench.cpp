// Start-up to the prompt in the real window (offscreen), against a minimal Qt
// Widgets program that opens one window, in the same run. Each iteration is a
// fresh process, as a user's start is: it makes the application object, opens
// the window(s) and ends.
#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>

#include <QApplication>
#include <QWidget>

#include "platform/qt/qt_platform_impl.h"
#include "runtime/program_exit.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer.h"

namespace {

// The two pauses of 100 ms that start-up makes while the window settles.
constexpr int prescribed_pause_ms = 200;

void in_child_process(benchmark::State& state, const std::function<void()>& body) {
    pid_t pid = fork();
    if (pid == 0) {
        int argc = 1;
        char name[] = "curvola-bench";
        char* argv[] = {name, nullptr};
        QApplication application(argc, argv);
        application.setQuitOnLastWindowClosed(false);
        body();
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the child process failed");
}

void BM_MinimalWindow(benchmark::State& state) {
    for (auto _ : state) {
        in_child_process(state, [] {
            QWidget window;
            window.setWindowTitle("PLOT");
            window.resize(800, 600);
            window.show();
            QCoreApplication::processEvents();
        });
    }
}
BENCHMARK(BM_MinimalWindow)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

void BM_StartUpToPrompt(benchmark::State& state) {
    curvola::TempDir dir;  // an empty directory: no data, no curves
    for (auto _ : state) {
        in_child_process(state, [] {
            curvola::QtPlatform platform;
            platform.run([](curvola::Platform& p) {
                curvola::Viewer viewer(p);
                viewer.start_up();
                throw curvola::ProgramExit{0};
            });
        });
    }
    state.counters["prescribed_pause_ms"] = prescribed_pause_ms;
}
BENCHMARK(BM_StartUpToPrompt)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
