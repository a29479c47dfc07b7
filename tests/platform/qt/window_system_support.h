#pragma once
// Input that comes from the window system rather than from Qt's own widgets.
#include <QWidget>
#include <qpa/qwindowsysteminterface.h>

namespace curvola::qt_test {

// The close request a window manager sends when the user clicks the frame's close box:
// queued with the rest of the user's input, not delivered on the spot.
inline void close_as_the_window_manager_does(QWidget& frame) {
    QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::AsynchronousDelivery>(frame.windowHandle());
}

// A window manager's minimize, as Qt hears of it from the window system.
inline void minimize_as_the_window_manager_does(QWidget& window) {
    QWindowSystemInterface::handleWindowStateChanged<QWindowSystemInterface::SynchronousDelivery>(
        window.windowHandle(), Qt::WindowMinimized);
}

}  // namespace curvola::qt_test
