// The real window's ready-made commands and the end of the program: Pause
// holds the program thread until it is chosen again, Save and Print tell the
// user when they fail, and only the exit mode that closes without asking ends
// the event loop with the program.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <ostream>
#include <string>

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"
#include "runtime/program_exit.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/platform/qt/window_fixture.h"
#include "tests/support/journey.h"
#include "tests/support/temp_dir.h"
#include "viewer/canvas_sizes.h"
#include "viewer/menu_positions.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;

class QtCommands : public qt_test::WindowTest {};

// An empty text means that no message has appeared yet; the print test waits on that.
struct Shown {
    QString caption, text;
};

// Records and closes the first message box to appear.
void record_message(Shown& shown) {
    // The handler must be set before the command that opens the box, and shown must outlive it
    // because it is captured by reference. The texts are copied before the click, which closes the
    // box and lets the command go on.
    qt_test::when_modal<QMessageBox>([&shown](QMessageBox* box) {
        shown = {box->windowTitle(), box->text()};
        box->buttons().front()->click();
    });
}

TEST_F(QtCommands, PauseHoldsTheProgramThreadUntilChosenAgain) {
    // Counts the turns of the program's loop. A count that stands still shows that the thread is
    // held.
    std::atomic<int> ticks{0};
    std::atomic<bool> ready{false};
    int pauses = 0;          // how often the command ran
    int ticks_paused = -1;   // when it paused
    bool held = false;       // no tick while paused
    QElapsedTimer since_pause;
    // The steps below run again and again while the program does, so each call does at most one
    // stage's work and returns. Waiting inside a step would hold up the events the test depends
    // on.
    enum class Stage { starting, pausing, paused, resuming, done } stage = Stage::starting;
    auto choose = [&](const char* text) {
        QAction* item = qt_test::find_item(platform, text, true);
        if (item) item->trigger();
        else ADD_FAILURE() << "no active item " << text;
    };
    const int status = qt_test::run_journey(
        platform,
        [&](Platform& p) {
            // With this mode the exit from the Quit item ends the run by itself, with no one
            // closing the window.
            p.set_exit_mode(exit_mode_no_persist);
            // Counts how often the command ran; it runs while the program thread
            // sleeps, so no tick can fall between the command and the count.
            p.append_menu_item(default_menu::state, "Pause &here", [&, pause = p.menu_command_pause()](bool checked) {
                // The command has to return while the pause is in force: the count after it must
                // reach 1 before the steps can move on and choose the item again.
                pause(checked);
                // Only the first run pauses. The second one resumes, and must not overwrite the
                // tick that the count is compared with.
                if (++pauses == 1) ticks_paused = ticks;
            });
            p.append_menu_item(default_menu::state, "&Quit", [](bool) { exit_program(0); });
            // Set only once both items exist, as the first step looks for one of them at once.
            ready = true;
            for (;;) {
                p.sleep_ms(5);
                ++ticks;
            }
        },
        [&] {
            if (!ready) return;
            switch (stage) {
                case Stage::starting:
                    choose("Pause &here");
                    stage = Stage::pausing;
                    break;
                case Stage::pausing:
                    // Choosing the item does not prove that its command has run, so the clock
                    // starts only when the count says so.
                    if (pauses != 1) break;
                    since_pause.start();
                    stage = Stage::paused;
                    break;
                case Stage::paused:
                    // Some sixty ticks of the program's loop.
                    if (since_pause.elapsed() < 300) break;
                    held = ticks == ticks_paused;
                    choose("Pause &here");
                    stage = Stage::resuming;
                    break;
                case Stage::resuming:
                    // A second run of the command is not enough: the loop must also turn again. If
                    // it paused at tick 40, Quit is chosen at tick 43 or later.
                    if (pauses != 2 || ticks < ticks_paused + 3) break;
                    choose("&Quit");
                    stage = Stage::done;
                    break;
                case Stage::done: break;
            }
        },
        [&] { return "stage " + std::to_string(static_cast<int>(stage)) + ", tick " + std::to_string(ticks); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stage, Stage::done);
    EXPECT_EQ(pauses, 2);
    EXPECT_TRUE(held) << "the program thread went on from tick " << ticks_paused << " while paused";
}

TEST_F(QtCommands, SaveThatCannotWriteTellsTheUser) {
    TempDir dir;
    ASSERT_TRUE(use_canvas(normal_canvas));
    // The parent folder does not exist, so the file cannot be created and the save has to fail.
    const fs::path target = dir.path() / "no-such-folder" / "graph.bmp";
    const QString typed = QString::fromStdString(target.string());
    qt_test::when_modal<QFileDialog>([typed](QFileDialog* dialog) {
        dialog->selectFile(typed);
        // QFileDialog makes accept() protected, so it is called through QDialog, where it is
        // public. The call is virtual and still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    Shown shown;
    record_message(shown);
    // Both handlers must be waiting by now: the command opens the file dialog and then the message
    // box, and the results are checked as soon as it returns.
    p.menu_command_save()(false);
    EXPECT_EQ(shown.caption.toStdString(), "Attention");
    EXPECT_EQ(shown.text.toStdString(), "The file could not be saved: " + target.string());
    EXPECT_FALSE(fs::exists(target));
}

TEST_F(QtCommands, PrintThatCannotStartTellsTheUser) {
    TempDir dir;
    ASSERT_TRUE(use_canvas(normal_canvas));
    // Printing to a PDF file needs no real printer. The first file name is one that can be
    // written, so the dialog has no reason to refuse it.
    platform.printer().setOutputFormat(QPrinter::PdfFormat);
    platform.printer().setOutputFileName(QString::fromStdString((dir.path() / "graph.pdf").string()));
    // The dialog accepts its settings; then the output goes where nothing can be written.
    const fs::path unwritable = dir.path() / "no-such-folder" / "graph.pdf";
    QPrinter& printer = platform.printer();
    qt_test::when_modal<QPrintDialog>([&printer, unwritable](QPrintDialog* dialog) {
        // The signal is named through QDialog because QPrintDialog adds an accepted signal of its
        // own that carries the printer. The slot runs inside accept(), so the unwritable name is
        // in place before printing starts.
        QObject::connect(dialog, &QDialog::accepted, [&printer, unwritable] {
            printer.setOutputFileName(QString::fromStdString(unwritable.string()));
        });
        dialog->accept();
    });
    Shown shown;
    record_message(shown);
    p.click_menu_item(MenuCommand::print);
    // Unlike the save command, the print item returns before its dialog opens, so events must be
    // processed until the message has been recorded.
    ASSERT_TRUE(qt_test::pump_until([&] { return !shown.text.isEmpty(); }));
    EXPECT_EQ(shown.caption.toStdString(), "Attention");
    EXPECT_EQ(shown.text.toStdString(), "The window could not be printed.");
    EXPECT_FALSE(fs::exists(unwritable));
}

// --- exit modes -----------------------------------------------------------------------

struct ExitCase {
    const char* name;
    int mode;                 // -1: never set
    bool ends_in_an_action;   // exit_program(5) in a menu action, or the program's entry returns
    bool closes_by_itself;
};

// GoogleTest finds this function by its name and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const ExitCase& c, std::ostream* os) { *os << c.name; }
std::string exit_case_name(const testing::TestParamInfo<ExitCase>& info) { return info.param.name; }

class QtExitModes : public testing::TestWithParam<ExitCase> {};

TEST_P(QtExitModes, TheWindowStaysUntilTheUserClosesItUnlessNoPersist) {
    const ExitCase& c = GetParam();
    qt_test::application();
    QtPlatform platform;
    std::atomic<bool> ended{false};
    bool closed_by_user = false;
    bool visible_after_the_end = false;
    QElapsedTimer since_end;
    const int status = qt_test::run_journey(
        platform,
        [&](Platform& p) {
            // With -1 the mode is left alone, so these cases check what the platform does by
            // default.
            if (c.mode != -1) p.set_exit_mode(c.mode);
            if (!c.ends_in_an_action) {
                ended = true;
                return;
            }
            p.append_menu_item(1, "&Finish", [&](bool) {
                // Set before the exit, since the lines after exit_program are not reached.
                ended = true;
                exit_program(5);
            });
            // The item is triggered through the frame's event loop, in the thread the frame
            // belongs to, while the program goes on to sleep in the loop below until the action
            // ends it.
            QMetaObject::invokeMethod(&platform.frame(),
                                      [&] { qt_test::find_item(platform, "&Finish", true)->trigger(); });
            for (;;) p.sleep_ms(100);
        },
        [&] {
            if (!ended || closed_by_user) return;
            if (!since_end.isValid()) since_end.start();
            // Long enough for an ending loop to have ended.
            if (since_end.elapsed() < 200) return;
            // Read before close(), which hides the window. The flag set next keeps later steps
            // from closing it a second time.
            visible_after_the_end = platform.frame().isVisible();
            closed_by_user = true;
            platform.frame().close();
        },
        [&] { return std::string(ended ? "after" : "before") + " the end of the program"; });
    // The status comes from the way the program ended, even when the window stays open and the
    // user closes it later: 5 from the action, 0 from a plain return.
    EXPECT_EQ(status, c.ends_in_an_action ? 5 : 0);
    // When the event loop ends with the program, the steps stop before their 200 ms are over and
    // never close the window. A window that stays is closed by the step.
    EXPECT_EQ(closed_by_user, !c.closes_by_itself);
    if (!c.closes_by_itself) {
        EXPECT_TRUE(visible_after_the_end);
    }
}

// Modes 1 and 3 and no mode at all leave the window open; the no-persist mode alone closes it,
// whether the program ends in an action or by returning.
const ExitCase exit_cases[] = {
    {"NeverSetActionEnds", -1, true, false},
    {"NeverSetEntryReturns", -1, false, false},
    {"ModeOneActionEnds", 1, true, false},
    {"ModeThreeActionEnds", 3, true, false},
    {"ModeThreeEntryReturns", 3, false, false},
    {"NoPersistActionEnds", exit_mode_no_persist, true, true},
    {"NoPersistEntryReturns", exit_mode_no_persist, false, true},
};
// The case names become part of the test names, so they must be unique and made of letters, digits
// and underscores only.
INSTANTIATE_TEST_SUITE_P(Modes, QtExitModes, testing::ValuesIn(exit_cases), exit_case_name);

}  // namespace
}  // namespace curvola
