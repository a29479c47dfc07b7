#include <atomic>
#include <clocale>
#include <fstream>

#include <QAbstractButton>
#include <QBackingStore>
#include <QClipboard>
#include <QFileDialog>
#include <QMdiSubWindow>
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
#include "platform/qt/qt_platform_impl.h"
#include "runtime/program_exit.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/support/temp_dir.h"
#include "viewer/canvas_sizes.h"
#include "viewer/menu_positions.h"

namespace curvola {
namespace {

std::string head_of(const std::filesystem::path& path, std::size_t n) {
    std::ifstream in(path, std::ios::binary);
    std::string head(n, '\0');
    in.read(head.data(), static_cast<std::streamsize>(n));
    return head;
}

using qt_test::plot_config;

QSize qsize(CanvasSize size) { return {size.width, size.height}; }

// Triggers the item `text` of the menu bar on the GUI thread; callable from either thread.
void choose_on_gui(QtPlatform& platform, const QString& text) {
    auto choose = [&platform, text] {
        if (QAction* item = qt_test::find_item(platform, text)) item->trigger();
    };
    if (QThread::currentThread() == platform.frame().thread()) choose();
    else QMetaObject::invokeMethod(&platform.frame(), choose, Qt::BlockingQueuedConnection);
}

TEST(QtWindow, ConfigurationAcceptsTheCanvasSizesAndWritesBack) {
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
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
    for (int k = 0; k < 3; ++k) QCoreApplication::processEvents();
    const CanvasView* view = frame.canvas_view();
    const QRect shown = view->visibleRegion().boundingRect().translated(view->mapTo(&frame, QPoint(0, 0)));
    return frame.backingStore()->handle()->toImage().copy(shown);
}

// Configuring the canvas again at its size and clearing it leave the screen
// showing the blank canvas, after a drawing or not, in the colour it was cleared to.
TEST(QtWindow, ScreenShowsTheCanvasAfterEachConfigurationAndClear) {
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
    platform.frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&platform.frame()));
    auto draw_square = [&] {
        p.set_color_index(0);
        p.draw_rectangle(true, 0, 0, 49, 49);
    };
    auto shown_in = [&](unsigned rgb) { return qt_test::pixels_of(canvas_on_screen(platform), rgb).size(); };
    WindowConfig config = plot_config(normal_canvas);
    ASSERT_TRUE(p.set_window_config(config));
    p.set_background_rgb(0xFFFFFF);
    p.clear_screen();
    const QImage blank = canvas_on_screen(platform);
    ASSERT_FALSE(blank.isNull());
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

    p.set_background_rgb(0x0000FF);
    EXPECT_EQ(shown_in(0xFFFFFF), area) << "a new background shows at the next clear";
    p.clear_screen();
    EXPECT_EQ(shown_in(0x0000FF), area) << "cleared in blue";
    ASSERT_TRUE(p.set_window_config(same));
    EXPECT_EQ(shown_in(0x0000FF), area) << "configured again in blue";
}

TEST(QtWindow, StatusBarToggleFrameSizeAndNumericLocale) {
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_FALSE(platform.frame().statusBar()->isHidden());
    p.click_menu_item(MenuCommand::status_bar);
    EXPECT_TRUE(platform.frame().statusBar()->isHidden());
    platform.frame().show();
    const FrameRect maximum = p.get_frame_size(true);
    EXPECT_GT(maximum.width, 0);
    p.set_frame_size({10, 20, 500, 400});
    const FrameRect current = p.get_frame_size(false);
    EXPECT_EQ(current.width, 500);
    EXPECT_EQ(current.height, 400);
    p.maximize_frame();
    EXPECT_TRUE(platform.frame().windowState() & Qt::WindowMaximized);
    p.click_menu_item(MenuCommand::tile);
}

