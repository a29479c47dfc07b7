// The real window (offscreen) driven as a user drives it: keys typed into the
// dialogs, the frame closed through the window system in the middle of a
// drawing, the start-up seen on screen.
#include <atomic>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/platform/qt/window_system_support.h"
#include "tests/support/example_dir.h"
#include "tests/support/journey.h"
#include "tests/support/temp_dir.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {
namespace {

using qt_test::close_as_the_window_manager_does;

// Keys go where the keyboard focus is, as a user's keys do.
bool focus_is_in(const QWidget* window) {
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == window;
}
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}
void type(const QString& text) { QTest::keyClicks(QApplication::focusWidget(), text); }

// A session of the program in a copy of an example, with the frame watched
// from inside its own event loops, every few milliseconds.
class UserSession {
public:
    explicit UserSession(const std::string& example) { dir.copy_from(example_dir(example)); }

    // Runs the program; `on_tick` answers what it sees. The exit status.
    int run(std::function<void()> on_tick) {
        return qt_test::run_journey(
            platform, [this](Platform&) { viewer.viewer_main(); },
            [this, on_tick = std::move(on_tick)] { tick(on_tick); }, [this] { return answered(); },
            {.step_ms = 3, .stall_ms = 30000}, &stalled);
    }

    QAction* active_item(const char* text) { return qt_test::find_item(platform, text, true); }
    TemplateDialog* dialog() const { return dynamic_cast<TemplateDialog*>(QApplication::activeModalWidget()); }
    bool main_menus_grey() { return !platform.frame().menuBar()->actions().front()->isEnabled(); }

    QApplication& application = qt_test::application();
    TempDir dir;
    QtPlatform platform;
    Viewer viewer{platform};
    std::vector<int> dialogs;  // the templates the user answered, in order
    bool stalled = false;      // the program never ended: the watchdog ended the loop

private:
    void tick(const std::function<void()>& on_tick) {
        if (auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
            box->accept();
            return;
        }
        on_tick();
    }
    // How far the user came, for a session that stalls.
    std::string answered() const {
        std::string out = "dialogs answered [";
        for (std::size_t k = 0; k < dialogs.size(); ++k) out += (k ? " " : "") + std::to_string(dialogs[k]);
        return out + "]";
    }
};

// Answers the settings dialog with its check boxes as they are and the caption
// editor as it is, both with Enter.
bool answer_with_enter(UserSession& session) {
    TemplateDialog* dialog = session.dialog();
    if (!dialog || !focus_is_in(dialog)) return false;
    session.dialogs.push_back(dialog->template_id());
    press(Qt::Key_Return);
    return true;
}

// --- typing into the dialogs ----------------------------------------------------------

