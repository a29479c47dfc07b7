#pragma once
// QtPlatform: the Platform on Qt Widgets. It lives on the GUI thread; calls
// from the program thread are carried to the GUI thread and wait for it.
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

#include <QPrinter>

class QEventLoop;

#include "platform/qt/canvas.h"
#include "platform/qt/window_sizes.h"
#include "platform/menu_model.h"
#include "platform/platform.h"

namespace curvola {

class FrameWindow;
class TemplateDialog;
class RuntimeFileError;

class QtPlatform : public Platform {
public:
    // Needs the application object; builds the frame without showing it. The
    // program's start directory is `start_directory` (by default the current one).
    explicit QtPlatform(HeldDirectory start_directory = HeldDirectory::current());
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Shows the frame, runs `entry` on the program thread and the event loop
    // until the program ends; returns the exit status.
    int run(std::function<void(Platform&)> entry);

    FrameWindow& frame() { return *frame_; }
    const Canvas& canvas() const { return canvas_; }
    const MenuModel& menu_model() const { return menus_; }
    // The printer that the print dialog sets up; made at first use, since
    // loading the print system would otherwise slow every start-up.
    QPrinter& printer();
    // The dialog prepared by dialog_init, until dialog_release.
    TemplateDialog* open_dialog() const { return dialog_.get(); }
    // The canvas size that -1 in the window configuration gives.
    int default_width() const { return default_width_; }
    int default_height() const { return default_height_; }

    // --- Platform -------------------------------------------------------------
    bool set_window_config(WindowConfig& config) override;
    void write_text_line(std::string_view text) override;
    void set_background_rgb(std::uint32_t rgb) override;
    void clear_screen() override;
    void remap_palette_rgb(int index, std::uint32_t rgb) override;
    void set_color_index(int index) override;
    void set_color_rgb(std::uint32_t rgb) override;
    void set_text_color_index(int index) override;
    void move_to(int x, int y) override;
    void draw_line_to(int x, int y) override;
    void draw_rectangle(bool filled, int x1, int y1, int x2, int y2) override;
    void draw_ellipse(bool filled, int x1, int y1, int x2, int y2) override;
    int init_fonts() override;
    int set_font(std::string_view options) override;
    void draw_text(std::string_view text) override;
    void set_text_rotation(int tenths_of_degree) override;
    void delete_menu_item(int menu, int item) override;
    void append_menu_item(int menu, std::string_view text, MenuAction action) override;
    void set_menu_item_text(int menu, int item, std::string_view text) override;
    void set_menu_item_flags(int menu, int item, int flags) override;
    void click_menu_item(MenuCommand command) override;
    MenuAction menu_command_save() override;
    MenuAction menu_command_exit() override;
    MenuAction menu_command_pause() override;
    FrameRect get_frame_size(bool maximum) override;
    void set_frame_size(const FrameRect& rect) override;
    void maximize_frame() override;
    void set_exit_mode(int mode) override;
    int show_message_box(std::string_view text, std::string_view caption,
                         MessageBoxType type) override;
    bool dialog_init(int template_id) override;
    void dialog_set_text(int control_id, std::string_view text) override;
    void dialog_set_logical(int control_id, DialogLogical what, bool value) override;
    int dialog_run_modal() override;
    std::string dialog_get_text(int control_id, std::size_t length) override;
    bool dialog_get_logical(int control_id) override;
    void dialog_release() override;
    void sleep_ms(int milliseconds) override;
    void beep(int frequency_hz, int duration_ms) override;
    void shell_open(std::string_view document) override;
    const HeldDirectory& start_directory() const override { return start_directory_; }

private:
    // Where the program thread is; shared with it under the mutex.
    enum class ProgramPhase {
        none,      // no program has run: a menu action runs at once
        busy,      // the program thread runs the program's own code
        idle,      // it is inside sleep_ms: a menu action may run
        stopping,  // the GUI thread serves no more of its calls: it ends at its next one
        finished,  // it has returned, and what the menu actions act on may be gone with it
    };
    // Thrown on the program thread when the program has ended under it.
    struct ProgramStopped {};
    // Thrown on the GUI thread to end a menu action once the frame has been closed under it.
    struct FrameClosed {};

    bool on_gui_thread() const { return std::this_thread::get_id() == gui_thread_; }
    // Under the mutex.
    bool program_thread_running() const { return phase_ != ProgramPhase::none && phase_ != ProgramPhase::finished; }
    template <class F>
    auto on_gui(F&& f) -> std::invoke_result_t<F&>;
    void carry_to_gui(const std::function<void()>& call);

    void program_main(const std::function<void(Platform&)>& entry);
    void program_sleep(int milliseconds);
    void gui_sleep(int milliseconds);
    // A menu action that the user closed the frame under ends at its next pause, dialog or message.
    void end_action_if_closed() const;

    // Menu actions: queued, then run one at a time, and only while the program
    // thread sleeps, which it does not stop doing until the action returns. So an
    // action chosen during start-up waits until start-up is over, and the two
    // never read the point files at once.
    void choose_item(int menu, int item);
    void request_action(MenuAction action);
    void run_pending_actions();
    void run_action(const MenuAction& action);
    void show_runtime_error(const std::string& text);
    void end_program(int status);
    bool close_requested();

    void menus_changed();
    // Runs `work` now, or, for a call of the program thread, once after the
    // calls queued behind it: start-up changes the menus some twenty times in a row.
    void now_or_once_later(bool& pending, std::function<void()> work);
    void canvas_changed();
    // Runs `draw(canvas_)` on the GUI thread and has the window show the change.
    template <class F>
    void draw(F&& draw);
    void print_canvas();
    void save_canvas();
    void copy_canvas();
    void report_failure(const QString& text);
    DefaultMenuActions default_actions();

    std::thread::id gui_thread_;
    HeldDirectory start_directory_;
    Canvas canvas_;
    MenuModel menus_;
    MenuModel shown_menus_;  // the menus as the bar on screen shows them
    std::unique_ptr<FrameWindow> frame_;
    std::unique_ptr<TemplateDialog> dialog_;
    std::unique_ptr<QPrinter> printer_;
    WindowConfig config_;
    int default_width_ = initial_frame_width, default_height_ = initial_frame_height;
    int exit_mode_ = 0;
    int exit_status_ = 0;
    bool program_ended_ = false;
    bool close_pending_ = false;     // the frame was closed during a menu action
    QEventLoop* pause_loop_ = nullptr;  // the pause a menu action is in
    bool running_ = false;  // run() is inside the event loop
    bool carried_call_ = false;       // a call of the program thread runs on the GUI thread
    bool menu_rebuild_pending_ = false;

    // Shared with the program thread.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<MenuAction> pending_;
    ProgramPhase phase_ = ProgramPhase::none;
    bool action_running_ = false;
    bool paused_ = false;  // the user's Pause holds the program thread
    std::thread program_thread_;
};

template <class F>
auto QtPlatform::on_gui(F&& f) -> std::invoke_result_t<F&> {
    using R = std::invoke_result_t<F&>;
    if (on_gui_thread()) return f();
    if constexpr (std::is_void_v<R>) {
        carry_to_gui([&] { f(); });
    } else {
        std::optional<R> result;
        carry_to_gui([&] { result.emplace(f()); });
        return std::move(*result);
    }
}

template <class F>
void QtPlatform::draw(F&& draw) {
    on_gui([&] {
        draw(canvas_);
        canvas_changed();
    });
}

}  // namespace curvola
