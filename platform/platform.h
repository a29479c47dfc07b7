#pragma once
// The one door to the outside world for the graph viewer: the window, its
// menus, drawing, fonts, dialogs, message boxes, sleeping, the shell, the
// start directory and the end of the program. Two implementations: QtPlatform
// (the real window) and the scripted platform of the tests.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "resources/dialog_ids.h"
#include "runtime/directory_lock.h"

namespace curvola {

// Configuration of the graphics window; -1 lets the platform choose. After
// set_window_config the record holds what the platform chose.
struct WindowConfig {
    std::int16_t x_pixels = -1;
    std::int16_t y_pixels = -1;
    std::int16_t text_columns = -1;
    std::int16_t text_rows = -1;
    std::int16_t colors = -1;
    std::int32_t font_size = -1;
    std::string title;  // 80 characters: "PLOT", a NUL, blanks
};

// The canvas of width x height goes into the record, and every other field
// left at -1 takes what both platforms choose: 8 x 16 text cells, 256 colours.
void complete_window_config(WindowConfig& config, int width, int height);

struct FrameRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Commands performed as if their menu item had been clicked.
enum class MenuCommand {
    tile,        // tile the child windows
    status_bar,  // toggle the status bar
    print,       // print the graphics window (queued: runs after the action returns)
};

// A menu action; the argument is the item's checked state.
using MenuAction = std::function<void(bool checked)>;

// set_menu_item_flags values.
inline constexpr int menu_flag_grey = 1;
inline constexpr int menu_flag_enable = 4;

// Exit mode in which the window closes without asking when the program ends.
inline constexpr int exit_mode_no_persist = 2;

enum class MessageBoxType {
    ok_exclamation,      // OK button, exclamation icon
    yes_no_exclamation,  // Yes and No (type 4); returns message_box_yes or message_box_no
};
inline constexpr int message_box_ok = 1;
inline constexpr int message_box_yes = 6;
inline constexpr int message_box_no = 7;

// dialog_set_logical: what the logical sets on the control.
enum class DialogLogical {
    state,    // a check box's checked state
    enabled,  // whether the control is enabled
};

// Standard palette colours as 0xRRGGBB.
inline constexpr std::uint32_t standard_palette[16] = {
    0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
    0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
};

class Platform {
public:
    virtual ~Platform() = default;

    // --- graphics window -------------------------------------------------
    virtual bool set_window_config(WindowConfig& config) = 0;
    virtual void write_text_line(std::string_view text) = 0;  // a line of text into the window
    virtual void set_background_rgb(std::uint32_t rgb) = 0;
    virtual void clear_screen() = 0;
    virtual void remap_palette_rgb(int index, std::uint32_t rgb) = 0;
    virtual void set_color_index(int index) = 0;
    virtual void set_color_rgb(std::uint32_t rgb) = 0;
    virtual void set_text_color_index(int index) = 0;
    virtual void move_to(int x, int y) = 0;
    virtual void draw_line_to(int x, int y) = 0;
    virtual void draw_rectangle(bool filled, int x1, int y1, int x2, int y2) = 0;
    virtual void draw_ellipse(bool filled, int x1, int y1, int x2, int y2) = 0;
    virtual int init_fonts() = 0;
    // Option text such as "t'Arial'h43"; returns -1 when the font is refused.
    virtual int set_font(std::string_view options) = 0;
    // Draws at the current position (top-left corner), current font and drawing colour.
    virtual void draw_text(std::string_view text) = 0;
    virtual void set_text_rotation(int tenths_of_degree) = 0;

    // --- menus (positions from 1; item 0 is the menu title) --------------
    virtual void delete_menu_item(int menu, int item) = 0;
    virtual void append_menu_item(int menu, std::string_view text, MenuAction action) = 0;
    virtual void set_menu_item_text(int menu, int item, std::string_view text) = 0;
    virtual void set_menu_item_flags(int menu, int item, int flags) = 0;
    virtual void click_menu_item(MenuCommand command) = 0;
    // The platform's ready-made commands, to bind with append_menu_item.
    virtual MenuAction menu_command_save() = 0;
    virtual MenuAction menu_command_exit() = 0;
    virtual MenuAction menu_command_pause() = 0;

    // --- frame ------------------------------------------------------------
    virtual FrameRect get_frame_size(bool maximum) = 0;
    virtual void set_frame_size(const FrameRect& rect) = 0;
    virtual void maximize_frame() = 0;
    virtual void set_exit_mode(int mode) = 0;

    // --- messages and dialogs ----------------------------------------------
    virtual int show_message_box(std::string_view text, std::string_view caption,
                                 MessageBoxType type) = 0;
    virtual bool dialog_init(int template_id) = 0;
    virtual void dialog_set_text(int control_id, std::string_view text) = 0;
    virtual void dialog_set_logical(int control_id, DialogLogical what, bool value) = 0;
    virtual int dialog_run_modal() = 0;
    // The control's text, blank-padded to `length` and cut when longer.
    virtual std::string dialog_get_text(int control_id, std::size_t length) = 0;
    virtual bool dialog_get_logical(int control_id) = 0;
    virtual void dialog_release() = 0;

    // --- the start directory ------------------------------------------------
    // The directory the program was started in, held since then by its
    // descriptor (the one its lock lies on); none when it could not be opened.
    virtual const HeldDirectory& start_directory() const = 0;

    // --- the rest -----------------------------------------------------------
    virtual void sleep_ms(int milliseconds) = 0;
    virtual void beep(int frequency_hz, int duration_ms) = 0;
    // Asks the shell to open `document` (relative to the current directory) minimised.
    virtual void shell_open(std::string_view document) = 0;
    // Ends the program with `status`: throws ProgramExit, never returns.
    [[noreturn]] virtual void exit_program(int status);
};

}  // namespace curvola
