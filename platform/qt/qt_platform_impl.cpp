#include "platform/qt/qt_platform_impl.h"

#include <chrono>
#include <clocale>
#include <filesystem>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImageWriter>
#include <QMdiArea>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QSaveFile>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "platform/qt/frame_window.h"
#include "platform/qt/latin1.h"
#include "platform/qt/template_dialog.h"
#include "runtime/fixed_text.h"
#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "resources/dialog_templates.h"

namespace curvola {

namespace {

// The message of a run-time file error: what failed, the file, and the
// system's reason when there is one.
std::string runtime_error_text(const RuntimeFileError& e) {
    std::string text = std::string("Run-time error: ") + file_error_kind_text(e.kind()) + "\nFile: " + e.file();
    if (!e.detail().empty()) text += "\n" + e.detail();
    return text;
}

// The canvas sizes the window can hold.
constexpr int min_canvas_width = 640, max_canvas_width = 2401;
constexpr int min_canvas_height = 480, max_canvas_height = 1801;

// The child window's title: the configured title up to its NUL, without trailing blanks.
QString child_title(const std::string& title) {
    std::string_view text(title);
    if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    return latin1(without_trailing_blanks(text));
}

// Keeps user input away from the program during a pause. Unlike an event loop
// that holds input back, it lets the window system's close request through,
// so closing the frame is never lost behind a pause.
class PauseInputFilter : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove:
            case QEvent::NonClientAreaMouseButtonPress:
            case QEvent::NonClientAreaMouseButtonRelease:
            case QEvent::NonClientAreaMouseButtonDblClick:
            case QEvent::NonClientAreaMouseMove:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TouchCancel:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
                return true;
            default:
                return QObject::eventFilter(watched, event);
        }
    }
};

}  // namespace

QtPlatform::QtPlatform(HeldDirectory start_directory)
    : gui_thread_(std::this_thread::get_id()), start_directory_(std::move(start_directory)), canvas_(640, 480) {
    // Numbers are never read or written in the user's locale.
    std::setlocale(LC_NUMERIC, "C");
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        default_width_ = std::clamp(screen->size().width(), min_canvas_width, max_canvas_width);
        default_height_ = std::clamp(screen->size().height(), min_canvas_height, max_canvas_height);
    }
    // White from the start: the window shows no black canvas before the program clears it.
    canvas_.set_background_rgb(0xFFFFFF);
    canvas_.resize(default_width_, default_height_);
    config_.x_pixels = static_cast<std::int16_t>(default_width_);
    config_.y_pixels = static_cast<std::int16_t>(default_height_);
    frame_ = std::make_unique<FrameWindow>(
        canvas_, [this](int menu, int item) { choose_item(menu, item); }, [this] { return close_requested(); });
    menus_ = MenuModel::platform_default(default_actions());
    menus_changed();
    frame_->canvas_resized();
}

QtPlatform::~QtPlatform() {
    {
        std::lock_guard lock(mutex_);
        quitting_ = true;
    }
    changed_.notify_all();
    // A program thread still running here waits only for the GUI thread.
    while (program_thread_.joinable()) {
        {
            std::lock_guard lock(mutex_);
            if (program_finished_) break;
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (program_thread_.joinable()) program_thread_.join();
    dialog_.reset();
}

DefaultMenuActions QtPlatform::default_actions() {
    DefaultMenuActions a;
    a.print = [this](bool) { print_canvas(); };
    a.save = menu_command_save();
    a.exit = menu_command_exit();
    a.select_all = [this](bool) { copy_canvas(); };
    a.copy = [this](bool) { copy_canvas(); };
    a.pause = menu_command_pause();
    a.tile = [this](bool) { frame_->tile(); };
    a.cascade = [this](bool) { frame_->mdi_area()->cascadeSubWindows(); };
    return a;
}

// --- threads -------------------------------------------------------------------

void QtPlatform::carry_to_gui(const std::function<void()>& call) {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return quitting_ || !paused_; });
        if (quitting_) throw ProgramStopped{};
    }
    std::exception_ptr error;
    bool stopped = false;
    QMetaObject::invokeMethod(
        frame_.get(),
        [&] {
            {
                std::lock_guard lock(mutex_);
                if (quitting_) {
                    stopped = true;
                    return;
                }
            }
            carried_call_ = true;
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
            carried_call_ = false;
        },
        Qt::BlockingQueuedConnection);
    if (stopped) throw ProgramStopped{};
    if (error) std::rethrow_exception(error);
}

