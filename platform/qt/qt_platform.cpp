#include "platform/qt/qt_platform.h"

#include <QApplication>

#include "platform/qt/qt_platform_impl.h"

namespace curvola {

int run_qt_application(int argc, char** argv, std::function<void(Platform&)> entry) {
    QApplication application(argc, argv);
    // The platform ends the program itself, whichever window closes.
    application.setQuitOnLastWindowClosed(false);
    QtPlatform platform;
    return platform.run(std::move(entry));
}

}  // namespace curvola
