// The Platform's calls on Qt: each carried to the GUI thread and done there.
#include "platform/qt/qt_platform_impl.h"

#include <clocale>
#include <filesystem>

#include <QApplication>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QMdiArea>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "platform/qt/frame_window.h"
#include "platform/qt/latin1.h"
#include "platform/qt/message_box.h"
#include "platform/qt/template_dialog.h"
#include "runtime/fixed_text.h"
#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "resources/dialog_templates.h"

namespace curvola {

namespace {

// The child window's title: the configured title up to its NUL, without trailing blanks.
QString child_title(const std::string& title) {
    std::string_view text(title);
    // The cut at the NUL comes first, so that blanks in front of it become trailing ones: "PLOT
    // ", a NUL and leftover bytes give "PLOT".
    if (auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);
    return latin1(without_trailing_blanks(text));
}

}  // namespace

// The constructing thread is recorded as the GUI thread, and on_gui compares every caller with it.
// Without an application object frame_ stays null until run() attaches, so until then nothing on
// this thread may reach for the frame.
QtPlatform::QtPlatform(HeldDirectory start_directory)
    : gui_thread_(std::this_thread::get_id()),
      start_directory_(std::move(start_directory)),
      canvas_(min_canvas_width, min_canvas_height) {
    // White from the start: the window shows no black canvas before the program clears it.
    canvas_.set_background_rgb(0xFFFFFF);
    // The menus must exist before attach_to_application, which copies them into the first menu
    // bar. The actions only capture this, so they can be made while there is no frame yet.
    menus_ = MenuModel::platform_default(default_actions());
    if (QCoreApplication::instance()) attach_to_application();
}

// Reached from the constructor or from run(), whichever first has an application object; a second
// call does nothing. The flag attached_ is set last, because the program thread takes it as leave
// to use the frame and the canvas.
void QtPlatform::attach_to_application() {
    if (attached_) return;
    // Numbers are never read or written in the user's locale, which the application object sets.
    std::setlocale(LC_NUMERIC, "C");
    // With no screen, the defaults stay at the initial frame size given in the header.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        default_width_ = std::clamp(screen->size().width(), min_canvas_width, max_canvas_width);
        default_height_ = std::clamp(screen->size().height(), min_canvas_height, max_canvas_height);
    }
    canvas_.resize(default_width_, default_height_);
    // config_ has to agree with the canvas from here on, since a refused set_window_config hands
    // it back to the caller.
    config_.x_pixels = static_cast<std::int16_t>(default_width_);
    config_.y_pixels = static_cast<std::int16_t>(default_height_);
    frame_ = std::make_unique<FrameWindow>(
        canvas_, [this](int menu, int item) { choose_item(menu, item); }, [this] { return close_requested(); });
    // No carried call can be running yet, so this builds the bar at once and fills shown_menus_.
    menus_changed();
    frame_->canvas_resized();
    {
        // Set under the mutex, so that the program thread cannot test the flag, miss the change
        // and then sleep through the notification.
        std::lock_guard lock(mutex_);
        attached_ = true;
    }
    // Wakes a program thread held in carry_to_gui or gui_ready since start().
    changed_.notify_all();
}

// Every action ignores its bool argument. Those that capture this must not outlive the platform.
// Select All and Copy do the same thing: both copy the canvas.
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

// --- graphics window ---------------------------------------------------------------

void QtPlatform::canvas_changed() { frame_->canvas_changed(); }

// Callers that change the canvas ask this beforehand and keep the answer, as the change itself can
// alter it.
bool QtPlatform::showing_blank_background() const {
    return canvas_.blank_in_background();
}

bool QtPlatform::set_window_config(WindowConfig& config) {
    return on_gui([&] {
        // Each axis takes its default separately: x_pixels -1 with y_pixels 600 asks for
        // default_width_ by 600. The limits below are inclusive and apply to the result.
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
        // Both comparisons need the canvas as it was, so they stand before the resize; after it
        // the sizes would agree and a changed size would go unnoticed.
        const bool same_size = width == canvas_.width() && height == canvas_.height();
        const bool showed_blank = showing_blank_background();
        canvas_.resize(width, height);
        frame_->set_child_title(child_title(config.title));
        // A blank canvas that stays as it was needs no repaint.
        if (!same_size) frame_->canvas_resized();
        else if (!showed_blank) canvas_changed();
        return true;
    });
}

void QtPlatform::write_text_line(std::string_view text) {
    // The lambda may hold the caller's text by reference, because on_gui returns only when the
    // call has been done, or throws if it will not be.
    draw([&](Canvas& c) { c.write_text_line(text); });
}

void QtPlatform::set_background_rgb(std::uint32_t rgb) {
    on_gui([&] { canvas_.set_background_rgb(rgb); });
}

