/*
 * Drives a real Qt platform and its frame window from tests and checks what a user or a program
 * would meet: the canvas, dialogs, menus, window geometry and exit status. The window tests run on
 * the GUI thread alone, act on the platform directly and pump events until the effect shows. The
 * program tests instead hand a body to the platform, which runs it beside the GUI loop and returns
 * the exit status. A dialog blocks its caller, so the handler that answers it has to be installed
 * before the dialog is opened.
 */
#include <atomic>
#include <clocale>
#include <fstream>
#include <thread>
#include <optional>

#include <QAbstractButton>
#include <QBackingStore>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrintDialog>
#include <QStatusBar>
#include <QKeyEvent>
#include <QThread>
#include <QFileInfo>
#include <QImageWriter>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionTitleBar>
#include <QTest>
#include <gtest/gtest.h>
#include <qpa/qplatformbackingstore.h>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/qt_platform_impl.h"
#include "runtime/program_exit.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/platform/qt/window_fixture.h"
#include "tests/platform/qt/window_system_support.h"
#include "tests/support/journey.h"
#include "tests/support/temp_dir.h"
#include "viewer/canvas_sizes.h"
#include "viewer/menu_positions.h"

namespace curvola {
namespace {

// Reads up to `n` leading bytes in binary mode, so no byte is translated. The result always has
// length `n`: a short or unreadable file leaves NUL bytes at the end, so comparing it with a file
// signature fails instead of matching a shorter text.
std::string head_of(const std::filesystem::path& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string head(n, '\0');
    in.read(head.data(), static_cast<std::streamsize>(n));
    return head;
}

using qt_test::plot_config;

// Gives the shared fixture a test suite name of its own. GoogleTest constructs the fixture anew
// for each test, so each one starts with a fresh platform and frame and no menu change or canvas
// size carries over.
class QtWindow : public qt_test::WindowTest {};

QSize qsize(CanvasSize size) { return {size.width, size.height}; }

// Triggers the item `text` of the menu bar on the GUI thread; callable from either thread.
void choose_on_gui(QtPlatform& platform, const QString& text) {
    // An item that is not found is passed over silently, so a caller notices a wrong text only
    // because the expected effect never comes.
    auto choose = [&platform, text] {
        if (QAction* item = qt_test::find_item(platform, text)) item->trigger();
    };
    // The thread check is needed because a blocking queued call to the thread one is already on
    // would deadlock. From the other thread the call returns only after the trigger has been
    // handled on the frame's thread, so the choice is already made when the caller goes on.
    if (QThread::currentThread() == platform.frame().thread()) choose();
    else QMetaObject::invokeMethod(&platform.frame(), choose, Qt::BlockingQueuedConnection);
}

TEST_F(QtWindow, ConfigurationAcceptsTheCanvasSizesAndWritesBack) {
    // A size of -1 by -1 asks for the platform's default canvas. The call writes the real values
    // back into the record, which is why `defaults` is read afterwards.
    WindowConfig defaults = plot_config({-1, -1});
    ASSERT_TRUE(p.set_window_config(defaults));
    EXPECT_EQ(defaults.x_pixels, platform.default_width());
    EXPECT_EQ(defaults.y_pixels, platform.default_height());
    EXPECT_GT(defaults.text_columns, 0);
    EXPECT_GT(defaults.colors, 0);
    EXPECT_EQ(platform.frame().child_window()->windowTitle(), "PLOT");

    // Every canvas of the program, and none beyond the smallest and the superzoomed one.
    const int widest = superzoom_canvas.width, highest = superzoom_canvas.height;
    const int narrowest = small_canvas.width, lowest = small_canvas.height;
    // Each refused case breaks one limit by a single pixel and keeps the other dimension in range,
    // so a failure points to one bound. The normal canvas comes last to show that refusals do not
    // stop a later valid request.
    const struct {
        CanvasSize size;
        bool accepted;
    } cases[] = {{normal_canvas, true},
                 {small_canvas, true},
                 {small_zoomed_canvas, true},
                 {zoomed_canvas, true},
                 {superzoom_canvas, true},
                 {{widest + 1, highest}, false},
                 {{narrowest - 1, lowest}, false},
                 {{normal_canvas.width, highest + 1}, false},
                 {{normal_canvas.width, lowest - 1}, false},
                 {normal_canvas, true}};
    // Follows the last accepted configuration and is the expected value after a refusal. For
    // example, `widest + 1` comes right after the superzoomed canvas, so the refused record must
    // come back with the superzoomed size, and the canvas and its view must still have it too.
    WindowConfig in_use = defaults;
    for (const auto& c : cases) {
        WindowConfig config = plot_config(c.size);
        EXPECT_EQ(p.set_window_config(config), c.accepted) << c.size.width << " x " << c.size.height;
        if (c.accepted) in_use = config;
        // Refused: the record tells the canvas still in use.
        EXPECT_EQ(config.x_pixels, in_use.x_pixels) << c.size.width;
        EXPECT_EQ(config.y_pixels, in_use.y_pixels) << c.size.width;
        EXPECT_EQ(platform.canvas().width(), in_use.x_pixels) << c.size.width;
        EXPECT_EQ(platform.canvas().height(), in_use.y_pixels) << c.size.width;
        EXPECT_EQ(platform.frame().canvas_view()->size(), QSize(in_use.x_pixels, in_use.y_pixels));
    }
}

// The part of the canvas that the screen shows, once the window has done its pending repaints.
QImage canvas_on_screen(QtPlatform& platform) {
    FrameWindow& frame = platform.frame();
    // Handling one event can post another, such as a layout request that leads to a repaint, so a
    // single pass might read the screen too early.
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    const CanvasView* view = frame.canvas_view();
    // The visible region is in the view's own coordinates and leaves out what is scrolled away. It
    // is moved into the frame's coordinates because the backing store holds the picture of the
    // whole frame.
    const QRect shown = view->visibleRegion().boundingRect().translated(view->mapTo(&frame, QPoint(0, 0)));
    return frame.backingStore()->handle()->toImage().copy(shown);
}

// Its own platform, shown. Configuring the canvas again at its size and clearing it leave the screen
// showing the blank canvas, after a drawing or not, in the colour it was cleared to.
TEST(QtFrame, ScreenShowsTheCanvasAfterEachConfigurationAndClear) {
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
    platform.frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&platform.frame()));
    // The rectangle includes both corners, so 0 to 49 each way covers 50 x 50 = 2500 pixels. Its
    // top left position keeps it in the part of the canvas that is visible without scrolling.
    auto draw_square = [&] {
        p.set_color_index(0);
        p.draw_rectangle(true, 0, 0, 49, 49);
    };
    // Counts the pixels of one colour in what the window has painted, not in the canvas's own
    // image, so a canvas that changed without a repaint is noticed.
    auto shown_in = [&](unsigned rgb) { return qt_test::pixels_of(canvas_on_screen(platform), rgb).size(); };
    WindowConfig config = plot_config(normal_canvas);
    ASSERT_TRUE(p.set_window_config(config));
    p.set_background_rgb(0xFFFFFF);
    p.clear_screen();
    const QImage blank = canvas_on_screen(platform);
    ASSERT_FALSE(blank.isNull());
    // The area of the visible part, which may be smaller than the canvas. A count equal to it
    // means that no pixel of another colour is left on the screen.
    const std::size_t area = static_cast<std::size_t>(blank.width() * blank.height());
    EXPECT_EQ(shown_in(0xFFFFFF), area);

