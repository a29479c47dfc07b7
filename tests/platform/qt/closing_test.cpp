// Closing the frame through the window system while the program waits for the
// user: in one of its dialogs, a message box, the Save As or print dialog, or
// in a long pause. The close ends what is open as its Cancel, and then the
// program, at once.
#include <atomic>
#include <functional>
#include <string>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <gtest/gtest.h>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/platform/qt/window_system_support.h"
#include "tests/support/journey.h"
#include "tests/support/temp_dir.h"
#include "viewer/menu_positions.h"

namespace curvola {
namespace {

// How long after the close the program may take to end, and a pause far longer
// than that. The sanitizers slow Qt's own teardown of the file dialog several times.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 close_deadline_ms = 3000;
#else
constexpr qint64 close_deadline_ms = 1000;
#endif
constexpr int long_pause_ms = 5000;

// Runs a program that does `wait` once, at start-up or in a menu action it
// chooses itself, and closes the frame as the window manager does once
// `waiting()` holds. The exit status; `ms_to_end` is the time from the close to
// the end of the run, -1 without a close.
struct ClosedRun {
    int status = -1;
    qint64 ms_to_end = -1;
};
ClosedRun run_and_close(bool in_an_action, const std::function<void(Platform&)>& wait,
                        const std::function<bool()>& waiting) {
    QtPlatform platform;
    std::atomic<bool> idle{false};
    bool chosen = false, closed = false;
    QElapsedTimer since_close;
    ClosedRun run;
    run.status = qt_test::run_journey(
        platform,
        [&](Platform& p) {
            if (in_an_action) p.append_menu_item(default_menu::view, "&Wait", [&](bool) { wait(p); });
            else wait(p);
            idle = true;
            for (;;) p.sleep_ms(10);
        },
        [&] {
            if (closed) return;
            if (in_an_action && !chosen && idle) {
                if (QAction* item = qt_test::find_item(platform, "&Wait", true)) {
                    chosen = true;
                    item->trigger();
                }
                return;
            }
            if (!waiting()) return;
            closed = true;
            since_close.start();
            qt_test::close_as_the_window_manager_does(platform.frame());
        },
        {}, {.step_ms = 5, .stall_ms = 15000});
    if (closed) run.ms_to_end = since_close.elapsed();
    return run;
}

QWidget* open_modal() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() ? modal : nullptr;
}

enum class Open { dialog, message_box, save_as, print };

struct OpenCase {
    const char* name;
    Open open;
    bool in_an_action;
};

void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.name; }

class CloseWithAWindowOpen : public testing::TestWithParam<OpenCase> {};

TEST_P(CloseWithAWindowOpen, EndsItAsItsCancelAndThenTheProgram) {
    const OpenCase& c = GetParam();
    qt_test::application();
    TempDir dir;
    std::atomic<int> answer{-1};
    std::atomic<bool> went_on{false};  // the program got past its next pause
    const ClosedRun run = run_and_close(
        c.in_an_action,
        [&](Platform& p) {
            switch (c.open) {
                case Open::dialog:
                    p.dialog_init(settings_dialog::id);
                    answer = p.dialog_run_modal();
                    p.dialog_release();
                    break;
                case Open::message_box:
                    answer = p.show_message_box("Equal scales?", "Attention", MessageBoxType::yes_no_exclamation);
                    break;
                case Open::save_as:
                    p.menu_command_save()(false);
                    break;
                case Open::print:
                    // The print dialog opens once this action has returned.
                    p.click_menu_item(MenuCommand::print);
                    return;
            }
            p.sleep_ms(100);
            went_on = true;
        },
        [&] {
            QWidget* modal = open_modal();
            switch (c.open) {
                case Open::dialog: return dynamic_cast<TemplateDialog*>(modal) != nullptr;
                case Open::message_box: return dynamic_cast<QMessageBox*>(modal) != nullptr;
                case Open::save_as: return dynamic_cast<QFileDialog*>(modal) != nullptr;
                case Open::print: return dynamic_cast<QPrintDialog*>(modal) != nullptr;
            }
            return false;
        });
    ASSERT_GE(run.ms_to_end, 0) << "the window never opened";
    EXPECT_LT(run.ms_to_end, close_deadline_ms);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(open_modal(), nullptr);
    EXPECT_FALSE(went_on) << "the program went on after the close";
    if (c.open == Open::dialog) {
        EXPECT_EQ(answer, dialog_cancel);
    } else if (c.open == Open::message_box) {
        EXPECT_EQ(answer, message_box_no);  // its Escape answer
    }
    EXPECT_TRUE(files_in(dir.path()).empty());
}

const OpenCase open_cases[] = {
    {"DialogInAnAction", Open::dialog, true},
    {"DialogAtStartUp", Open::dialog, false},
    {"MessageBoxInAnAction", Open::message_box, true},
    {"MessageBoxAtStartUp", Open::message_box, false},
    {"SaveAs", Open::save_as, true},
    {"Print", Open::print, true},
};
INSTANTIATE_TEST_SUITE_P(Closing, CloseWithAWindowOpen, testing::ValuesIn(open_cases),
                         [](const testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

// A close during a long pause is acted on at once, not when the pause is over.
class CloseInALongPause : public testing::TestWithParam<bool> {};

TEST_P(CloseInALongPause, EndsTheProgramAtOnce) {
    const bool in_an_action = GetParam();
    qt_test::application();
    std::atomic<bool> pausing{false}, went_on{false};
    QElapsedTimer since_pause;
    const ClosedRun run = run_and_close(
        in_an_action,
        [&](Platform& p) {
            pausing = true;
            p.sleep_ms(long_pause_ms);
            went_on = true;
        },
        [&] {
            if (!pausing) return false;
            if (!since_pause.isValid()) since_pause.start();
            return since_pause.elapsed() >= 100;
        });
    ASSERT_GE(run.ms_to_end, 0);
    EXPECT_LT(run.ms_to_end, close_deadline_ms);
    EXPECT_EQ(run.status, 0);
    EXPECT_FALSE(went_on);
}

INSTANTIATE_TEST_SUITE_P(Closing, CloseInALongPause, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& info) {
                             return info.param ? "InAnAction" : "AtStartUp";
                         });

}  // namespace
}  // namespace curvola
