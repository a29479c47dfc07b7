#include "platform/qt/title_bar.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <QEvent>
#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>
#include <QWidget>
#include <xcb/xcb.h>

namespace curvola {

namespace {

// The Motif hints through which an X11 window manager learns what a window's
// frame offers. Qt gives a window without any title-bar button every
// function, minimize and maximize among them; a title bar alone moves.
struct MotifHints {
    std::uint32_t flags, functions, decorations;
    std::int32_t input_mode;
    std::uint32_t status;
};
constexpr std::uint32_t motif_functions = 1u << 0, motif_decorations = 1u << 1;
constexpr std::uint32_t motif_function_move = 1u << 2;
constexpr std::uint32_t motif_decoration_border = 1u << 1, motif_decoration_title = 1u << 3;

void ask_x11_window_manager_for_title_only(QWidget& window) {
    // Only the X11 platform itself has a connection to talk to (the offscreen one may answer for X11 too).
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    static const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom) return;
    const MotifHints hints{motif_functions | motif_decorations, motif_function_move,
                           motif_decoration_border | motif_decoration_title, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom->atom,
                        atom->atom, 32, sizeof(hints) / 4, &hints);
    xcb_flush(connection);
    std::free(atom);
}

// Qt writes its own hints whenever it creates the native window; these follow.
class TitleOnlyHints : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WinIdChange)
            ask_x11_window_manager_for_title_only(*static_cast<QWidget*>(watched));
        return false;
    }
};

// Some window managers offer minimize whatever the hints say, and minimizing
// a dialog there hides the frame it blocks as well, leaving nothing on screen
// to answer it. A dialog minimized comes back at once, with its frame.
class NeverMinimized : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::WindowStateChange) {
            auto* dialog = static_cast<QWidget*>(watched);
            // After the window system has told the change, not inside it.
            if (dialog->isMinimized())
                QMetaObject::invokeMethod(this, [dialog] { restore(*dialog); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void restore(QWidget& dialog) {
        if (!dialog.isVisible()) return;
        for (QWidget* window : {dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr, &dialog})
            if (window && window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    }
};

}  // namespace

void set_dialog_title_bar(QWidget& dialog, bool close_box) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (close_box) flags |= Qt::WindowCloseButtonHint;
    dialog.setWindowFlags(flags);
    if (!close_box) dialog.installEventFilter(new TitleOnlyHints(&dialog));
    dialog.installEventFilter(new NeverMinimized(&dialog));
}

}  // namespace curvola