    draw_square();
    EXPECT_EQ(shown_in(0x000000), 2500u);
    WindowConfig same = plot_config(normal_canvas);
    ASSERT_TRUE(p.set_window_config(same));
    EXPECT_EQ(shown_in(0xFFFFFF), area) << "configured again at its size";

    draw_square();
    p.clear_screen();
    EXPECT_EQ(shown_in(0xFFFFFF), area) << "cleared";
    p.clear_screen();
    EXPECT_EQ(shown_in(0xFFFFFF), area) << "cleared twice";

    // Setting the background alone must leave the pixels as they are: the count for white stays at
    // the full area until the next clear paints them blue.
    p.set_background_rgb(0x0000FF);
    EXPECT_EQ(shown_in(0xFFFFFF), area) << "a new background shows at the next clear";
    p.clear_screen();
    EXPECT_EQ(shown_in(0x0000FF), area) << "cleared in blue";
    ASSERT_TRUE(p.set_window_config(same));
    EXPECT_EQ(shown_in(0x0000FF), area) << "configured again in blue";
}

// Its own platform: made after the locale is changed.
TEST(QtFrame, StatusBarToggleFrameSizeAndNumericLocale) {
    // The name differs from plain "C" although both write numbers alike, so the string comparison
    // below can tell whether the locale was set back while the application and platform were made.
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    // Asks for `isHidden` and not for `isVisible`, because the frame is not shown yet and a child
    // of an unshown window is never visible, whatever its own setting.
    EXPECT_FALSE(platform.frame().statusBar()->isHidden());
    p.click_menu_item(MenuCommand::status_bar);
    EXPECT_TRUE(platform.frame().statusBar()->isHidden());
    platform.frame().show();
    const FrameRect maximum = p.get_frame_size(true);
    EXPECT_GT(maximum.width, 0);
    // Only width and height are compared afterwards; the position is not, as a window manager may
    // place the frame elsewhere.
    p.set_frame_size({10, 20, 500, 400});
    const FrameRect current = p.get_frame_size(false);
    EXPECT_EQ(current.width, 500);
    EXPECT_EQ(current.height, 400);
    p.maximize_frame();
    EXPECT_TRUE(platform.frame().windowState() & Qt::WindowMaximized);
    // No expectation follows: the command only has to return without failing while the frame is
    // maximised.
    p.click_menu_item(MenuCommand::tile);
}