int QtPlatform::run(std::function<void(Platform&)> entry) {
    program_ended_ = false;
    close_pending_ = false;
    exit_status_ = 0;
    {
        std::lock_guard lock(mutex_);
        program_finished_ = false;
        program_idle_ = false;
        quitting_ = false;
        pending_.clear();
    }
    frame_->show();
    program_thread_ = std::thread([this, entry = std::move(entry)] { program_main(entry); });
    running_ = true;
    QCoreApplication::exec();
    running_ = false;
    {
        // No menu action may run after the loop: the program thread's objects are going.
        std::lock_guard lock(mutex_);
        program_ended_ = true;
        pending_.clear();
        quitting_ = true;
    }
    changed_.notify_all();
    // Calls the program thread is making still need the GUI thread to finish.
    for (;;) {
        {
            std::lock_guard lock(mutex_);
            if (program_finished_) break;
        }
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    program_thread_.join();
    QCoreApplication::sendPostedEvents();
    dialog_.reset();
    frame_->hide();
    return exit_status_;
}

void QtPlatform::program_main(const std::function<void(Platform&)>& entry) {
    auto post_end = [this](int status) {
        QMetaObject::invokeMethod(frame_.get(), [this, status] { end_program(status); }, Qt::QueuedConnection);
    };
    auto report = [this](const std::string& text) {
        try {
            on_gui([&] { show_runtime_error(text); });
        } catch (...) {
        }
    };
    try {
        entry(*this);
        post_end(0);
    } catch (const ProgramExit& e) {
        post_end(e.status);
    } catch (const RuntimeFileError& e) {
        report(runtime_error_text(e));
        post_end(runtime_error_exit_status);
    } catch (const ProgramStopped&) {
    } catch (const std::exception& e) {
        report(std::string("Run-time error: ") + e.what());
        post_end(1);
    }
    {
        std::lock_guard lock(mutex_);
        program_finished_ = true;
        program_idle_ = false;
    }
    changed_.notify_all();
    // Wakes the GUI thread if it waits for this thread to finish.
    QMetaObject::invokeMethod(frame_.get(), [] {}, Qt::QueuedConnection);
}

void QtPlatform::program_sleep(int milliseconds) {
    std::unique_lock lock(mutex_);
    program_idle_ = true;
    if (!pending_.empty())
        QMetaObject::invokeMethod(frame_.get(), [this] { run_pending_actions(); }, Qt::QueuedConnection);
    changed_.wait_for(lock, std::chrono::milliseconds(std::max(0, milliseconds)), [&] { return quitting_; });
    // A menu action that runs now has the program to itself until it returns.
    changed_.wait(lock, [&] { return quitting_ || (!action_running_ && !paused_); });
    program_idle_ = false;
    if (quitting_) throw ProgramStopped{};
}

void QtPlatform::gui_sleep(int milliseconds) {
    end_action_if_closed();
    if (milliseconds <= 0) return;
    // The window keeps painting what is drawn, but takes no clicks or keys until the pause is over.
    QEventLoop loop;
    PauseInputFilter filter;
    QCoreApplication::instance()->installEventFilter(&filter);
    pause_loop_ = &loop;
    QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
    pause_loop_ = nullptr;
    QCoreApplication::instance()->removeEventFilter(&filter);
    end_action_if_closed();
}

void QtPlatform::end_action_if_closed() const {
    if (close_pending_) throw FrameClosed{};
}

void QtPlatform::sleep_ms(int milliseconds) {
    if (on_gui_thread()) gui_sleep(milliseconds);
    else program_sleep(milliseconds);
}

// --- menu actions ----------------------------------------------------------------

void QtPlatform::choose_item(int menu, int item) {
    // The position names the item that the bar on screen showed, even while a newer bar waits to be built.
    const MenuItem* chosen = shown_menus_.item(menu, item);
    if (!chosen || !shown_menus_.is_active(menu, item) || !chosen->action) return;
    request_action(chosen->action);
}

void QtPlatform::request_action(MenuAction action) {
    {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(action));
    }
    QMetaObject::invokeMethod(frame_.get(), [this] { run_pending_actions(); }, Qt::QueuedConnection);
}