void QtPlatform::clear_screen() {
    on_gui([&] {
        // Asked before clearing, because afterwards the canvas would count as blank and the
        // repaint would be skipped even when a drawing had just been wiped.
        const bool showed_blank = showing_blank_background();
        canvas_.clear();
        if (!showed_blank) canvas_changed();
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
    draw([&](Canvas& c) { c.line_to(x, y); });
}

void QtPlatform::draw_rectangle(bool filled, int x1, int y1, int x2, int y2) {
    draw([&](Canvas& c) { c.rectangle(filled, x1, y1, x2, y2); });
}

void QtPlatform::draw_ellipse(bool filled, int x1, int y1, int x2, int y2) {
    draw([&](Canvas& c) { c.ellipse(filled, x1, y1, x2, y2); });
}

int QtPlatform::init_fonts() {
    return on_gui([] { return static_cast<int>(QFontDatabase::families().size()); });
}

int QtPlatform::set_font(std::string_view options) {
    return on_gui([&] { return canvas_.set_font(options); });
}

void QtPlatform::draw_text(std::string_view text) {
    draw([&](Canvas& c) { c.draw_text(text); });
}

void QtPlatform::set_text_rotation(int tenths_of_degree) {
    on_gui([&] { canvas_.set_text_rotation(tenths_of_degree); });
}

// --- menus -------------------------------------------------------------------------

void QtPlatform::menus_changed() {
    // During a carried call only the mark is set. serve_program_calls comes back here after its
    // loop, when carried_call_ is false again, so twenty items appended in one run cost one
    // rebuild. A change made by a menu action rebuilds at once.
    menu_rebuild_pending_ = carried_call_;
    if (menu_rebuild_pending_) return;
    // Copied together with the rebuild, as choose_item looks up clicks in this copy. If the
    // program deletes item 2 while the bar waits, a click on the old item 3 still finds the old
    // item 3.
    shown_menus_ = menus_;
    frame_->rebuild_menu_bar(shown_menus_);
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

// Choosing it again releases the program. With a program running, this action runs only while that
// thread is in program_sleep, and paused_ then keeps it there. The phase therefore stays idle,
// which is what lets the second choice run.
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
            // The frame's own screen goes first, then the primary one; with neither, the initial
            // frame size stands in.
            const QScreen* screen = frame_->screen() ? frame_->screen() : QGuiApplication::primaryScreen();
            r = screen ? screen->availableGeometry() : QRect(0, 0, initial_frame_width, initial_frame_height);
        } else {
            r = frame_->frameGeometry();
        }
        return FrameRect{r.x(), r.y(), r.width(), r.height()};
    });
}

void QtPlatform::set_frame_size(const FrameRect& rect) {
    on_gui([&] {
        // The maximized and full-screen states are taken off first, so that the rectangle applies
        // to a normal window.
        frame_->setWindowState(frame_->windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        const QRect outer = frame_->frameGeometry(), inner = frame_->geometry();
        const int left = inner.left() - outer.left(), top = inner.top() - outer.top();
        const int right = outer.right() - inner.right(), bottom = outer.bottom() - inner.bottom();
        // The rectangle includes the window's borders, as get_frame_size reports it, but
        // setGeometry wants the inside. With borders of 8 left and right, x 100 and width 800
        // become 108 and 784. A rectangle smaller than its borders still leaves one pixel.
        frame_->setGeometry(rect.x + left, rect.y + top, std::max(1, rect.width - left - right),
                            std::max(1, rect.height - top - bottom));
    });
}

void QtPlatform::maximize_frame() {
    on_gui([&] {
        // A hidden frame only gets the state, since showMaximized would also show it before run()
        // does.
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
        // Throws FrameClosed if the user closed the frame during the running menu action, so no
        // new box opens; run_action catches it.
        end_action_if_closed();
        // A notice shows the exclamation mark, a question the question mark.
        const bool yes_no = type == MessageBoxType::yes_no_exclamation;
        QMessageBox box(yes_no ? QMessageBox::Question : QMessageBox::Warning, latin1(caption), latin1(text),
                        yes_no ? (QMessageBox::Yes | QMessageBox::No) : QMessageBox::Ok, frame_.get());
        prepare_message_box(box);
        box.exec();
        if (!yes_no) return message_box_ok;
        // Anything but a click on Yes counts as no, including a box closed without a choice.
        return box.clickedButton() == box.button(QMessageBox::Yes) ? message_box_yes : message_box_no;
    });
}

bool QtPlatform::dialog_init(int template_id) {
    return on_gui([&] {
        // The former dialog goes even if the new template is not found. Without a dialog the
        // setters do nothing, texts read as blanks, logicals as false, and dialog_run_modal
        // returns cancel.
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
        // The result has exactly the length asked for: with 8, "ab" gets six blanks and a
        // ten-character text loses its last two.
        text.resize(length, ' ');
        return text;
    });
}

bool QtPlatform::dialog_get_logical(int control_id) {
    return on_gui([&] { return dialog_ && dialog_->checked(control_id); });
}

void QtPlatform::dialog_release() {
    // The entered values go with the dialog, so they must be read before this.
    on_gui([&] { dialog_.reset(); });
}

// --- the rest ------------------------------------------------------------------------

void QtPlatform::beep(int, int) {
    // Pitch and duration are ignored; Qt sounds the desktop's own beep.
    on_gui([] { QApplication::beep(); });
}

void QtPlatform::shell_open(std::string_view document) {
    on_gui([&] {
        const std::string name = resolve_file_name(std::string(document));
        std::error_code error;
        // Only an existing regular file is opened; a directory or a missing file is passed over
        // without a message. The error argument keeps a failed lookup from throwing.
        if (!std::filesystem::is_regular_file(name, error)) return;
        const std::filesystem::path path = std::filesystem::absolute(name, error);
        if (error) return;
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
    });
}

}  // namespace curvola