TEST_F(QtWindow, MessageBoxesAnswerOkYesAndNo) {
    // A notice shows the exclamation mark, a question the question mark.
    const struct {
        MessageBoxType type;
        const char* press;  // button text, "escape", or "close box" (the window manager's close)
        int expected;
        QMessageBox::Icon icon;
    } cases[] = {{MessageBoxType::ok_exclamation, "OK", message_box_ok, QMessageBox::Warning},
                 {MessageBoxType::yes_no_exclamation, "Yes", message_box_yes, QMessageBox::Question},
                 {MessageBoxType::yes_no_exclamation, "No", message_box_no, QMessageBox::Question},
                 {MessageBoxType::yes_no_exclamation, "escape", message_box_no, QMessageBox::Question},
                 {MessageBoxType::ok_exclamation, "close box", message_box_ok, QMessageBox::Warning},
                 {MessageBoxType::yes_no_exclamation, "close box", message_box_no, QMessageBox::Question}};
    for (const auto& c : cases) {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        const std::string press = c.press;
        // Installed before the box is opened, because `show_message_box` does not return until the
        // box has been answered. The handler records what the box shows first and then ends it in
        // the way the case names.
        qt_test::when_modal<QMessageBox>([&, press](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            if (press == "escape") {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &escape);
                return;
            }
            if (press == "close box") {
                // The request is queued, so it is handled by the box's own event loop after this
                // handler has returned, as a user's click would be.
                qt_test::close_as_the_window_manager_does(*box);
                return;
            }
            // Button texts can carry an ampersand that marks the access key, so it is removed
            // first: "&Yes" is compared as "Yes".
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove('&') == QString::fromLatin1(press.c_str())) button->click();
        });
        // The line holding a single space between the two line breaks must survive: the text is
        // compared unchanged, so trimming or joining lines would fail here.
        EXPECT_EQ(p.show_message_box("Please: \n \nchange", "Attention", c.type), c.expected) << c.press;
        EXPECT_EQ(caption, "Attention");
        EXPECT_EQ(text, "Please: \n \nchange");
        EXPECT_EQ(icon, c.icon) << c.press;
    }
}

// The notice of a second program in the same directory follows the other notices.
TEST_F(QtWindow, AlreadyRunningNoticeIsAnAttentionWithTheExclamationMark) {
    QString caption, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Has to be in place before the notice is opened, as the call below comes back only once the
    // box is accepted.
    qt_test::when_modal<QMessageBox>([&](QMessageBox* box) {
        caption = box->windowTitle();
        text = box->text();
        icon = box->icon();
        box->accept();
    });
    show_already_running_notice("/home/user/graphs");
    EXPECT_EQ(caption, "Attention");
    EXPECT_EQ(icon, QMessageBox::Warning);
    EXPECT_EQ(text, "Curvola is already running in the directory\n/home/user/graphs\nThis one ends now.");
}

// In the Save As dialog as a user: chooses the entry `entry` (nullptr: keeps
// the default) with the keyboard, types `name` and presses Enter.
void answer_save_as(QFileDialog* dialog, const QString& name, const char* entry) {
    // The combo box and the name field are found by the object names used inside Qt's own file
    // dialog. An assertion that fails here leaves only this function, so the dialog then stays
    // open and the caller's wait reports the failure.
    if (entry) {
        auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(types, nullptr);
        types->setFocus();
        // The text is checked before each key press, so an entry that is already chosen needs
        // none. The number of steps is limited to the number of entries, which ends the loop when
        // no entry matches; the assertion below then reports it.
        for (int step = 0; step < types->count() && !types->currentText().startsWith(entry); ++step)
            QTest::keyClick(types, Qt::Key_Down);
        ASSERT_TRUE(types->currentText().startsWith(entry)) << entry;
    }
    auto* edit = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(edit, nullptr);
    edit->setFocus();
    QTest::keyClicks(edit, name);
    // The name completer's list, if it opened, goes away as a user dismisses it.
    QTest::qWait(20);
    if (QWidget* completions = QApplication::activePopupWidget()) QTest::keyClick(completions, Qt::Key_Escape);
    QTest::keyClick(edit, Qt::Key_Return);
}

