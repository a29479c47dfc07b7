/*
 * Runs the whole viewer in a real Qt window while a callback plays the user. The journey calls
 * this step again and again, so a step must look at what is on the screen, act only when its
 * moment has come, and remember in captured variables what it has done. Choosing "&Main menu" ends
 * a journey with status 0; one that makes no progress is ended by a time limit.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <filesystem>
#include <vector>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/support/example_dir.h"
#include "tests/support/journey.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer.h"

namespace curvola {
namespace {

using qt_test::describe;
using qt_test::find_item;

// The viewer in the real window while `step` plays the user.
int run_viewer(QtPlatform& platform, const std::function<void()>& step,
               const std::function<std::string()>& where) {
    // The viewer is created inside the program callback, so it lives only as long as viewer_main()
    // runs, while the platform outlives it and can still be examined afterwards.
    return qt_test::run_journey(
        platform,
        [](Platform& p) {
            Viewer viewer(p);
            viewer.viewer_main();
        },
        step, where);
}

TEST(RealWindow, StartsWithTheProgramsMenusAndMainMenuEndsIt) {
    // The expected bar is also the signal that start-up is complete: the step waits until the
    // window shows exactly this text.
    const std::string& table = qt_test::start_up_bar;
    qt_test::application();
    TempDir dir;
    QtPlatform platform;
    std::string seen;
    bool chosen = false;
    const int status = run_viewer(
        platform,
        [&] {
            if (chosen || describe(*platform.frame().menuBar()) != table) return;
            // The bar is read and the flag set before the trigger, since that choice ends the
            // program; the flag also keeps a later step from choosing twice.
            seen = describe(*platform.frame().menuBar());
            chosen = true;
            find_item(platform, "&Main menu")->trigger();
        },
        [&] { return "the menu bar\n" + describe(*platform.frame().menuBar()); });
    EXPECT_TRUE(chosen);
    EXPECT_EQ(seen, table);
    EXPECT_EQ(status, 0);
}

// A user builds a function graph: options accepted, equal scales declined,
// captions accepted; then "&Main menu".
TEST(RealWindow, GraphTwoDBuildsAFunctionGraphEndToEnd) {
    // Qt needs its application object before any widget is created, so this precedes the platform.
    qt_test::application();
    TempDir dir;
    dir.copy_from(example_dir("function-graph"));
    QtPlatform platform;
    std::vector<int> dialogs;
    std::vector<std::string> messages;
    enum class Stage { starting, building, done } stage = Stage::starting;
    auto step = [&] {
        // Null when no dialog is open; both casts then give null too, and the step goes on to the
        // menus.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = dynamic_cast<TemplateDialog*>(modal)) {
            // Noted before the click, which can close the dialog.
            dialogs.push_back(dialog->template_id());
            dynamic_cast<QPushButton*>(dialog->control(dialog_ok))->click();
            return;
        }
        if (auto* box = dynamic_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            // Declines the question about equal scales. button() gives null for a box without a No
            // button, and its first button is pressed instead.
            QAbstractButton* answer = box->button(QMessageBox::No);
            (answer ? answer : box->buttons().front())->click();
            return;
        }
        // Some other modal window is open, so the menus are left alone until it has gone.
        if (modal) return;
        if (stage == Stage::starting && describe(*platform.frame().menuBar()) == qt_test::start_up_bar) {
            // Moved on before the trigger, so that a step called during the build does not start a
            // second one.
            stage = Stage::building;
            find_item(platform, "&Graph 2D")->trigger();
        } else if (stage == Stage::building && find_item(platform, "&Text") && !dialogs.empty() &&
                   dialogs.back() == caption_dialog::id) {
            // Reached only when the graph's "&Text" item exists and the last dialog answered was
            // the caption editor, that is, after the build.
            stage = Stage::done;
            find_item(platform, "&Main menu")->trigger();
        }
    };
    const int status =
        run_viewer(platform, step, [&] { return "stage " + std::to_string(static_cast<int>(stage)); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stage, Stage::done);
    // Exactly these two, in this order: a dialog opened twice would add an entry and fail.
    EXPECT_EQ(dialogs, (std::vector<int>{options_dialog::id, caption_dialog::id}));
    EXPECT_TRUE(dir.exists("NOMES"));
    // Something besides the white background was drawn.
    const QImage& image = platform.canvas().image();
    // A blank canvas would have width times height white pixels, so a single pixel of another
    // colour is enough.
    EXPECT_LT(qt_test::pixels_of(image, 0xFFFFFF).size(), static_cast<std::size_t>(image.width() * image.height()));
}

// The watchdog of these journeys: one that stalls (here a user who never
// chooses anything) fails and ends the event loop instead of holding the run.
TEST(RealWindow, AStalledJourneyFailsInsteadOfHoldingTheRun) {
    qt_test::application();
    TempDir dir;
    QtPlatform platform;
    int steps = 0;
    bool stalled = false;
    // Passes only if the journey reports exactly one non-fatal failure containing the text below.
    // The 300 in the limits is the number of milliseconds which that text repeats, so the two must
    // change together.
    EXPECT_NONFATAL_FAILURE(qt_test::run_journey(
                                platform,
                                [](Platform& p) {
                                    Viewer viewer(p);
                                    viewer.viewer_main();
                                },
                                [&] { ++steps; }, [] { return std::string("the idle loop"); }, {5, 300},
                                &stalled),
                            "the journey stalled after 300 ms at the idle loop, with no dialog open");
    // Shows that the loop was running and calling the step, so the stall is not a journey that
    // never began.
    EXPECT_GT(steps, 0);
    EXPECT_TRUE(stalled);
}

}  // namespace
}  // namespace curvola
