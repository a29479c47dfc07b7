// The title bars of the dialogs and message boxes, as the window manager is
// told them: a dialog a title bar alone, without a system menu; a message box
// and the Save As and print dialogs a title bar with a close box; none of them
// a minimize or maximize button. On X11 the Motif hints a window manager reads
// are checked as well, and a dialog that a window manager minimizes all the
// same comes back at once.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/platform/qt/window_system_support.h"

namespace curvola {
namespace {

struct TitleBar {
    bool title = false, close = false, minimize = false, maximize = false, system_menu = false;
    bool operator==(const TitleBar&) const = default;
};
std::ostream& operator<<(std::ostream& out, const TitleBar& t) {
    return out << "{title " << t.title << ", close " << t.close << ", minimize " << t.minimize << ", maximize "
               << t.maximize << ", system menu " << t.system_menu << "}";
}

// What the flags Qt hands the window system ask for.
TitleBar from_flags(Qt::WindowFlags flags) {
    // A window without CustomizeWindowHint gets the window system's default buttons.
    const bool custom = flags.testFlag(Qt::CustomizeWindowHint);
    return {flags.testFlag(Qt::WindowTitleHint) || !custom, flags.testFlag(Qt::WindowCloseButtonHint) || !custom,
            flags.testFlag(Qt::WindowMinimizeButtonHint) || !custom,
            flags.testFlag(Qt::WindowMaximizeButtonHint) || !custom, flags.testFlag(Qt::WindowSystemMenuHint) || !custom};
}

// On X11: what the window's Motif hints let the window manager offer; none
// without the hints, where a window manager offers everything.
std::optional<TitleBar> from_motif_hints(QWidget& window) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11) return std::nullopt;
    xcb_connection_t* c = x11->connection();
    const char name[] = "_MOTIF_WM_HINTS";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
    if (!atom) return std::nullopt;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, static_cast<xcb_window_t>(window.winId()), atom->atom, atom->atom, 0, 5), nullptr);
    std::free(atom);
    TitleBar offered{true, true, true, true, true};
    if (reply && xcb_get_property_value_length(reply) >= 12) {
        const auto* hints = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        const std::uint32_t flags = hints[0], functions = hints[1], decorations = hints[2];
        const bool all = functions & 1u;
        if (flags & 1u) {  // the functions are given
            offered.close = all != bool(functions & (1u << 5));
            offered.minimize = all != bool(functions & (1u << 3));
            offered.maximize = all != bool(functions & (1u << 4));
        }
        if (flags & 2u) {  // the decorations are given
            offered.title = decorations & (1u << 3);
            offered.system_menu = decorations & (1u << 4);
        }
    }
    std::free(reply);
    return offered;
}

struct TitleBarCase {
    const char* name;
    TitleBar expected;
    // Opens the window; `look` is called on it once it shows, and closes it.
    std::function<void(QtPlatform&, const std::function<void(QWidget*)>& look)> open;
};

void PrintTo(const TitleBarCase& c, std::ostream* os) { *os << c.name; }

constexpr TitleBar title_only{true, false, false, false, false};
// Qt asks for the system menu with any title-bar button: the close box needs it on some systems.
constexpr TitleBar title_and_close{true, true, false, false, true};

void open_template(QtPlatform& platform, int id, const std::function<void(QWidget*)>& look) {
    Platform& p = platform;
    ASSERT_TRUE(p.dialog_init(id));
    qt_test::when_modal<TemplateDialog>([look](TemplateDialog* dialog) { look(dialog); });
    p.dialog_run_modal();
    p.dialog_release();
}

void open_box(QtPlatform& platform, MessageBoxType type, const std::function<void(QWidget*)>& look) {
    qt_test::when_modal<QMessageBox>([look](QMessageBox* box) { look(box); });
    Platform& p = platform;
    p.show_message_box("Text", "Attention", type);
}