// File > Save...: the name's suffix says the format; a name without one takes
// the chosen entry's suffix and format.
TEST_F(QtWindow, SaveWritesTheFormatOfTheNameOrOfTheChosenEntry) {
    TempDir dir;
    ASSERT_TRUE(use_canvas(normal_canvas));
    // JPEG support is an optional image plugin in Qt, so the cases that need it are skipped when
    // it is absent rather than failing.
    const bool jpeg = QImageWriter::supportedImageFormats().contains("jpg");
    const std::string bmp = "BM", png = "\x89PNG", jpg = "\xFF\xD8\xFF";
    // A known suffix wins over the chosen entry, as "named.png" with the JPEG entry stays a PNG.
    // Without a suffix the entry decides: "photo" becomes "photo.jpg". The typed spelling is kept,
    // so "PHOTO.JPEG" is neither lowered nor given a second suffix.
    const struct {
        const char* typed;
        const char* entry;  // nullptr: the default one
        const char* written;
        const std::string& magic;
    } cases[] = {{"graph.bmp", nullptr, "graph.bmp", bmp},    {"picture.png", nullptr, "picture.png", png},
                 {"plain", nullptr, "plain.bmp", bmp},        {"photo", "JPEG", "photo.jpg", jpg},
                 {"snap", "PNG", "snap.png", png},            {"sketch", "Bitmap", "sketch.bmp", bmp},
                 {"image.jpg", nullptr, "image.jpg", jpg},    {"PHOTO.JPEG", nullptr, "PHOTO.JPEG", jpg},
                 {"named.png", "JPEG", "named.png", png}};
    for (const auto& c : cases) {
        if (!jpeg && c.magic == jpg) continue;
        const QString typed = QString::fromLatin1(c.typed);
        qt_test::when_modal<QFileDialog>([&c, typed, &dir](QFileDialog* dialog) {
            dialog->setDirectory(QString::fromStdString(dir.path().string()));
            answer_save_as(dialog, typed, c.entry);
        });
        qt_test::find_item(platform, "&Save...", true)->trigger();
        const auto written = dir.path() / c.written;
        // Waits for the dialog to be gone as well as for the file, since the next case installs a
        // handler for a file dialog and must not meet the old one.
        ASSERT_TRUE(qt_test::pump_until(
            [&] { return std::filesystem::exists(written) && !QApplication::activeModalWidget(); }))
            << c.typed;
        EXPECT_EQ(head_of(written, c.magic.size()), c.magic) << c.typed;
        // Loads the file back, so a file with the right first bytes but no readable picture fails
        // too: an image that cannot be decoded has size zero.
        EXPECT_EQ(QImage(QString::fromStdString(written.string())).size(), qsize(normal_canvas)) << c.typed;
    }
    // The nine names differ, so there is one file for each case, or six when the three JPEG cases
    // are skipped. A stray extra file, such as "plain" beside "plain.bmp", would raise the count.
    EXPECT_EQ(files_in(dir.path()).size(), std::size(cases) - (jpeg ? 0 : 3));
}

// A suffix that names no format of Save As is told, and Save As opens again
// with the name as typed.
TEST_F(QtWindow, SaveRefusesAnUnknownSuffixAndAsksAgainWithTheName) {
    TempDir dir;
    QString message, name_asked_again;
    // The handlers are nested so that each one waits only once its turn has come. The one for the
    // second file dialog is installed after the message is accepted; set up at the start, it could
    // take the first dialog for the second.
    qt_test::when_modal<QFileDialog>([&](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(dir.path().string()));
        qt_test::when_modal<QMessageBox>([&](QMessageBox* box) {
            message = box->text();
            box->accept();
            qt_test::when_modal<QFileDialog>([&](QFileDialog* again) {
                name_asked_again = again->findChild<QLineEdit*>("fileNameEdit")->text();
                again->reject();
            });
        });
        answer_save_as(dialog, "drawing.xyz", nullptr);
    });
    qt_test::find_item(platform, "&Save...", true)->trigger();
    ASSERT_TRUE(qt_test::pump_until([&] { return !name_asked_again.isEmpty(); }));
    // The message has to quote the refused suffix and also name the suffixes that can be used
    // instead.
    for (const char* named : {"\".xyz\"", ".bmp", ".png", ".jpg"})
        EXPECT_TRUE(message.contains(named)) << named << " in " << message.toStdString();
    EXPECT_EQ(name_asked_again, "drawing.xyz");
    ASSERT_TRUE(qt_test::pump_until([] { return !QApplication::activeModalWidget(); }));
    EXPECT_TRUE(files_in(dir.path()).empty());
}