void QtPlatform::run_pending_actions() {
    for (;;) {
        MenuAction action;
        {
            std::lock_guard lock(mutex_);
            if (action_running_ || program_ended_ || pending_.empty()) return;
            // Before start-up is over the program thread is busy; it asks again when it sleeps.
            if (!program_idle_ && !program_finished_) return;
            action = std::move(pending_.front());
            pending_.pop_front();
            action_running_ = true;
        }
        run_action(action);
        {
            std::lock_guard lock(mutex_);
            action_running_ = false;
        }
        changed_.notify_all();
        if (close_pending_) {
            close_pending_ = false;
            frame_->close();
        }
    }
}

void QtPlatform::run_action(const MenuAction& action) {
    try {
        action(false);
    } catch (const FrameClosed&) {
        // The frame closes once the action has unwound.
    } catch (const ProgramExit& e) {
        end_program(e.status);
    } catch (const RuntimeFileError& e) {
        show_runtime_error(runtime_error_text(e));
        end_program(runtime_error_exit_status);
    } catch (const std::exception& e) {
        show_runtime_error(std::string("Run-time error: ") + e.what());
        end_program(1);
    }
}

void QtPlatform::show_runtime_error(const std::string& text) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Curvola"), latin1(text), QMessageBox::Ok, frame_.get());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void QtPlatform::end_program(int status) {
    if (program_ended_) return;
    program_ended_ = true;
    exit_status_ = status;
    {
        std::lock_guard lock(mutex_);
        pending_.clear();
    }
    // Any other exit mode keeps the window until the user closes it.
    if (running_ && exit_mode_ == exit_mode_no_persist) QCoreApplication::exit(status);
}

bool QtPlatform::close_requested() {
    {
        std::lock_guard lock(mutex_);
        // A running action ends first, at its next pause, dialog or message at the
        // latest (a pause it is in ends now); the frame closes after it.
        if (action_running_) {
            close_pending_ = true;
            if (pause_loop_) pause_loop_->quit();
            return false;
        }
    }
    if (!program_ended_) {
        program_ended_ = true;
        exit_status_ = 0;
    }
    if (running_) QCoreApplication::exit(exit_status_);
    return true;
}

// --- graphics window ---------------------------------------------------------------

void QtPlatform::canvas_changed() { frame_->canvas_changed(); }

bool QtPlatform::set_window_config(WindowConfig& config) {
    return on_gui([&] {
        const int width = config.x_pixels == -1 ? default_width_ : config.x_pixels;
        const int height = config.y_pixels == -1 ? default_height_ : config.y_pixels;
        if (width < min_canvas_width || width > max_canvas_width || height < min_canvas_height ||
            height > max_canvas_height) {
            // Refused: the record describes the canvas still in use.
            config = config_;
            return false;
        }
        complete_window_config(config, width, height);
        config_ = config;
        canvas_.resize(width, height);
        frame_->set_child_title(child_title(config.title));
        frame_->canvas_resized();
        return true;
    });
}

void QtPlatform::write_text_line(std::string_view text) {
    on_gui([&] {
        canvas_.write_text_line(text);
        canvas_changed();
    });
}

void QtPlatform::set_background_rgb(std::uint32_t rgb) {
    on_gui([&] { canvas_.set_background_rgb(rgb); });
}

void QtPlatform::clear_screen() {
    on_gui([&] {
        canvas_.clear();
        canvas_changed();
    });
}

void QtPlatform::remap_palette_rgb(int index, std::uint32_t rgb) {
    on_gui([&] { canvas_.remap_palette_rgb(index, rgb); });
}

void QtPlatform::set_color_index(int index) {
    on_gui([&] { canvas_.set_color_index(index); });
}

void QtPlatform::set_color_rgb(std::uint32_t rgb) {
    on_gui([&] { canvas_.set_color_rgb(rgb); });
}

void QtPlatform::set_text_color_index(int index) {
    on_gui([&] { canvas_.set_text_color_index(index); });
}

void QtPlatform::move_to(int x, int y) {
    on_gui([&] { canvas_.move_to(x, y); });
}

void QtPlatform::draw_line_to(int x, int y) {
    on_gui([&] {
        canvas_.line_to(x, y);
        canvas_changed();
    });
}

void QtPlatform::draw_rectangle(bool filled, int x1, int y1, int x2, int y2) {
    on_gui([&] {
        canvas_.rectangle(filled, x1, y1, x2, y2);
        canvas_changed();
    });
}

void QtPlatform::draw_ellipse(bool filled, int x1, int y1, int x2, int y2) {
    on_gui([&] {
        canvas_.ellipse(filled, x1, y1, x2, y2);
        canvas_changed();
    });
}

