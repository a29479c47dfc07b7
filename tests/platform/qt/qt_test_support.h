#pragma once
// The application object and helpers for driving real windows in tests.
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include "platform/platform.h"
#include "viewer/canvas_sizes.h"

namespace curvola::qt_test {

// The configuration the viewer gives the "PLOT" child for a canvas of `size`.
inline WindowConfig plot_config(CanvasSize size) {
    WindowConfig config;
    config.x_pixels = static_cast<std::int16_t>(size.width);
    config.y_pixels = static_cast<std::int16_t>(size.height);
    config.title = std::string("PLOT") + '\0' + std::string(75, ' ');
    return config;
}

inline QApplication& application() {
    static int argc = 1;
    static char name[] = "qt_tests";
    static char* argv[] = {name, nullptr};
    // Never destroyed: Qt's own statics are gone by the time a static would be.
    static QApplication* app = [] {
        // Run straight from the shell without a display, as under ctest.
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        auto* created = new QApplication(argc, argv);
        created->setQuitOnLastWindowClosed(false);
        return created;
    }();
    return *app;
}

// Runs `act` on the first modal widget of type T to appear, from inside its
// own event loop (the way a user answers a dialog).
template <class T>
void when_modal(std::function<void(T*)> act) {
    auto* timer = new QTimer;
    timer->setInterval(2);
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto* widget = dynamic_cast<T*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(widget);
        }
    });
    timer->start();
}

// Processes events until `done` holds; gives up after a generous bound.
inline bool pump_until(const std::function<bool()>& done) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 20000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Pixels of `image` in `rgb`, as (x, y) pairs.
struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
};
inline std::vector<Pixel> pixels_of(const QImage& image, unsigned rgb) {
    std::vector<Pixel> out;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == rgb) out.push_back({x, y});
    return out;
}

// The prompt that ends start-up is on `image`: a line of black text on white.
inline bool prompt_drawn(const QImage& image) {
    const std::size_t black = pixels_of(image, 0x000000).size();
    return black > 0 && pixels_of(image, 0xFFFFFF).size() > black;
}

struct Box {
    int left = 0, top = 0, right = -1, bottom = -1;
    bool empty() const { return right < left; }
};
inline Box bounds_of(const std::vector<Pixel>& pixels) {
    Box box;
    if (pixels.empty()) return box;
    box = {pixels[0].x, pixels[0].y, pixels[0].x, pixels[0].y};
    for (const Pixel& p : pixels) {
        box.left = std::min(box.left, p.x);
        box.right = std::max(box.right, p.x);
        box.top = std::min(box.top, p.y);
        box.bottom = std::max(box.bottom, p.y);
    }
    return box;
}

}  // namespace curvola::qt_test