// The user's Qt settings as a file's text; nothing when there is no such file.
std::optional<std::string> users_qt_settings() {
    // Follows the XDG rule for the configuration directory: the variable if it is set and not
    // empty, otherwise `.config` in the home directory.
    const QByteArray config = qgetenv("XDG_CONFIG_HOME");
    const std::filesystem::path file = (config.isEmpty() ? std::filesystem::path(qgetenv("HOME").toStdString()) / ".config"
                                                         : std::filesystem::path(config.toStdString())) /
                                       "QtProject.conf";
    // No file and an empty file give different results, so a settings file newly created by the
    // dialog counts as a change even if nothing is in it.
    if (!std::filesystem::exists(file)) return std::nullopt;
    return head_of(file, std::filesystem::file_size(file));
}

// Save As keeps no history or last folder in the user's Qt settings.
TEST_F(QtWindow, SaveAsWritesNothingIntoTheUsersSettings) {
    TempDir dir;
    const std::optional<std::string> before = users_qt_settings();
    qt_test::when_modal<QFileDialog>([&dir](QFileDialog* dialog) {
        dialog->setDirectory(QString::fromStdString(dir.path().string()));
        answer_save_as(dialog, "kept.png", nullptr);
    });
    qt_test::find_item(platform, "&Save...", true)->trigger();
    ASSERT_TRUE(qt_test::pump_until(
        [&] { return std::filesystem::exists(dir.path() / "kept.png") && !QApplication::activeModalWidget(); }));
    // Qt's file dialog stores its settings when it is destroyed. Deletions that are still pending
    // are carried out here, as otherwise the comparison could come before the write it is meant to
    // detect.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(users_qt_settings(), before);
}

