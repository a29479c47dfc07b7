#include "platform/qt/title_bar.h"

#include <algorithm>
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

// The X11 connection, where the program runs on X11 itself (the offscreen
// platform may answer for X11 too), or nullptr.
xcb_connection_t* x11_connection() {
    if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The atom of `name`, or XCB_ATOM_NONE.
xcb_atom_t atom_named(xcb_connection_t* connection, const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!reply) return XCB_ATOM_NONE;
    const xcb_atom_t atom = reply->atom;
    std::free(reply);
    return atom;
}

void ask_x11_window_manager_for_title_only(QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    if (!connection) return;
    const xcb_atom_t atom = atom_named(connection, "_MOTIF_WM_HINTS");
    if (atom == XCB_ATOM_NONE) return;
    const MotifHints hints{motif_functions | motif_decorations, motif_function_move,
                           motif_decoration_border | motif_decoration_title, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()), atom, atom,
                        32, sizeof(hints) / 4, &hints);
    xcb_flush(connection);
}

// Whether the window manager offers to minimize `window`. An X11 window
// manager that follows the hints says it does not; where that cannot be
// told, it is taken to offer it.
bool window_manager_offers_minimize(QWidget& window) {
    xcb_connection_t* connection = x11_connection();
    if (!connection) return true;
    const xcb_atom_t allowed = atom_named(connection, "_NET_WM_ALLOWED_ACTIONS");
    const xcb_atom_t minimize = atom_named(connection, "_NET_WM_ACTION_MINIMIZE");
    if (allowed == XCB_ATOM_NONE || minimize == XCB_ATOM_NONE) return true;
    constexpr std::uint32_t most_actions = 64;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection,
        xcb_get_property(connection, 0, static_cast<xcb_window_t>(window.winId()), allowed, XCB_ATOM_ATOM, 0,
                         most_actions),
        nullptr);
    if (!reply) return true;
    bool offers = true;
    if (reply->type == XCB_ATOM_ATOM && reply->format == 32) {
        const auto* actions = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / 4;
        offers = std::find(actions, actions + count, minimize) != actions + count;
    }
    std::free(reply);
    return offers;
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
// to answer it. A dialog minimized comes back at once, with its frame. Where
// the window manager offers no minimize on the dialog, the user minimized the
// frame, and the dialog went with it: both stay so.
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
        if (!dialog.isVisible() || !window_manager_offers_minimize(dialog)) return;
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