int QtPlatform::init_fonts() {
    return on_gui([] { return static_cast<int>(QFontDatabase::families().size()); });
}

int QtPlatform::set_font(std::string_view options) {
    return on_gui([&] { return canvas_.set_font(options); });
}

void QtPlatform::draw_text(std::string_view text) {
    on_gui([&] {
        canvas_.draw_text(text);
        canvas_changed();
    });
}

void QtPlatform::set_text_rotation(int tenths_of_degree) {
    on_gui([&] { canvas_.set_text_rotation(tenths_of_degree); });
}

// --- menus -------------------------------------------------------------------------

void QtPlatform::now_or_once_later(bool& pending, std::function<void()> work) {
    if (!carried_call_) {
        pending = false;
        work();
        return;
    }
    if (pending) return;
    pending = true;
    QMetaObject::invokeMethod(
        frame_.get(),
        [&pending, work = std::move(work)] {
            if (!pending) return;
            pending = false;
            work();
        },
        Qt::QueuedConnection);
}

void QtPlatform::menus_changed() {
    now_or_once_later(menu_rebuild_pending_, [this] {
        shown_menus_ = menus_;
        frame_->rebuild_menu_bar(shown_menus_);
    });
}

void QtPlatform::delete_menu_item(int menu, int item) {
    on_gui([&] {
        if (menus_.delete_item(menu, item)) menus_changed();
    });
}

void QtPlatform::append_menu_item(int menu, std::string_view text, MenuAction action) {
    on_gui([&] {
        if (menus_.append_item(menu, text, std::move(action))) menus_changed();
    });
}

void QtPlatform::set_menu_item_text(int menu, int item, std::string_view text) {
    on_gui([&] {
        if (menus_.set_text(menu, item, text)) menus_changed();
    });
}

void QtPlatform::set_menu_item_flags(int menu, int item, int flags) {
    on_gui([&] {
        if (menus_.set_flags(menu, item, flags)) menus_changed();
    });
}

void QtPlatform::click_menu_item(MenuCommand command) {
    on_gui([&] {
        switch (command) {
            case MenuCommand::tile: frame_->tile(); break;
            case MenuCommand::status_bar: frame_->toggle_status_bar(); break;
            // Queued: the print dialog opens after the running action has returned.
            case MenuCommand::print: request_action([this](bool) { print_canvas(); }); break;
        }
    });
}

MenuAction QtPlatform::menu_command_save() {
    return [this](bool) { save_canvas(); };
}

MenuAction QtPlatform::menu_command_exit() {
    return [](bool) { curvola::exit_program(0); };
}

MenuAction QtPlatform::menu_command_pause() {
    return [this](bool) {
        {
            std::lock_guard lock(mutex_);
            paused_ = !paused_;
        }
        changed_.notify_all();
    };
}

// --- frame -------------------------------------------------------------------------

FrameRect QtPlatform::get_frame_size(bool maximum) {
    return on_gui([&] {
        QRect r;
        if (maximum) {
            const QScreen* screen = frame_->screen() ? frame_->screen() : QGuiApplication::primaryScreen();
            r = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
        } else {
            r = frame_->frameGeometry();
        }
        return FrameRect{r.x(), r.y(), r.width(), r.height()};
    });
}