TEST_F(QtWindow, PrintCommandWritesThePictureToPdf) {
    TempDir dir;
    ASSERT_TRUE(use_canvas(superzoom_canvas));
    const auto pdf = dir.path() / "graph.pdf";
    // With PDF output and a file name set beforehand, accepting the dialog writes a file and no
    // real printer is needed.
    platform.printer().setOutputFormat(QPrinter::PdfFormat);
    platform.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    bool asked = false;
    qt_test::when_modal<QPrintDialog>([&asked](QPrintDialog* dialog) {
        asked = true;
        dialog->accept();
    });
    // Queued: the dialog opens once the caller has returned to the event loop.
    p.click_menu_item(MenuCommand::print);
    // Still false right after the command, which shows that the dialog was not opened inside the
    // call.
    EXPECT_FALSE(asked);
    // The file can exist before anything has been written to it, so its size is awaited too before
    // the first bytes are read.
    ASSERT_TRUE(qt_test::pump_until([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(head_of(pdf, 4), "%PDF");
}

// Printing to a file offers the directory the program runs in, not the user's home.
TEST_F(QtWindow, PrintToAFileOffersTheProgramsDirectory) {
    TempDir dir;  // the program's directory, outside the home
    QString offered;
    qt_test::when_modal<QPrintDialog>([&offered](QPrintDialog* dialog) {
        // If the dialog has no such field, `offered` stays empty and the wait below fails rather
        // than the comparison.
        if (auto* file = dialog->findChild<QLineEdit*>("filename")) offered = file->text();
        dialog->reject();
    });
    static_cast<Platform&>(platform).click_menu_item(MenuCommand::print);
    ASSERT_TRUE(qt_test::pump_until([&] { return !offered.isEmpty() && !QApplication::activeModalWidget(); }));
    // The right side has its symbolic links resolved and the left side does not, so the offered
    // path must itself be free of links to match.
    EXPECT_EQ(QFileInfo(offered).absolutePath().toStdString(),
              std::filesystem::canonical(std::filesystem::current_path()).string())
        << offered.toStdString();
}

TEST_F(QtWindow, CopyPutsTheCanvasOnTheClipboard) {
    ASSERT_TRUE(use_canvas(small_canvas));
    choose_on_gui(platform, "&Copy\tCtrl+Ins");
    ASSERT_TRUE(qt_test::pump_until([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), qsize(small_canvas));
}

// Every shortcut a menu shows is the key of its item: Ctrl+Insert copies, and
// so do the platform's other copy keys.
TEST_F(QtWindow, ShownShortcutsAreTheKeysOfTheirItems) {
    ASSERT_TRUE(use_canvas(small_zoomed_canvas));
    for (QAction* title : platform.frame().menuBar()->actions())
        for (QAction* item : title->menu()->actions()) {
            const QString text = item->text();
            // The shortcut is the part of the text after the tab. In "&Copy\tCtrl+Ins" the tab is
            // at index 5, so `mid(6)` gives "Ctrl+Ins". An item without a tab must have no
            // shortcut at all.
            const qsizetype tab = text.indexOf('\t');
            EXPECT_EQ(item->shortcut().toString(), tab < 0 ? QString() : text.mid(tab + 1)) << text.toStdString();
        }
    platform.frame().show();
    platform.frame().activateWindow();
    // Shortcuts take effect only in the active window, so keys sent earlier could be lost.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&platform.frame()));
    // The platform's own bar keeps Ctrl+C for Exit; the program's bar has no Exit,
    // and there Ctrl+Insert copies, and so does every other copy key of the
    // platform (Ctrl+C among them).
    EXPECT_EQ(qt_test::find_item(platform, "E&xit\tCtrl+C")->shortcuts(), QList{QKeySequence(Qt::CTRL | Qt::Key_C)});
    // Takes Exit away by its position in the menu; the next line proves that the right item went.
    // While Exit holds Ctrl+C, that key cannot copy.
    p.delete_menu_item(file_menu, 3);
    ASSERT_EQ(qt_test::find_item(platform, "E&xit\tCtrl+C"), nullptr);
    QList<QKeySequence> copy_keys = QKeySequence::keyBindings(QKeySequence::Copy);
    // These two checks make sure that the loop really covers both keys, as the list of copy keys
    // depends on the platform Qt runs on.
    ASSERT_TRUE(copy_keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Insert)));
    ASSERT_TRUE(copy_keys.contains(QKeySequence(Qt::CTRL | Qt::Key_C)));
    for (const QKeySequence& key : copy_keys) {
        // Emptied in each round, so an image found afterwards can come only from the key being
        // tried and not from the one before.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(QGuiApplication::clipboard()->image().isNull());
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &platform.frame();
        QTest::keySequence(target, key);
        ASSERT_TRUE(qt_test::pump_until([] { return !QGuiApplication::clipboard()->image().isNull(); }))
            << key.toString().toStdString();
        EXPECT_EQ(QGuiApplication::clipboard()->image().size(), qsize(small_zoomed_canvas));
    }
}

// The graphics window's title bar holds its minimise and maximise buttons and
// no close box (it cannot be closed on its own).
TEST_F(QtWindow, PlotWindowShowsOnlyTitleBarButtonsThatAct) {
    platform.frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&platform.frame()));
    QMdiSubWindow* child = platform.frame().child_window();
    // Asks the style where it would put a title bar button, using the window's own flags and
    // state. A button that the flags leave out has an empty rectangle, so the test needs no click
    // and no fixed pixel positions.
    auto button_rect = [child](QStyle::SubControl button) {
        QStyleOptionTitleBar option;
        option.initFrom(child);
        option.titleBarFlags = child->windowFlags();
        option.titleBarState = static_cast<int>(child->windowState());
        option.subControls = QStyle::SC_All;
        const int border = child->style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, child);
        option.rect = QRect(border, border, child->width() - 2 * border,
                            child->style()->pixelMetric(QStyle::PM_TitleBarHeight, &option, child));
        return child->style()->subControlRect(QStyle::CC_TitleBar, &option, button, child);
    };
    EXPECT_TRUE(button_rect(QStyle::SC_TitleBarCloseButton).isEmpty());
    EXPECT_FALSE(button_rect(QStyle::SC_TitleBarMinButton).isEmpty());
    EXPECT_FALSE(button_rect(QStyle::SC_TitleBarMaxButton).isEmpty());
    // No system menu either: its Close item would do nothing.
    EXPECT_TRUE(button_rect(QStyle::SC_TitleBarSysMenu).isEmpty());
    child->showNormal();
    // A close request for it is refused, as before.
    EXPECT_FALSE(child->close());
    // Refusing the request must also leave the window on the screen, not merely return false.
    EXPECT_TRUE(child->isVisible());
}

