#pragma once
// A journey through the real window: the program runs on its thread while a
// step plays the user on the GUI thread every few milliseconds (choosing menu
// items, answering dialogs). A journey that stalls fails and ends the event
// loop instead of holding the test run.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QCoreApplication>
#include <QTimer>
#include <QWidget>

#include "platform/qt/qt_platform_impl.h"

namespace curvola::qt_test {

struct JourneyLimits {
    int step_ms = 5;
    int stall_ms = 60000;  // far beyond a journey's own pauses
};

// Runs `entry` in `platform` until the program ends; returns its exit status.
// `where` tells how far the journey came, for the failure of one that stalls;
// `stalled`, when given, is set to whether it did.
inline int run_journey(QtPlatform& platform, std::function<void(Platform&)> entry,
                       const std::function<void()>& step, const std::function<std::string()>& where = {},
                       JourneyLimits limits = {}, bool* stalled = nullptr) {
    if (stalled) *stalled = false;
    QTimer poll;
    poll.setInterval(limits.step_ms);
    QObject::connect(&poll, &QTimer::timeout, step);
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [&] {
        poll.stop();
        if (stalled) *stalled = true;
        std::string open = "no dialog";
        if (QWidget* modal = QApplication::activeModalWidget())
            open = std::string(modal->metaObject()->className()) + " \"" + modal->windowTitle().toStdString() +
                   "\"";
        ADD_FAILURE() << "the journey stalled after " << limits.stall_ms << " ms"
                      << (where ? " at " + where() : std::string()) << ", with " << open << " open";
        // Ends every event loop, a dialog's too.
        QCoreApplication::exit(99);
    });
    poll.start();
    watchdog.start(limits.stall_ms);
    const int status = platform.run(std::move(entry));
    poll.stop();
    watchdog.stop();
    return status;
}

}  // namespace curvola::qt_test
