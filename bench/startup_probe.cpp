// The program's start, watched: the same libraries and the same entry as
// viewer/main.cpp (run_qt_application, then viewer_main), with an event filter installed on the application object as it is
// made. It counts what start-up costs the GUI thread, and once the canvas is
// repainted with the prompt drawn into it, writes one line to its
// standard output and ends at once:
//
//   drawn_ns <monotonic clock> handoffs <n> paints <n> canvas_paints <n>
//   menus_built <n> threads <n>
//
// handoffs: queued calls the GUI thread ran (the program thread's calls and
// the work they left for later); paints: paint events of all widgets;
// canvas_paints: those of the canvas; menus_built: menus made for the menu
// bar; threads: the process's threads at that moment.
//
// With "--grab FILE" it first lets the window settle for 300 ms and saves the
// frame as it is then to FILE (PNG), for comparing the final window of two builds.

#include <atomic>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>

#include "bench/startup_report.h"
#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_platform_impl.h"
#include "viewer/viewer.h"

namespace {

// Set by the program thread before start-up begins.
std::atomic<const curvola::QtPlatform*> program_platform{nullptr};
std::string grab_file;

using curvola::startup_report::monotonic_ns;

int thread_count() {
    std::error_code error;
    int n = 0;
    for (auto it = std::filesystem::directory_iterator("/proc/self/task", error);
         !error && it != std::filesystem::directory_iterator(); it.increment(error))
        ++n;
    return n;
}

// Start-up ends with the prompt drawn at (100, 100), which leaves the text
// position at that row, past the prompt's start. Looked up on the GUI thread,
// whose calls draw, so it says what the coming paint will show.
bool prompt_in_canvas() {
    const curvola::QtPlatform* platform = program_platform;
    return platform && platform->canvas().y() == 100 && platform->canvas().x() > 100;
}

class Watcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MetaCall:
                if (!reported_) ++handoffs_;
                break;
            case QEvent::ActionAdded:
                if (!reported_ && qobject_cast<QMenuBar*>(watched)) ++menus_built_;
                break;
            case QEvent::Paint:
                if (reported_) break;
                ++paints_;
                if (dynamic_cast<curvola::CanvasView*>(watched)) {
                    ++canvas_paints_;
                    // The paint runs after this filter and the window is flushed
                    // after the paint: a zero timer fires once both are done.
                    if (prompt_in_canvas() && !report_queued_) {
                        report_queued_ = true;
                        QTimer::singleShot(0, this, [this] { prompt_on_screen(); });
                    }
                }
                break;
            default:
                break;
        }
        return false;
    }

private:
    void prompt_on_screen() {
        drawn_ns_ = monotonic_ns();
        threads_ = thread_count();
        reported_ = true;
        if (grab_file.empty()) return report();
        QTimer::singleShot(300, this, [this] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (qobject_cast<QMainWindow*>(w) && w->isVisible()) w->grab().save(QString::fromStdString(grab_file));
            report();
        });
    }

    void report() {
        char line[256];
        const int n = std::snprintf(line, sizeof line,
                                    "drawn_ns %lld handoffs %d paints %d canvas_paints %d menus_built %d threads %d\n",
                                    drawn_ns_, handoffs_, paints_, canvas_paints_, menus_built_, threads_);
        curvola::startup_report::report_and_exit(
            std::string_view(line, n > 0 ? std::min(static_cast<std::size_t>(n), sizeof line - 1) : 0));
    }

    bool reported_ = false, report_queued_ = false;
    long long drawn_ns_ = 0;
    int handoffs_ = 0, paints_ = 0, canvas_paints_ = 0, menus_built_ = 0, threads_ = 0;
};

void install_watcher() { QCoreApplication::instance()->installEventFilter(new Watcher); }
Q_COREAPP_STARTUP_FUNCTION(install_watcher)

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--grab") == 0) grab_file = argv[i + 1];
    return curvola::run_qt_application(argc, argv, [](curvola::Platform& platform) {
        program_platform = &dynamic_cast<const curvola::QtPlatform&>(platform);
        curvola::Viewer viewer(platform);
        viewer.viewer_main();
    });
}