// After the frame or the graphics window changes size, the graphics window's
// title bar buttons lie inside the frame's area, and its scroll bars reach the
// whole canvas.
TEST_F(QtWindow, PlotWindowStaysInsideTheFrameArea) {
    ASSERT_TRUE(use_canvas(superzoom_canvas));
    FrameWindow& frame = platform.frame();
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    QMdiSubWindow* child = frame.child_window();
    QWidget* area = frame.mdi_area()->viewport();
    auto check = [&](const char* after) {
        // Gives posted resize and layout events time to be handled before the geometry is read.
        QTest::qWait(20);
        const QRect inside = child->geometry();
        // Maximised, the window fills the area exactly; else it lies within it.
        if (child->isMaximized())
            EXPECT_EQ(inside, area->rect()) << after;
        else
            EXPECT_TRUE(area->rect().contains(inside)) << after << ": the window at " << inside.x() << "," << inside.y()
                                                   << " " << inside.width() << "x" << inside.height() << " in "
                                                   << area->width() << "x" << area->height();
        // Every part of the canvas can be scrolled to.
        const QScrollArea* scroll = frame.scroll_area();
        // A scroll bar has to cover at least the canvas size less the viewport size: a canvas 1000
        // wide in a viewport of 600 needs a maximum of 400 or more. If the viewport is the larger
        // one, the right side is negative and the check holds with no scrolling.
        EXPECT_GE(scroll->horizontalScrollBar()->maximum(), superzoom_canvas.width - scroll->viewport()->width())
            << after;
        EXPECT_GE(scroll->verticalScrollBar()->maximum(), superzoom_canvas.height - scroll->viewport()->height())
            << after;
    };
    // The steps build on each other, so their order matters. For instance, the window is maximised
    // while its normal size is 1000 x 750, the frame then shrinks to 640 x 480, and restoring the
    // window brings back a size that no longer fits and has to be brought inside.
    const struct {
        const char* step;
        std::function<void()> act;
    } steps[] = {
        {"a large frame", [&] { frame.resize(1100, 850); }},
        {"the window made large", [&] { child->setGeometry(20, 10, 1000, 750); }},
        {"the frame made small", [&] { frame.resize(600, 450); }},
        {"the window maximised", [&] { child->showMaximized(); }},
        {"the frame made large", [&] { frame.resize(1100, 850); }},
        {"the window restored", [&] { child->showNormal(); }},
        {"the window made large at a large frame", [&] { child->setGeometry(20, 10, 1000, 750); }},
        {"the window maximised again", [&] { child->showMaximized(); }},
        {"the frame made small while maximised", [&] { frame.resize(640, 480); }},
        {"the window restored to its large size", [&] { child->showNormal(); }},
        {"the frame maximised", [&] { frame.showMaximized(); }},
        {"the window made large again", [&] { child->setGeometry(0, 0, frame.mdi_area()->width(), frame.mdi_area()->height()); }},
        {"the frame restored", [&] { frame.showNormal(); frame.resize(500, 400); }},
    };
    for (const auto& step : steps) {
        step.act();
        check(step.step);
    }
}

// --- the two threads ------------------------------------------------------------------

TEST(QtProgram, ExitFromAnActionEndsTheLoopWithItsStatus) {
    qt_test::application();
    QtPlatform platform;
    const int status = platform.run([&platform](Platform& p) {
        p.set_exit_mode(exit_mode_no_persist);
        WindowConfig config = plot_config(normal_canvas);
        p.set_window_config(config);
        p.set_background_rgb(0xFFFFFF);
        p.clear_screen();
        p.set_color_index(0);
        p.move_to(10, 20);
        p.draw_line_to(30, 20);
        p.append_menu_item(1, "&Quit three", [](bool) { exit_program(3); });
        choose_on_gui(platform, "&Quit three");
        // The body never returns by itself. The chosen action gets its turn during these pauses,
        // and its call to `exit_program` is what ends the run with status 3.
        for (;;) p.sleep_ms(100);
    });
    EXPECT_EQ(status, 3);
    // The program thread's drawing reached the window's canvas.
    EXPECT_EQ(qt_test::pixels_of(platform.canvas().image(), 0x000000).size(), 21u);
}

TEST(QtProgram, ActionChosenDuringStartUpWaitsUntilItIsOver) {
    qt_test::application();
    QtPlatform platform;
    std::atomic<bool> start_up_over{false};
    bool seen_over = false;
    const int status = platform.run([&](Platform& p) {
        p.set_exit_mode(exit_mode_no_persist);
        p.append_menu_item(default_menu::view, "&Graph 2D", [&](bool) {
            // Records whether start-up was complete when the action ran. Had it run inside one of
            // the font or drawing calls, the flag would still be false, while status 4 shows that
            // the action ran at all.
            seen_over = start_up_over;
            exit_program(4);
        });
        choose_on_gui(platform, "&Graph 2D");
        // The rest of start-up: the action must not run in between.
        p.init_fonts();
        p.set_font("t'Arial'h43");
        p.move_to(100, 100);
        p.draw_text("Please, click on \"Graph menu\"!");
        // Has to stay after the last start-up call and before the first pause, since the pause is
        // where the waiting action may run.
        start_up_over = true;
        for (;;) p.sleep_ms(100);
    });
    EXPECT_EQ(status, 4);
    EXPECT_TRUE(seen_over);
}

