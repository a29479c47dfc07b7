// A bare Qt Widgets program showing a window, the measure that start-up is
// held to: it makes the application object, shows one 800 x 600 window and,
// once that window has been painted and flushed, writes "drawn_ns <monotonic
// clock>" to its standard output and ends at once.
#include <time.h>
#include <unistd.h>

#include <cstdio>

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        if (reported_) return;
        reported_ = true;
        // The window is flushed after the paint: a zero timer fires once it is.
        QTimer::singleShot(0, [] {
            timespec t{};
            clock_gettime(CLOCK_MONOTONIC, &t);
            char line[64];
            const int n = std::snprintf(line, sizeof line, "drawn_ns %lld\n",
                                        static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
            if (n > 0 && write(1, line, static_cast<std::size_t>(n)) != n) _exit(2);
            _exit(0);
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