void QtPlatform::set_frame_size(const FrameRect& rect) {
    on_gui([&] {
        frame_->setWindowState(frame_->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        const QRect outer = frame_->frameGeometry(), inner = frame_->geometry();
        const int left = inner.left() - outer.left(), top = inner.top() - outer.top();
        const int right = outer.right() - inner.right(), bottom = outer.bottom() - inner.bottom();
        frame_->setGeometry(rect.x + left, rect.y + top, std::max(1, rect.width - left - right),
                            std::max(1, rect.height - top - bottom));
    });
}

void QtPlatform::maximize_frame() {
    on_gui([&] {
        if (frame_->isVisible()) frame_->showMaximized();
        else frame_->setWindowState(frame_->windowState() | Qt::WindowMaximized);
    });
}

void QtPlatform::set_exit_mode(int mode) {
    on_gui([&] { exit_mode_ = mode; });
}

// --- messages and dialogs ------------------------------------------------------------

int QtPlatform::show_message_box(std::string_view text, std::string_view caption, MessageBoxType type) {
    return on_gui([&] {
        end_action_if_closed();
        const bool yes_no = type == MessageBoxType::yes_no_exclamation;
        QMessageBox box(QMessageBox::Warning, latin1(caption), latin1(text),
                        yes_no ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, frame_.get());
        box.setTextFormat(Qt::PlainText);
        box.exec();
        if (!yes_no) return message_box_ok;
        return box.clickedButton() == box.button(QMessageBox::Yes) ? message_box_yes : message_box_no;
    });
}

bool QtPlatform::dialog_init(int template_id) {
    return on_gui([&] {
        dialog_.reset();
        const DialogTemplate* t = find_dialog_template(template_id);
        if (!t) return false;
        dialog_ = std::make_unique<TemplateDialog>(*t, frame_.get());
        return true;
    });
}

void QtPlatform::dialog_set_text(int control_id, std::string_view text) {
    on_gui([&] {
        if (dialog_) dialog_->set_text(control_id, std::string(text));
    });
}

void QtPlatform::dialog_set_logical(int control_id, DialogLogical what, bool value) {
    on_gui([&] {
        if (!dialog_) return;
        if (what == DialogLogical::state) dialog_->set_checked(control_id, value);
        else dialog_->set_control_enabled(control_id, value);
    });
}

int QtPlatform::dialog_run_modal() {
    return on_gui([&] {
        end_action_if_closed();
        if (!dialog_) return dialog_cancel;
        const int result = dialog_->run();
        // A dialog that could not run counts as cancelled.
        return result > 0 ? result : dialog_cancel;
    });
}

std::string QtPlatform::dialog_get_text(int control_id, std::size_t length) {
    return on_gui([&] {
        std::string text = dialog_ ? dialog_->text(control_id) : std::string();
        text.resize(length, ' ');
        return text;
    });
}

bool QtPlatform::dialog_get_logical(int control_id) {
    return on_gui([&] { return dialog_ && dialog_->checked(control_id); });
}

void QtPlatform::dialog_release() {
    on_gui([&] { dialog_.reset(); });
}

// --- the rest ------------------------------------------------------------------------

void QtPlatform::beep(int, int) {
    on_gui([] { QApplication::beep(); });
}

void QtPlatform::shell_open(std::string_view document) {
    on_gui([&] {
        const std::string name = resolve_file_name(std::string(document));
        std::error_code error;
        if (!std::filesystem::is_regular_file(name, error)) return;
        const std::filesystem::path path = std::filesystem::absolute(name, error);
        if (error) return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    });
}

void QtPlatform::report_failure(const QString& text) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Attention"), text, QMessageBox::Ok, frame_.get());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

QPrinter& QtPlatform::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void QtPlatform::print_canvas() {
    QPrintDialog dialog(&printer(), frame_.get());
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer())) {
        report_failure(QStringLiteral("The window could not be printed."));
        return;
    }
    // The whole canvas, as large as the page allows without distortion.
    const QImage& image = canvas_.image();
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    painter.end();
}

void QtPlatform::save_canvas() {
    QFileDialog dialog(frame_.get(), QStringLiteral("Save As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpg *.jpeg)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("png"))   ? QStringLiteral("png")
                                : filter.contains(QStringLiteral("jpg")) ? QStringLiteral("jpg")
                                                                          : QStringLiteral("bmp"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString name = dialog.selectedFiles().first();
    // The file holds the format its name says; a name without a suffix holds a bitmap.
    const QString suffix = QFileInfo(name).suffix().toLower();
    const QByteArray format = suffix.isEmpty() ? QByteArrayLiteral("bmp") : suffix.toLatin1();
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    if (!writable.contains(format)) {
        QStringList suffixes;
        for (const QByteArray& known : writable) suffixes << QStringLiteral(".") + QString::fromLatin1(known);
        report_failure(QStringLiteral("The file was not saved: a picture cannot be written as \".") + suffix +
                       QStringLiteral("\".\nName it with one of these suffixes: ") + suffixes.join(QStringLiteral(", ")) +
                       QStringLiteral("."));
        return;
    }
    // Written whole or not at all: a file that fails half-way keeps what it held.
    QSaveFile file(name);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        QImageWriter writer(&file, format);
        saved = writer.write(canvas_.image()) && file.commit();
    }
    if (!saved) report_failure(QStringLiteral("The file could not be saved: ") + name);
}

void QtPlatform::copy_canvas() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(canvas_.image());
}

}  // namespace curvola