TEST(QtProgram, PauseInAnActionKeepsTheLoopButStartsNoSecondAction) {
    qt_test::application();
    QtPlatform platform;
    std::vector<std::string> events;
    const int status = platform.run([&](Platform& p) {
        p.set_exit_mode(exit_mode_no_persist);
        p.append_menu_item(default_menu::view, "&First", [&](bool) {
            events.push_back("first starts");
            // Due as soon as events are handled again, which is during the pause below. The second
            // item is thus chosen while the first action is still in progress.
            QTimer::singleShot(0, [&] {
                events.push_back("second chosen");
                choose_on_gui(platform, "&Second");
            });
            p.sleep_ms(200);
            events.push_back("first ends");
        });
        p.append_menu_item(default_menu::view, "&Second", [&](bool) {
            events.push_back("second runs");
            exit_program(0);
        });
        choose_on_gui(platform, "&First");
        for (;;) p.sleep_ms(100);
    });
    EXPECT_EQ(status, 0);
    // "second chosen" before "first ends" shows that events are handled during the pause. "second
    // runs" at the end shows that the choice was kept and held back until the first action was
    // over.
    EXPECT_EQ(events, (std::vector<std::string>{"first starts", "second chosen", "first ends", "second runs"}));
}

// A choice that waits while the program's own code runs is dropped when that
// code ends instead of sleeping: what the item would act on ended with the program.
TEST(QtProgram, NoMenuActionRunsOnceTheProgramHasReturned) {
    qt_test::application();
    QtPlatform platform;
    // Atomic because the program body and the window's steps read and write these from two threads
    // and use them to take turns.
    std::atomic<bool> added{false}, go{false}, program_alive{true}, ran_after_the_end{false};
    const int status = qt_test::run_journey(
        platform,
        [&](Platform& p) {
            p.set_exit_mode(exit_mode_no_persist);
            p.append_menu_item(default_menu::view, "&Act", [&](bool) { ran_after_the_end = !program_alive; });
            // From here the body waits with a plain thread sleep and not with the platform's
            // `sleep_ms`, which would give the waiting action a chance to run before the program
            // ends.
            added = true;
            while (!go) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            program_alive = false;
        },
        [&] {
            // Does nothing until the item exists, and nothing again after the one choice has been
            // made.
            if (!added || go) return;
            qt_test::find_item(platform, "&Act", true)->trigger();
            // Set only after the trigger, so the choice is already waiting when the body is let
            // go. The loop below then keeps the GUI thread busy until the body is about to return.
            go = true;
            // The window is slow to take the choice up: the program returns meanwhile.
            while (program_alive) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            // The flag changes just before the body returns; this extra time lets the return
            // itself finish before the window handles events again.
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        },
        [] { return std::string("choosing an item as the program returns"); }, {.step_ms = 2, .stall_ms = 10000});
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(ran_after_the_end);
}

TEST(QtProgram, RuntimeFileErrorShowsTheFileAndEndsNonZero) {
    qt_test::application();
    QtPlatform platform;
    QString shown;
    // Installed before the run, since the box appears inside it and would otherwise wait for an
    // answer.
    qt_test::when_modal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    const int status = platform.run([](Platform& p) {
        p.set_exit_mode(exit_mode_no_persist);
        // The exception leaves the body uncaught. The platform has to turn it into a message and
        // an exit status instead of letting it end the process.
        throw RuntimeFileError(FileErrorKind::file_not_found, "DADOS.DAD");
    });
    EXPECT_EQ(status, runtime_error_exit_status);
    EXPECT_TRUE(shown.contains("DADOS.DAD")) << shown.toStdString();
    EXPECT_TRUE(shown.contains(file_error_kind_text(FileErrorKind::file_not_found))) << shown.toStdString();
}

TEST(QtProgram, ClosingTheFrameEndsAnIdleProgram) {
    qt_test::application();
    QtPlatform platform;
    std::atomic<bool> idle{false};
    QTimer closer;
    // The timer fires once the run's event loop is turning, and it holds back until the body
    // reports that it is idle, so the close does not fall into start-up.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (idle) platform.frame().close();
    });
    closer.start(5);
    const int status = platform.run([&](Platform& p) {
        p.set_exit_mode(exit_mode_no_persist);
        idle = true;
        for (;;) p.sleep_ms(100);
    });
    EXPECT_EQ(status, 0);
}

// The program thread's calls run in batches, but a program that calls without
// ever pausing still leaves the window its turns: a close ends it.
TEST(QtProgram, ClosingTheFrameEndsAProgramThatNeverPauses) {
    qt_test::application();
    QtPlatform platform;
    std::atomic<int> lines{0};
    const int status = qt_test::run_journey(
        platform,
        [&](Platform& p) {
            p.set_exit_mode(exit_mode_no_persist);
            for (;;) {
                // Keeps x between 0 and 99, so the line stays within the canvas however long the
                // loop goes on.
                p.draw_line_to(lines % 100, 0);
                ++lines;
            }
        },
        [&] {
            // By then well over a thousand drawing calls have gone through, so the close meets a
            // program in full flow and not one that is just starting. The body has no way out of
            // its own, so a status of 0 can come only from the close.
            if (lines > 1000) platform.frame().close();
        },
        [] { return std::string("closing a program that never pauses"); }, {.step_ms = 5, .stall_ms = 10000});
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace curvola