TEST(QtWindow, MessageBoxesAnswerOkYesAndNo) {
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
    const struct {
        MessageBoxType type;
        const char* press;  // button text, or "escape"
        int expected;
    } cases[] = {{MessageBoxType::ok_exclamation, "OK", message_box_ok},
                 {MessageBoxType::yes_no_exclamation, "Yes", message_box_yes},
                 {MessageBoxType::yes_no_exclamation, "No", message_box_no},
                 {MessageBoxType::yes_no_exclamation, "escape", message_box_no}};
    for (const auto& c : cases) {
        QString caption, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        const std::string press = c.press;
        qt_test::when_modal<QMessageBox>([&, press](QMessageBox* box) {
            caption = box->windowTitle();
            text = box->text();
            icon = box->icon();
            if (press == "escape") {
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(box, &escape);
                return;
            }
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove('&') == QString::fromLatin1(press.c_str())) button->click();
        });
        EXPECT_EQ(p.show_message_box("Please: \n \nchange", "Attention", c.type), c.expected) << c.press;
        EXPECT_EQ(caption, "Attention");
        EXPECT_EQ(text, "Please: \n \nchange");
        EXPECT_EQ(icon, QMessageBox::Warning);
    }
}

// The user chooses File > Save..., types a name and presses Enter.
TEST(QtWindow, SaveWritesTheFormatTheNameSaysOrRefusesIt) {
    qt_test::application();
    TempDir dir;
    QtPlatform platform;
    Platform& p = platform;
    WindowConfig config = plot_config(normal_canvas);
    ASSERT_TRUE(p.set_window_config(config));
    const bool jpeg = QImageWriter::supportedImageFormats().contains("jpg");
    const struct {
        const char* typed;
        const char* written;  // nullptr: refused with a message
        std::string magic;
    } cases[] = {{"graph.bmp", "graph.bmp", "BM"},       {"picture.png", "picture.png", "\x89PNG"},
                 {"plain", "plain.bmp", "BM"},           {"photo.jpg", jpeg ? "photo.jpg" : nullptr, "\xFF\xD8\xFF"},
                 {"PHOTO.JPEG", jpeg ? "PHOTO.JPEG" : nullptr, "\xFF\xD8\xFF"},
                 {"drawing.xyz", nullptr, ""}};
    for (const auto& c : cases) {
        const QString typed = QString::fromStdString((dir.path() / c.typed).string());
        QString message;
        qt_test::when_modal<QFileDialog>([&, typed](QFileDialog* dialog) {
            if (!c.written)
                qt_test::when_modal<QMessageBox>([&message](QMessageBox* box) {
                    message = box->text();
                    box->accept();
                });
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            ASSERT_NE(name, nullptr);
            QTest::keyClicks(name, QFileInfo(typed).fileName());
            // The name completer's list, if it opened, goes away as a user dismisses it.
            QTest::qWait(20);
            if (QWidget* completions = QApplication::activePopupWidget()) QTest::keyClick(completions, Qt::Key_Escape);
            QTest::keyClick(name, Qt::Key_Return);
        });
        qt_test::find_item(platform, "&Save...", true)->trigger();
        if (!c.written) {
            ASSERT_TRUE(qt_test::pump_until([&] { return !message.isEmpty(); })) << c.typed;
            for (const char* named : {".bmp", ".png", ".jpg"})
                EXPECT_TRUE(message.contains(named)) << c.typed << ": " << message.toStdString();
            EXPECT_FALSE(std::filesystem::exists(dir.path() / c.typed)) << c.typed;
            continue;
        }
        const auto written = dir.path() / c.written;
        ASSERT_TRUE(qt_test::pump_until([&] { return std::filesystem::exists(written); })) << c.typed;
        EXPECT_EQ(head_of(written, c.magic.size()), c.magic) << c.typed;
        EXPECT_EQ(QImage(QString::fromStdString(written.string())).size(), qsize(normal_canvas)) << c.typed;
    }
}

