#pragma once
// A Platform for tests: records every call in order, keeps the menu bar in a
// MenuModel, answers dialogs and message boxes from a script, sleeps on a
// virtual clock, and can render what was drawn into a picture.
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/menu_model.h"
#include "platform/platform.h"

namespace curvola {

class Canvas;

// One recorded call: the operation's name, its integer arguments, its text.
struct PlatformCall {
    std::string op;
    std::vector<long long> args;
    std::string text;
    bool operator==(const PlatformCall&) const = default;
};
std::string to_string(const PlatformCall& call);

// The answer to one modal dialog: controls to set, then the button to press.
struct DialogAnswer {
    int template_id = 0;              // 0 accepts any template
    std::map<int, std::string> texts;  // edit boxes typed into
    std::map<int, bool> checks;        // check boxes set
    int press = dialog_ok;
};

// What the program put into a dialog when it ran.
struct ShownDialog {
    int template_id = 0;
    std::map<int, std::string> texts;    // as set by the program
    std::map<int, bool> states;          // check-box states set by the program
    std::map<int, bool> enabled;         // enabled states set by the program
    int result = 0;
    std::string menu_bar;                // behind the dialog while it was open
    std::size_t drawn_before = 0;        // drawing calls made before it opened
};

struct ShownMessage {
    std::string text;
    std::string caption;
    MessageBoxType type;
    int result;
    std::string menu_bar;  // behind the box while it was open
};

// The menu bar as a user reads it, one line per menu: its title, a colon,
// its items; "[grey]" before a menu or an item that cannot be chosen, an
// item's shortcut in brackets after it:
//   "&File: [grey] &Print...; &Main menu\n[grey] &Edit: &Copy [Ctrl+Ins]\n".
std::string menu_bar_text(const MenuModel& menus);

class ScriptedPlatform : public Platform {
public:
    ScriptedPlatform(int default_width = 1024, int default_height = 768);
    ~ScriptedPlatform() override;

    // --- configuration ------------------------------------------------------
    int default_width, default_height;
    // Canvas widths refused by set_window_config (for example 2401).
    std::set<int> refused_widths;
    // Installed font faces, compared without regard to case.
    std::set<std::string> installed_faces = {"arial", "times new roman", "courier new"};
    FrameRect maximum_frame{0, 0, 1280, 1000};
    // Answers, taken from the front; without one a dialog is cancelled and an
    // OK box answers OK, a Yes/No box No.
    std::deque<DialogAnswer> dialog_script;
    std::deque<int> message_box_script;
    // The start directory: the current directory when the platform was made.
    HeldDirectory held_start_directory = HeldDirectory::current();
    // Stop the idle loop: sleep_ms throws ProgramExit{0} after this many
    // calls of 100 ms in a row on the program side (-1: never).
    int idle_sleeps_before_exit = -1;

    // --- what happened ------------------------------------------------------
    std::vector<PlatformCall> calls;
    MenuModel menus;
    std::vector<ShownDialog> dialogs;
    std::vector<ShownMessage> messages;
    long long slept_ms = 0;
    int shell_requests = 0;
    int print_requests = 0;
    int exit_mode = 0;
    std::string text_lines;  // lines written into the window
    WindowConfig current_config;
    // The menu bar each time a user could look at it (a pause, a dialog or a
    // message box) and found it changed, from the first such moment on, with
    // how much of the picture had been drawn by then.
    struct SeenMenuBar {
        std::string bar;
        std::size_t drawn_before;  // drawing calls made
    };
    std::vector<SeenMenuBar> menu_bars_seen;
    // The bars alone, in the order seen.
    std::vector<std::string> menu_bars_seen_in_order() const;

    // The calls whose op is `op`, in order.
    std::vector<PlatformCall> calls_of(const std::string& op) const;
    // The drawing calls only (no menu, dialog or message calls).
    std::vector<PlatformCall> drawing_calls() const;
    // Forgets the calls and the menu bars seen so far.
    void clear_calls() {
        calls.clear();
        menu_bars_seen.clear();
    }

    // Chooses a menu item as a user would; false when it is grey or missing.
    bool choose(int menu, int item);

    // Renders everything drawn since the last configuration into a PNG file.
    // Rendering starts when enable_rendering() has been called.
    void enable_rendering();
    bool save_png(const std::string& path) const;
    const Canvas* canvas() const { return canvas_.get(); }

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
    const HeldDirectory& start_directory() const override { return held_start_directory; }

private:
    void record(std::string op, std::vector<long long> args = {}, std::string text = {});
    // A moment the user sees the menu bar: returns it, and notes it when it changed.
    std::string look_at_menu_bar();
    std::unique_ptr<Canvas> canvas_;
    FrameRect frame_{0, 0, 800, 600};
    bool maximized_ = false;
    // The dialog being prepared or run.
    ShownDialog open_dialog_;
    std::map<int, std::string> dialog_texts_;
    std::map<int, bool> dialog_states_;
    int idle_sleeps_ = 0;
};

}  // namespace curvola
