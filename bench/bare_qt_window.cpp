// A bare Qt Widgets program showing a window, the measure that start-up is
// held to: it makes the application object, shows one 800 x 600 window and,
// once that window has been painted and flushed, writes "drawn_ns <monotonic
// clock>" to its standard output and ends at once.
#include <cstdio>
#include <string_view>

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include "bench/startup_report.h"

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (reported_) return;
        reported_ = true;
        // The window is flushed after the paint: a zero timer fires once it is.
        QTimer::singleShot(0, [] {
            char line[64];
            const int n = std::snprintf(line, sizeof line, "drawn_ns %lld\n", curvola::startup_report::monotonic_ns());
            curvola::startup_report::report_and_exit(std::string_view(line, n > 0 ? static_cast<std::size_t>(n) : 0));
        });
    }

private:
    bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Window window;
    window.setWindowTitle(QStringLiteral("PLOT"));
    window.resize(800, 600);
    window.show();
    return QApplication::exec();
}