template <class Dialog>
void open_queued(QtPlatform& platform, const std::function<void()>& start, const std::function<void(QWidget*)>& look) {
    (void)platform;
    bool seen = false;
    qt_test::when_modal<Dialog>([look, &seen](Dialog* dialog) {
        seen = true;
        look(dialog);
    });
    start();
    ASSERT_TRUE(qt_test::pump_until([&] { return seen && !QApplication::activeModalWidget(); }));
}

const TitleBarCase title_bar_cases[] = {
    {"CaptionEditor", title_only, [](QtPlatform& p, auto& look) { open_template(p, caption_dialog::id, look); }},
    {"Settings", title_only, [](QtPlatform& p, auto& look) { open_template(p, settings_dialog::id, look); }},
    {"Extrapolation", title_only,
     [](QtPlatform& p, auto& look) { open_template(p, extrapolation_dialog::id, look); }},
    {"Options", title_only, [](QtPlatform& p, auto& look) { open_template(p, options_dialog::id, look); }},
    {"Notice", title_and_close,
     [](QtPlatform& p, auto& look) { open_box(p, MessageBoxType::ok_exclamation, look); }},
    {"Question", title_and_close,
     [](QtPlatform& p, auto& look) { open_box(p, MessageBoxType::yes_no_exclamation, look); }},
    {"AlreadyRunning", title_and_close,
     [](QtPlatform&, auto& look) {
         qt_test::when_modal<QMessageBox>([look](QMessageBox* box) { look(box); });
         show_already_running_notice("/tmp");
     }},
    {"SaveAs", title_and_close,
     [](QtPlatform& p, auto& look) {
         open_queued<QFileDialog>(p, [&p] { qt_test::find_item(p, "&Save...", true)->trigger(); }, look);
     }},
    {"Print", title_and_close,
     [](QtPlatform& p, auto& look) {
         open_queued<QPrintDialog>(p, [&p] { static_cast<Platform&>(p).click_menu_item(MenuCommand::print); }, look);
     }},
};

class DialogTitleBar : public testing::TestWithParam<TitleBarCase> {};

TEST_P(DialogTitleBar, HasNoMinimizeMaximizeOrSystemMenu) {
    const TitleBarCase& c = GetParam();
    qt_test::application();
    QtPlatform platform;
    bool looked = false;
    c.open(platform, [&](QWidget* window) {
        looked = true;
        ASSERT_NE(window->windowHandle(), nullptr);
        EXPECT_EQ(from_flags(window->windowHandle()->flags()), c.expected);
        if (const std::optional<TitleBar> offered = from_motif_hints(*window)) {
            EXPECT_EQ(*offered, c.expected) << "in the Motif hints";
        }
        // Gone as the user's Escape ends it.
        window->close();
        if (window->isVisible()) qobject_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(looked);
}

// Some window managers offer minimize whatever the window asks for, and hide
// the frame together with its dialog. Both come back at once: the screen never
// stays empty while a dialog waits for its answer.
TEST_P(DialogTitleBar, ComesBackWhenTheWindowManagerMinimizesIt) {
    const TitleBarCase& c = GetParam();
    qt_test::application();
    QtPlatform platform;
    platform.frame().show();
    bool looked = false;
    c.open(platform, [&](QWidget* window) {
        looked = true;
        QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
        for (QWidget* minimized : {owner, window})
            if (minimized && minimized->windowHandle()) qt_test::minimize_as_the_window_manager_does(*minimized);
        ASSERT_TRUE(window->isMinimized());
        for (int turn = 0; turn < 5; ++turn) QCoreApplication::processEvents();
        EXPECT_FALSE(window->isMinimized());
        EXPECT_TRUE(window->isVisible());
        if (owner) {
            EXPECT_FALSE(owner->isMinimized()) << "the frame";
        }
        window->close();
        if (window->isVisible()) qobject_cast<QDialog*>(window)->reject();
    });
    EXPECT_TRUE(looked);
    platform.frame().hide();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, DialogTitleBar, testing::ValuesIn(title_bar_cases),
                         [](const testing::TestParamInfo<TitleBarCase>& info) { return info.param.name; });

}  // namespace
}  // namespace curvola
