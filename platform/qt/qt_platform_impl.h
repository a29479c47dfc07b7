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

#include <QObject>
#include <QPrinter>
#include <QTemporaryDir>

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
    // Made on the GUI thread. With the application object, builds the frame
    // without showing it; without, run() builds it once start() has started
    // the program thread. The program's start directory is `start_directory`
    // (by default the current one).
    explicit QtPlatform(HeldDirectory start_directory = HeldDirectory::current());
    ~QtPlatform() override;
    QtPlatform(const QtPlatform&) = delete;
    QtPlatform& operator=(const QtPlatform&) = delete;

    // Starts `entry` on the program thread; needs no application object. Its
    // calls into the window wait until run() has one.
    void start(std::function<void(Platform&)> entry);
    // Needs the application object: shows the frame and runs the event loop
    // until the program that start() began ends; returns the exit status.
    int run();
    // Both: the program's first steps, which need no window, overlap the
    // building of the frame.
    int run(std::function<void(Platform&)> entry);

    FrameWindow& frame() { return *frame_; }
    const Canvas& canvas() const { return canvas_; }
    const MenuModel& menu_model() const { return menus_; }
    // The printer that the print dialog sets up; made at first use, since
    // loading the print system would otherwise slow every start-up.
    QPrinter& printer();
    void keep_dialog_settings_in_this_run();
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

    // A call of the program thread carried to the GUI thread.
    struct CarriedCall {
        const std::function<void()>* call;
        enum class State { waiting, running, done } state = State::waiting;
        std::exception_ptr error;
    };

    bool on_gui_thread() const { return std::this_thread::get_id() == gui_thread_; }
    // Under the mutex.
    bool program_thread_running() const { return phase_ != ProgramPhase::none && phase_ != ProgramPhase::finished; }
    template <class F>
    auto on_gui(F&& f) -> std::invoke_result_t<F&>;
    void carry_to_gui(const std::function<void()>& call);
    // On the GUI thread: runs the program thread's calls one after another, without
    // painting or rebuilding in between, until it sleeps (or a bound is reached).
    void serve_program_calls();
    void post_to_gui(std::function<void()> work);

    // What needs the application object: the numeric locale, the screen's
    // size for the default canvas, the frame.
    void attach_to_application();
    // On the program thread: waits until the GUI thread can take work; false if the program stops first.
    bool gui_ready();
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
    void end_loop(int status);
    bool close_requested();

    // Rebuilds the bar now, or for a call of the program thread once its run
    // of calls is over: start-up changes the menus some twenty times in a row.
    void menus_changed();
    void canvas_changed();
    // The canvas is blank in the colour that clearing it gives.
    bool showing_blank_background() const;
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
    QObject gui_queue_;  // receives the work posted to the GUI thread
    Canvas canvas_;
    MenuModel menus_;
    MenuModel shown_menus_;  // the menus as the bar on screen shows them
    std::unique_ptr<FrameWindow> frame_;
    std::unique_ptr<TemplateDialog> dialog_;
    std::unique_ptr<QPrinter> printer_;
    std::optional<QTemporaryDir> dialog_settings_;  // where Qt's dialogs keep their settings
    WindowConfig config_;
    int default_width_ = initial_frame_width, default_height_ = initial_frame_height;
    int exit_mode_ = 0;
    int exit_status_ = 0;
    bool program_ended_ = false;
    bool close_pending_ = false;     // the frame was closed during a menu action
    QEventLoop* pause_loop_ = nullptr;  // the pause a menu action is in
    bool running_ = false;  // run() is inside the event loop
    bool loop_ending_ = false;  // the event loop was told to end
    bool carried_call_ = false;       // a call of the program thread runs on the GUI thread
    bool menu_rebuild_pending_ = false;  // the bar waits for the end of the program thread's calls

    // Shared with the program thread.
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<MenuAction> pending_;
    CarriedCall* carried_ = nullptr;  // the call the program thread waits for
    bool serving_ = false;            // the GUI thread is in serve_program_calls
    bool serve_posted_ = false;
    bool attached_ = false;  // attach_to_application has run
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
