/*
 * Stands in for a real window: calls that act on it go into one log in the order they arrive, and
 * some also change a small model of its menu bar, frame or dialog controls. Drawing reaches a
 * canvas only once rendering has been enabled, so the log does not depend on a picture. Dialogs
 * and message boxes take their answers from queues the test fills beforehand. Pauses, dialogs and
 * message boxes are also the moments when the menu bar is read and compared with the last one
 * seen.
 */
#include "tests/support/scripted_platform.h"

#include <algorithm>

#include "platform/qt/canvas.h"
#include "runtime/fixed_text.h"
#include "runtime/program_exit.h"

namespace curvola {

// Gives for example move_to(3, 4), set_font("t'Arial'h16") or append_menu_item(1, "Info"). An
// empty text is left out, so writing an empty line shows as write_text_line().
std::string to_string(const PlatformCall& call) {
    std::string s = call.op + "(";
    for (std::size_t i = 0; i < call.args.size(); ++i) {
        if (i) s += ", ";
        s += std::to_string(call.args[i]);
    }
    if (!call.text.empty()) s += std::string(call.args.empty() ? "" : ", ") + "\"" + call.text + "\"";
    return s + ")";
}

std::string menu_bar_text(const MenuModel& menus) {
    std::string out;
    for (const Menu& menu : menus.menus()) {
        // The mark on a menu is independent of its items: under a grey menu, an item still shows
        // its own state.
        out += (menu.enabled ? "" : "[grey] ") + menu.title + ":";
        const char* separator = " ";
        for (const MenuItem& item : menu.items) {
            out += separator;
            out += (item.enabled ? "" : "[grey] ") + item.text;
            if (!item.accelerator.empty()) out += " [" + item.accelerator + "]";
            separator = "; ";
        }
        out += "\n";
    }
    return out;
}

ScriptedPlatform::ScriptedPlatform(int w, int h)
    : default_width(w), default_height(h), menus(MenuModel::platform_default()) {}

// Defined here because the header only declares Canvas, and the unique_ptr needs the complete type
// to delete it.
ScriptedPlatform::~ScriptedPlatform() = default;

void ScriptedPlatform::record(std::string op, std::vector<long long> args, std::string text) {
    calls.push_back({std::move(op), std::move(args), std::move(text)});
}

std::string ScriptedPlatform::look_at_menu_bar() {
    // Compares with the last bar only, so a change from A to B and back to A gives three entries.
    // After clear_calls the next look is noted even if the bar is the same, and drawing calls
    // count from zero again.
    std::string bar = menu_bar_text(menus);
    if (menu_bars_seen.empty() || menu_bars_seen.back().bar != bar)
        menu_bars_seen.push_back({bar, drawing_calls().size()});
    return bar;
}

std::vector<std::string> ScriptedPlatform::menu_bars_seen_in_order() const {
    std::vector<std::string> bars;
    for (const SeenMenuBar& seen : menu_bars_seen) bars.push_back(seen.bar);
    return bars;
}

std::vector<PlatformCall> ScriptedPlatform::calls_of(const std::string& op) const {
    std::vector<PlatformCall> out;
    for (const auto& c : calls)
        if (c.op == op) out.push_back(c);
    return out;
}

std::vector<PlatformCall> ScriptedPlatform::drawing_calls() const {
    // The size of this list serves as the position in the picture for menu bars and dialogs, so
    // adding or removing a name shifts every drawn_before value. Names must match the strings
    // given to record exactly.
    static const std::set<std::string> drawing = {
        "set_background_rgb", "clear_screen", "remap_palette_rgb", "set_color_index",
        "set_color_rgb",      "move_to",      "draw_line_to",      "draw_rectangle",
        "draw_ellipse",       "set_font",     "draw_text",         "set_text_rotation"};
    std::vector<PlatformCall> out;
    for (const auto& c : calls)
        if (drawing.count(c.op)) out.push_back(c);
    return out;
}

bool ScriptedPlatform::choose(int menu, int item) { return menus.choose(menu, item); }

// Uses the configured size where it is positive, else the default. A second call replaces the
// canvas and drops what it held.
void ScriptedPlatform::enable_rendering() {
    int w = current_config.x_pixels > 0 ? current_config.x_pixels : default_width;
    int h = current_config.y_pixels > 0 ? current_config.y_pixels : default_height;
    canvas_ = std::make_unique<Canvas>(w, h);
}

// Returns false when rendering was never enabled.
bool ScriptedPlatform::save_png(const std::string& path) const {
    return canvas_ && canvas_->save(path);
}

bool ScriptedPlatform::set_window_config(WindowConfig& config) {
    // Logged before the size is worked out, so a request for the default size appears as -1 in the
    // log.
    record("set_window_config", {config.x_pixels, config.y_pixels});
    int w = config.x_pixels == -1 ? default_width : config.x_pixels;
    int h = config.y_pixels == -1 ? default_height : config.y_pixels;
    // Tested after -1 has been replaced, so the default width can be refused too. A refusal hands
    // the current configuration back through the parameter and leaves both it and the canvas as
    // they were.
    if (refused_widths.count(w)) {
        config = current_config;
        return false;
    }
    complete_window_config(config, w, h);
    current_config = config;
    if (canvas_) canvas_->resize(w, h);
    return true;
}

void ScriptedPlatform::write_text_line(std::string_view text) {
    record("write_text_line", {}, std::string(text));
    text_lines += std::string(text) + "\n";
}

void ScriptedPlatform::set_background_rgb(std::uint32_t rgb) {
    record("set_background_rgb", {static_cast<long long>(rgb)});
    if (canvas_) canvas_->set_background_rgb(rgb);
}

void ScriptedPlatform::clear_screen() {
    record("clear_screen");
    if (canvas_) canvas_->clear();
}

void ScriptedPlatform::remap_palette_rgb(int index, std::uint32_t rgb) {
    record("remap_palette_rgb", {index, static_cast<long long>(rgb)});
    if (canvas_) canvas_->remap_palette_rgb(index, rgb);
}

void ScriptedPlatform::set_color_index(int index) {
    record("set_color_index", {index});
    if (canvas_) canvas_->set_color_index(index);
}

void ScriptedPlatform::set_color_rgb(std::uint32_t rgb) {
    record("set_color_rgb", {static_cast<long long>(rgb)});
    if (canvas_) canvas_->set_color_rgb(rgb);
}

// Logged only: it neither reaches the canvas nor counts as a drawing call.
void ScriptedPlatform::set_text_color_index(int index) { record("set_text_color_index", {index}); }

void ScriptedPlatform::move_to(int x, int y) {
    record("move_to", {x, y});
    if (canvas_) canvas_->move_to(x, y);
}

void ScriptedPlatform::draw_line_to(int x, int y) {
    record("draw_line_to", {x, y});
    if (canvas_) canvas_->line_to(x, y);
}

void ScriptedPlatform::draw_rectangle(bool filled, int x1, int y1, int x2, int y2) {
    record("draw_rectangle", {filled ? 1 : 0, x1, y1, x2, y2});
    if (canvas_) canvas_->rectangle(filled, x1, y1, x2, y2);
}

void ScriptedPlatform::draw_ellipse(bool filled, int x1, int y1, int x2, int y2) {
    record("draw_ellipse", {filled ? 1 : 0, x1, y1, x2, y2});
    if (canvas_) canvas_->ellipse(filled, x1, y1, x2, y2);
}

int ScriptedPlatform::init_fonts() {
    record("init_fonts");
    return static_cast<int>(installed_faces.size());
}

// Returns 1 for an installed face and -1 otherwise. A refused font is still logged, and the canvas
// is not told of it.
int ScriptedPlatform::set_font(std::string_view options) {
    record("set_font", {}, std::string(options));
    // "t'Face'h16": the face between the apostrophes.
    std::string face;
    // For "t'Arial'h16" the apostrophes are at 1 and 7, so five characters from 2 on are taken:
    // "Arial". With fewer than two apostrophes the face stays empty, which the default set does
    // not contain.
    auto first = options.find('\'');
    auto last = first == std::string_view::npos ? first : options.find('\'', first + 1);
    if (last != std::string_view::npos) face = std::string(options.substr(first + 1, last - first - 1));
    // Only the requested name is lowered, so the entries of installed_faces must be in lower case
    // to match.
    to_lower_ascii(face);
    if (!installed_faces.count(face)) return -1;
    if (canvas_) canvas_->set_font(options);
    return 1;
}

void ScriptedPlatform::draw_text(std::string_view text) {
    record("draw_text", {}, std::string(text));
    if (canvas_) canvas_->draw_text(text);
}

void ScriptedPlatform::set_text_rotation(int tenths) {
    record("set_text_rotation", {tenths});
    if (canvas_) canvas_->set_text_rotation(tenths);
}

// Menu edits change the model at once, but menu_bars_seen learns of them at the next pause, dialog
// or message box. Edits undone before then leave no entry there.
void ScriptedPlatform::delete_menu_item(int menu, int item) {
    record("delete_menu_item", {menu, item});
    menus.delete_item(menu, item);
}

void ScriptedPlatform::append_menu_item(int menu, std::string_view text, MenuAction action) {
    record("append_menu_item", {menu}, std::string(text));
    menus.append_item(menu, text, std::move(action));
}

void ScriptedPlatform::set_menu_item_text(int menu, int item, std::string_view text) {
    record("set_menu_item_text", {menu, item}, std::string(text));
    menus.set_text(menu, item, text);
}

void ScriptedPlatform::set_menu_item_flags(int menu, int item, int flags) {
    record("set_menu_item_flags", {menu, item, flags});
    menus.set_flags(menu, item, flags);
}

// Does not run the action of any item in the menu model; a print command is merely counted.
void ScriptedPlatform::click_menu_item(MenuCommand command) {
    record("click_menu_item", {static_cast<long long>(command)});
    if (command == MenuCommand::print) ++print_requests;
}

// Fetching one of these actions logs nothing; running it does. The actions hold a pointer to this
// platform, so they must not be run after it is destroyed.
MenuAction ScriptedPlatform::menu_command_save() {
    return [this](bool) { record("menu_command_save"); };
}

MenuAction ScriptedPlatform::menu_command_exit() {
    return [this](bool) {
        // Logged before the throw, so a test can see that the exit was requested.
        record("menu_command_exit");
        throw ProgramExit{0};
    };
}

MenuAction ScriptedPlatform::menu_command_pause() {
    return [this](bool) { record("menu_command_pause"); };
}

FrameRect ScriptedPlatform::get_frame_size(bool maximum) {
    record("get_frame_size", {maximum ? 1 : 0});
    // While maximized, the normal size also reads as maximum_frame. The last frame_ is kept but
    // stays hidden until set_frame_size ends the maximized state.
    if (maximum || maximized_) return maximum_frame;
    return frame_;
}

void ScriptedPlatform::set_frame_size(const FrameRect& r) {
    record("set_frame_size", {r.x, r.y, r.width, r.height});
    frame_ = r;
    maximized_ = false;
}

void ScriptedPlatform::maximize_frame() {
    record("maximize_frame");
    maximized_ = true;
}

void ScriptedPlatform::set_exit_mode(int mode) {
    record("set_exit_mode", {mode});
    exit_mode = mode;
}

int ScriptedPlatform::show_message_box(std::string_view text, std::string_view caption,
                                       MessageBoxType type) {
    record("show_message_box", {static_cast<long long>(type)}, std::string(text));
    // A scripted answer is returned as it stands, without a check that the box type offers that
    // button.
    int result;
    if (!message_box_script.empty()) {
        result = message_box_script.front();
        message_box_script.pop_front();
    } else {
        result = type == MessageBoxType::ok_exclamation ? message_box_ok : message_box_no;
    }
    // The caption is kept only here, not in the call log. Reading the menu bar also notes it if it
    // has changed.
    messages.push_back({std::string(text), std::string(caption), type, result, look_at_menu_bar()});
    return result;
}

bool ScriptedPlatform::dialog_init(int template_id) {
    record("dialog_init", {template_id});
    // Starts from nothing, so no text or check mark of the previous dialog can be read in this
    // one.
    open_dialog_ = ShownDialog{};
    open_dialog_.template_id = template_id;
    dialog_texts_.clear();
    dialog_states_.clear();
    return true;
}

void ScriptedPlatform::dialog_set_text(int id, std::string_view text) {
    record("dialog_set_text", {id}, std::string(text));
    // Stored twice on purpose: open_dialog_ keeps what the program set, while dialog_texts_ holds
    // what the control contains now and may be overwritten by the scripted answer. Check-box
    // states are split the same way.
    open_dialog_.texts[id] = std::string(text);
    dialog_texts_[id] = std::string(text);
}

void ScriptedPlatform::dialog_set_logical(int id, DialogLogical what, bool value) {
    record("dialog_set_logical", {id, static_cast<long long>(what), value ? 1 : 0});
    if (what == DialogLogical::state) {
        open_dialog_.states[id] = value;
        dialog_states_[id] = value;
    } else {
        open_dialog_.enabled[id] = value;
    }
}

int ScriptedPlatform::dialog_run_modal() {
    open_dialog_.drawn_before = drawing_calls().size();
    record("dialog_run_modal", {open_dialog_.template_id});
    open_dialog_.menu_bar = look_at_menu_bar();
    // Stays in force when the script is empty or its answer is meant for another template.
    int result = dialog_cancel;
    if (!dialog_script.empty()) {
        DialogAnswer answer = dialog_script.front();
        // The answer is used up even when its template does not match. If the front answer names
        // template 5 and dialog 7 opens, dialog 7 is cancelled and a later dialog 5 gets the next
        // answer in the queue.
        dialog_script.pop_front();
        if (answer.template_id == 0 || answer.template_id == open_dialog_.template_id) {
            for (const auto& [id, text] : answer.texts) dialog_texts_[id] = text;
            for (const auto& [id, state] : answer.checks) dialog_states_[id] = state;
            result = answer.press;
        }
    }
    open_dialog_.result = result;
    // Stored as a copy once the result is known. The control values stay readable until the next
    // dialog_init, since dialog_release only logs.
    dialogs.push_back(open_dialog_);
    return result;
}

std::string ScriptedPlatform::dialog_get_text(int id, std::size_t length) {
    record("dialog_get_text", {id, static_cast<long long>(length)});
    // A control that was never set reads as empty text before padding. The count test keeps the
    // lookup from adding an entry for it.
    return padded_to(dialog_texts_.count(id) ? dialog_texts_[id] : std::string(), length);
}

bool ScriptedPlatform::dialog_get_logical(int id) {
    record("dialog_get_logical", {id});
    return dialog_states_.count(id) ? dialog_states_[id] : false;
}

void ScriptedPlatform::dialog_release() {
    record("dialog_release");
}

// Returns without waiting; only the total in slept_ms grows.
void ScriptedPlatform::sleep_ms(int ms) {
    record("sleep_ms", {ms});
    slept_ms += ms;
    look_at_menu_bar();
    if (idle_sleeps_before_exit >= 0 && ms == 100) {
        // With a limit of 2, the third 100 ms sleep in a row throws, and a limit of 0 throws on
        // the first. A sleep of another length restarts the count, but drawing or dialogs in
        // between do not. The count is not reset by the throw, so a further 100 ms sleep throws
        // again.
        if (++idle_sleeps_ > idle_sleeps_before_exit) throw ProgramExit{0};
    } else {
        idle_sleeps_ = 0;
    }
}

void ScriptedPlatform::beep(int frequency_hz, int duration_ms) {
    record("beep", {frequency_hz, duration_ms});
}

// Opens nothing; the request is logged and counted.
void ScriptedPlatform::shell_open(std::string_view document) {
    record("shell_open", {}, std::string(document));
    ++shell_requests;
}

}  // namespace curvola