TEST(QtWindow, PrintCommandWritesThePictureToPdf) {
    qt_test::application();
    TempDir dir;
    QtPlatform platform;
    Platform& p = platform;
    WindowConfig config = plot_config(superzoom_canvas);
    ASSERT_TRUE(p.set_window_config(config));
    const auto pdf = dir.path() / "graph.pdf";
    platform.printer().setOutputFormat(QPrinter::PdfFormat);
    platform.printer().setOutputFileName(QString::fromStdString(pdf.string()));
    bool asked = false;
    qt_test::when_modal<QPrintDialog>([&asked](QPrintDialog* dialog) {
        asked = true;
        dialog->accept();
    });
    // Queued: the dialog opens once the caller has returned to the event loop.
    p.click_menu_item(MenuCommand::print);
    EXPECT_FALSE(asked);
    ASSERT_TRUE(qt_test::pump_until([&] { return std::filesystem::exists(pdf) && std::filesystem::file_size(pdf) > 0; }));
    EXPECT_TRUE(asked);
    EXPECT_EQ(head_of(pdf, 4), "%PDF");
}

TEST(QtWindow, CopyPutsTheCanvasOnTheClipboard) {
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
    WindowConfig config = plot_config(small_canvas);
    ASSERT_TRUE(p.set_window_config(config));
    choose_on_gui(platform, "&Copy\tCtrl+Ins");
    ASSERT_TRUE(qt_test::pump_until([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), qsize(small_canvas));
}

// Every shortcut a menu shows is the key of its item: Ctrl+Insert copies.
TEST(QtWindow, ShownShortcutsAreTheKeysOfTheirItems) {
    qt_test::application();
    QtPlatform platform;
    Platform& p = platform;
    WindowConfig config = plot_config(small_zoomed_canvas);
    ASSERT_TRUE(p.set_window_config(config));
    for (QAction* title : platform.frame().menuBar()->actions())
        for (QAction* item : title->menu()->actions()) {
            const QString text = item->text();
            const qsizetype tab = text.indexOf('\t');
            EXPECT_EQ(item->shortcut().toString(), tab < 0 ? QString() : text.mid(tab + 1)) << text.toStdString();
        }
    platform.frame().show();
    platform.frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&platform.frame()));
    QGuiApplication::clipboard()->clear();
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &platform.frame();
    QTest::keyClick(target, Qt::Key_Insert, Qt::ControlModifier);
    ASSERT_TRUE(qt_test::pump_until([] { return !QGuiApplication::clipboard()->image().isNull(); }));
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), qsize(small_zoomed_canvas));
}

// The graphics window's title bar holds its minimise and maximise buttons and
// no close box (it cannot be closed on its own).
TEST(QtWindow, PlotWindowShowsOnlyTitleBarButtonsThatAct) {
    qt_test::application();
    QtPlatform platform;
    platform.frame().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&platform.frame()));
    QMdiSubWindow* child = platform.frame().child_window();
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
    EXPECT_TRUE(child->isVisible());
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
            seen_over = start_up_over;
            exit_program(4);
        });
        choose_on_gui(platform, "&Graph 2D");
        // The rest of start-up: the action must not run in between.
        p.init_fonts();
        p.set_font("t'Arial'h43");
        p.move_to(100, 100);
        p.draw_text("Please, click on \"Graph menu\"!");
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
    EXPECT_EQ(events, (std::vector<std::string>{"first starts", "second chosen", "first ends", "second runs"}));
}

TEST(QtProgram, RuntimeFileErrorShowsTheFileAndEndsNonZero) {
    qt_test::application();
    QtPlatform platform;
    QString shown;
    qt_test::when_modal<QMessageBox>([&shown](QMessageBox* box) {
        shown = box->text();
        box->accept();
    });
    const int status = platform.run([](Platform& p) {
        p.set_exit_mode(exit_mode_no_persist);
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
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (lines > 1000) platform.frame().close();
    });
    closer.start(5);
    const int status = platform.run([&](Platform& p) {
        p.set_exit_mode(exit_mode_no_persist);
        for (;;) {
            p.draw_line_to(lines % 100, 0);
            ++lines;
        }
    });
    EXPECT_EQ(status, 0);
}

}  // namespace
}  // namespace curvola