TEST(UserAtTheWindow, TypedCaptionAndExtrapolationValuesReplaceTheOldOnes) {
    UserSession session("decay-fit");
    enum class Stage { starting, building, done } stage = Stage::starting;
    QString title_seen_selected, initial_seen_selected;
    const int status = session.run([&] {
        if (TemplateDialog* dialog = session.dialog()) {
            if (!focus_is_in(dialog)) return;
            session.dialogs.push_back(dialog->template_id());
            auto* focus = QApplication::focusWidget();
            auto* edit = qobject_cast<QLineEdit*>(focus);
            switch (dialog->template_id()) {
                case settings_dialog::id:
                    // Tab to the extrapolation box and tick it.
                    for (int step = 0;
                         step < 8 && QApplication::focusWidget() != dialog->control(settings_dialog::extrapolate);
                         ++step)
                        press(Qt::Key_Tab);
                    press(Qt::Key_Space);
                    break;
                case extrapolation_dialog::id:
                    EXPECT_EQ(focus, dialog->control(extrapolation_dialog::new_initial_x));
                    if (edit) initial_seen_selected = edit->selectedText();
                    type("0,25");
                    press(Qt::Key_Tab);
                    type("11");
                    press(Qt::Key_Tab);
                    type("60");
                    break;
                case caption_dialog::id:
                    EXPECT_EQ(focus, dialog->control(caption_dialog::title_line_1));
                    if (edit) title_seen_selected = edit->selectedText();
                    type("My graph");
                    stage = Stage::done;
                    break;
            }
            press(Qt::Key_Return);
            return;
        }
        if (stage == Stage::starting) {
            if (QAction* graph = session.active_item("&Graph 2D")) {
                stage = Stage::building;
                graph->trigger();
            }
        } else if (stage == Stage::done && !session.main_menus_grey()) {
            if (QAction* exit = session.active_item("&Main menu")) exit->trigger();
        }
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(session.dialogs,
              (std::vector<int>{settings_dialog::id, extrapolation_dialog::id, caption_dialog::id}));
    EXPECT_EQ(title_seen_selected, "Title");
    EXPECT_FALSE(initial_seen_selected.isEmpty());
    // The title typed, alone, in the captions file and in the graph's captions.
    const std::vector<std::string> captions = session.dir.lines("NOMES");
    ASSERT_FALSE(captions.empty());
    const std::string& first = captions.front();
    EXPECT_EQ(first.substr(0, first.find_last_not_of(" \"\r") + 1), "\"My graph") << first;
    const std::string& title = session.viewer.graph_memory.captions.title_line_1;
    EXPECT_EQ(title.substr(0, title.find_last_not_of(' ') + 1), "My graph");
    // The extrapolation typed over the old values: 60 points from 0.25 to 11.
    const std::vector<std::string> rows = session.dir.lines("GRAFIC3.DAT");
    ASSERT_EQ(rows.size(), 60u);
    EXPECT_EQ(rows.front().substr(0, 13), "0.2500000E+00");
    EXPECT_EQ(rows.back().substr(0, 13), "0.1100000E+02");
}

// --- closing the frame ----------------------------------------------------------------

struct CloseCase {
    const char* name;
    bool during_zoom;  // else during the drawing pauses of the first full build
};

void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.name; }

class CloseDuringAnAction : public testing::TestWithParam<CloseCase> {};

// The close ends the program at the pause it arrives in: nothing is drawn after
// it, no later dialog opens, the status is 0 and every file is as it was or whole.
TEST_P(CloseDuringAnAction, EndsTheProgramAtThePauseItArrivesIn) {
    const CloseCase& c = GetParam();
    UserSession session("decay-fit");
    const auto files_before = files_in(session.dir.path());
    enum class Stage { starting, building, built, zooming, closed } stage = Stage::starting;
    int pause_ticks = 0;
    QImage at_close;
    std::vector<int> dialogs_at_close;
    const int status = session.run([&] {
        if (stage == Stage::closed) {
            if (session.dialog()) ADD_FAILURE() << "a dialog opened after the close";
            return;
        }
        if (session.dialog()) {
            answer_with_enter(session);
            if (!session.dialogs.empty() && session.dialogs.back() == caption_dialog::id)
                stage = Stage::built;
            return;
        }
        const bool in_a_pause = (stage == Stage::building && !c.during_zoom && !session.dialogs.empty()) ||
                                (stage == Stage::zooming && session.main_menus_grey());
        if (in_a_pause && ++pause_ticks == 3) {
            at_close = session.platform.canvas().image().copy();
            dialogs_at_close = session.dialogs;
            stage = Stage::closed;
            close_as_the_window_manager_does(session.platform.frame());
            return;
        }
        if (stage == Stage::starting) {
            if (QAction* graph = session.active_item("&Graph 2D")) {
                stage = Stage::building;
                graph->trigger();
            }
        } else if (stage == Stage::built && c.during_zoom && !session.main_menus_grey()) {
            if (QAction* zoom = session.active_item("&Zoom in ( + )")) {
                stage = Stage::zooming;
                zoom->trigger();
            }
        }
    });
    ASSERT_FALSE(session.stalled);
    EXPECT_EQ(status, 0);
    ASSERT_EQ(stage, Stage::closed);
    EXPECT_EQ(session.dialogs, dialogs_at_close);
    EXPECT_TRUE(session.platform.canvas().image() == at_close) << "drawn after the close";
    EXPECT_EQ(session.dialogs, c.during_zoom ? (std::vector<int>{settings_dialog::id, caption_dialog::id})
                                             : (std::vector<int>{settings_dialog::id}));
    // Files the action had not rewritten are as they were; the ones it wrote end with a whole line.
    for (const auto& [name, text] : files_in(session.dir.path())) {
        auto before = files_before.find(name);
        if (before != files_before.end() && before->second == text) continue;
        EXPECT_TRUE(!text.empty() && text.back() == '\n') << name << " is not whole";
    }
}

INSTANTIATE_TEST_SUITE_P(Closing, CloseDuringAnAction,
                         testing::Values(CloseCase{"FullBuild", false}, CloseCase{"Zoom", true}),
                         [](const testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

// A close while one of the program's dialogs is open ends the dialog as its
// Cancel and then the program, as a close in a pause does: the settings dialog
// of the first build, and the caption editor that opens by itself after the graph.
struct DialogCloseCase {
    const char* name;
    int closed_in;              // the template open at the close
    std::vector<int> answered;  // the templates answered before it
};

void PrintTo(const DialogCloseCase& c, std::ostream* os) { *os << c.name; }

class CloseWhileADialogIsOpen : public testing::TestWithParam<DialogCloseCase> {};

TEST_P(CloseWhileADialogIsOpen, EndsTheDialogAsCancelAndThenTheProgram) {
    const DialogCloseCase& c = GetParam();
    UserSession session("decay-fit");
    const auto files_before = files_in(session.dir.path());
    enum class Stage { starting, building, closed } stage = Stage::starting;
    const int status = session.run([&] {
        TemplateDialog* dialog = session.dialog();
        if (stage == Stage::closed) {
            if (dialog) ADD_FAILURE() << "dialog " << dialog->template_id() << " after the close";
            return;
        }
        if (dialog) {
            if (!focus_is_in(dialog)) return;
            if (dialog->template_id() == c.closed_in) {
                stage = Stage::closed;
                close_as_the_window_manager_does(session.platform.frame());
                return;
            }
            answer_with_enter(session);
            return;
        }
        if (stage == Stage::starting) {
            if (QAction* graph = session.active_item("&Graph 2D")) {
                stage = Stage::building;
                graph->trigger();
            }
        }
    });
    ASSERT_FALSE(session.stalled);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stage, Stage::closed);
    EXPECT_EQ(session.dialogs, c.answered);
    // Files are as they were or whole; the program's reads create the ones that are missing, empty.
    for (const auto& [name, text] : files_in(session.dir.path())) {
        auto before = files_before.find(name);
        if (before == files_before.end() ? text.empty() : before->second == text) continue;
        EXPECT_TRUE(!text.empty() && text.back() == '\n') << name << " is not whole";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Closing, CloseWhileADialogIsOpen,
    testing::Values(DialogCloseCase{"Settings", settings_dialog::id, {}},
                    DialogCloseCase{"CaptionEditor", caption_dialog::id, {settings_dialog::id}}),
    [](const testing::TestParamInfo<DialogCloseCase>& info) { return info.param.name; });

// --- the end of the loop -----------------------------------------------------------------

// A user's choice queued just before the loop is ended from outside never runs,
// neither while the program thread unwinds nor after.
TEST(UserAtTheWindow, NoMenuActionRunsAfterTheLoopHasEnded) {
    qt_test::application();
    for (int attempt = 0; attempt < 10; ++attempt) {
        std::atomic<bool> idle{false}, ran{false};
        {
            QtPlatform platform;
            QTimer chooser;
            QObject::connect(&chooser, &QTimer::timeout, [&] {
                QAction* act = qt_test::find_item(platform, "&Act", true);
                if (!idle || !act) return;
                chooser.stop();
                act->trigger();
                QCoreApplication::exit(0);
            });
            chooser.start(2);
            const int status = platform.run([&](Platform& p) {
                p.append_menu_item(default_menu::view, "&Act", [&](bool) { ran = true; });
                idle = true;
                for (;;) p.sleep_ms(100);
            });
            EXPECT_EQ(status, 0) << "attempt " << attempt;
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_FALSE(ran) << "attempt " << attempt;
    }
}

// --- start-up ------------------------------------------------------------------------------

// What the window shows during the start-up pauses is white, never a black canvas.
TEST(UserAtTheWindow, CanvasIsWhiteThroughTheStartUpPauses) {
    UserSession session("decay-fit");
    std::vector<double> white_shares;  // of the canvas on screen, one per look before the prompt
    bool prompt_seen = false;
    const int status = session.run([&] {
        if (prompt_seen) return;
        CanvasView* view = session.platform.frame().canvas_view();
        if (!view->isVisible()) return;
        const QImage shown = view->grab().toImage();
        if (session.active_item("&Graph 2D") && qt_test::prompt_drawn(shown)) {
            prompt_seen = true;
            close_as_the_window_manager_does(session.platform.frame());
            return;
        }
        const std::size_t white = qt_test::pixels_of(shown, 0xFFFFFF).size();
        white_shares.push_back(static_cast<double>(white) / static_cast<double>(shown.width() * shown.height()));
    });
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(prompt_seen);
    // How many looks fit into start-up depends on the machine. At least one
    // always does: the program hands its window calls to this thread one at a
    // time and pauses before it draws the prompt, so the poll gets its turn
    // first. Without a look the test would pass having checked nothing.
    ASSERT_FALSE(white_shares.empty()) << "the start-up pauses were not seen";
    for (std::size_t i = 0; i < white_shares.size(); ++i) EXPECT_EQ(white_shares[i], 1.0) << "look " << i;
}

// The start-up range message opens in the middle of start-up's run of calls:
// the window takes the user's answer, and the program then ends at once,
// without drawing the prompt.
TEST(UserAtTheWindow, StartUpRangeMessageTakesTheAnswerAndEndsTheProgram) {
    qt_test::application();
    TempDir dir;
    dir.write("GRAFIC1.DAT", "");
    dir.write("GRAFIC3.DAT", "1.0e25 1.0\r\n2.0 3.0\r\n");
    QtPlatform platform;
    std::string shown;
    const int status = qt_test::run_journey(
        platform,
        [](Platform& p) {
            Viewer viewer(p);
            viewer.viewer_main();
        },
        [&] {
            auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !focus_is_in(box)) return;
            shown = box->text().toStdString();
            press(Qt::Key_Return);
        },
        [] { return std::string("waiting for the range message"); }, {.step_ms = 2, .stall_ms = 30000});
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shown, "Values out of the range from -1.0e+25 up to 1.0e+25. Modify its units and try again!");
    EXPECT_TRUE(qt_test::pixels_of(platform.canvas().image(), 0x000000).empty()) << "the prompt was drawn";
}

struct StartUpPauseCase {
    const char* name;
    bool second;  // the pause after the canvas is configured, else the one before
};

void PrintTo(const StartUpPauseCase& c, std::ostream* os) { *os << c.name; }

class CloseDuringStartUp : public testing::TestWithParam<StartUpPauseCase> {};

// A close in either pause of start-up ends the program in that pause: the
// steps after it never run, so the canvas stays as it was, the menus stay
// the platform's and no point file is created.
TEST_P(CloseDuringStartUp, EndsTheProgramInThePause) {
    const StartUpPauseCase& c = GetParam();
    qt_test::application();
    TempDir dir;
    QtPlatform platform;
    std::string bar_at_close, configured_title;
    bool closed = false;
    const int status = qt_test::run_journey(
        platform,
        [](Platform& p) {
            Viewer viewer(p);
            viewer.viewer_main();
        },
        [&] {
            if (closed) return;
            FrameWindow& frame = platform.frame();
            // The canvas is configured between the two pauses, and titles the graphics window.
            const bool configured = frame.child_window()->windowTitle() == "PLOT";
            if (configured != c.second) return;
            closed = true;
            bar_at_close = qt_test::describe(*frame.menuBar());
            configured_title = frame.child_window()->windowTitle().toStdString();
            close_as_the_window_manager_does(frame);
        },
        [&] { return std::string(closed ? "closed" : "waiting for the pause"); }, {.step_ms = 2, .stall_ms = 30000});
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(closed);
    EXPECT_EQ(platform.frame().child_window()->windowTitle().toStdString(), configured_title);
    EXPECT_EQ(qt_test::describe(*platform.frame().menuBar()), bar_at_close);
    EXPECT_NE(bar_at_close, qt_test::start_up_bar);
    EXPECT_TRUE(files_in(dir.path()).empty()) << "start-up went on to read the point files";
}

INSTANTIATE_TEST_SUITE_P(Pauses, CloseDuringStartUp,
                         testing::Values(StartUpPauseCase{"First", false}, StartUpPauseCase{"Second", true}),
                         [](const testing::TestParamInfo<StartUpPauseCase>& info) { return info.param.name; });

}  // namespace
}  // namespace curvola
