// Start-up: the start directory, the graphics window, the menus, the frame,
// the range check of a function graph's curve files and the prompt.
#include <array>
#include <cstdint>
#include <string>

#include "runtime/numbers.h"
#include "runtime/fixed_text.h"
#include "runtime/text_file.h"
#include "viewer/canvas_sizes.h"
#include "viewer/captions/captions.h"
#include "viewer/drawing/font_chain.h"
#include "viewer/frame/window_setup.h"
#include "viewer/inputs/point_files.h"
#include "viewer/frame/math_error_report.h"
#include "viewer/inputs/inputs.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

// The frame takes this share of its largest size when the user restores it.
constexpr float frame_width_factor = 0.98f;
constexpr float frame_height_factor = 0.89f;

}  // namespace

void Viewer::start_up() {
    if (!math_hook_installed_) {
        previous_math_hook_ = set_math_error_hook(
            [this](std::string_view name, int kind) { report_math_error(*this, name, kind); });
        math_hook_installed_ = true;
    }

    // The names as texts: the directory itself is the one the platform holds.
    // A directory of any length is kept whole in the captions path. The
    // system's own separator joins the two; without a directory the path is
    // at the root. Like the other texts of the program, the start directory is
    // held without trailing blanks.
    const std::string dir = get_current_dir();
    if (dir.empty()) platform.write_text_line("Failed to get current directory");
    start_dir = std::string(without_trailing_blanks(dir));
    captions_path = dir + "/" + std::string(captions_file_entry);
    platform.sleep_ms(100);

    reset_window_config(window_config, -1, -1);
    platform.set_window_config(window_config);
    platform.sleep_ms(100);
    if (window_config.x_pixels > normal_canvas.width) {
        window_config.x_pixels = normal_canvas.width;
        window_config.y_pixels = normal_canvas.height;
        platform.set_window_config(window_config);
    }

    platform.set_background_rgb(white_rgb);
    platform.clear_screen();
    build_mode = BuildMode::full_build;
    platform.click_menu_item(MenuCommand::status_bar);
    platform.set_exit_mode(exit_mode_no_persist);

    // From here on the menus are live. The platform holds back a chosen menu
    // action until start-up has finished, so an action never meets the point
    // files half read or sees its options reset below.
    set_up_menus();
    platform.init_fonts();
    size_frame();
    load_graph_files();

    select_large_font(platform);
    platform.set_color_index(black_index);
    platform.move_to(100, 100);
    platform.draw_text("Please, click on \"Graph menu\"!");

    axes_equal_option = false;
    scale_question_asked = false;
}

void Viewer::set_up_menus() {
    Platform& p = platform;
    p.delete_menu_item(default_menu::help, whole_menu);
    p.delete_menu_item(default_menu::window, whole_menu);
    p.delete_menu_item(default_menu::state, whole_menu);

    // The new File items go after the platform's own, which then go.
    p.append_menu_item(file_menu, "&Print graph (superzoom)...", [this](bool c) { on_print_superzoom(c); });
    p.append_menu_item(file_menu, "Print &window", [this](bool c) { on_print_window(c); });
    p.append_menu_item(file_menu, "&Save...", p.menu_command_save());
    p.append_menu_item(file_menu, "&Main menu", p.menu_command_exit());
    for (int k = 0; k < default_menu::file_item_count; ++k) p.delete_menu_item(file_menu, 1);

    // Of Edit, "Select All" and "Copy" stay.
    p.delete_menu_item(edit_menu, 1);
    p.delete_menu_item(edit_menu, 1);
    p.delete_menu_item(edit_menu, 3);
    p.append_menu_item(edit_menu, "&Pause", p.menu_command_pause());

    // View becomes Graph.
    p.set_menu_item_text(default_menu::view, whole_menu, "&Graph");
    p.append_menu_item(graph_menu, "&Graph 2D", [this](bool c) { on_graph_2d(c); });
    p.delete_menu_item(graph_menu, 1);
    p.delete_menu_item(graph_menu, 1);
    p.append_menu_item(graph_menu, "&Zoom", [this](bool c) { on_zoom(c); });
    p.append_menu_item(graph_menu, "&Superzoom", [this](bool c) { on_superzoom(c); });

    p.set_menu_item_flags(file_menu, file_item::print_superzoom, menu_flag_grey);
    p.set_menu_item_flags(file_menu, file_item::print_window, menu_flag_grey);
    p.set_menu_item_flags(file_menu, file_item::save, menu_flag_grey);
    p.set_menu_item_flags(edit_menu, whole_menu, menu_flag_grey);
    p.set_menu_item_flags(graph_menu, graph_item::zoom, menu_flag_grey);
    p.set_menu_item_flags(graph_menu, graph_item::superzoom, menu_flag_grey);
}

void Viewer::size_frame() {
    Platform& p = platform;
    p.click_menu_item(MenuCommand::tile);
    FrameRect frame = p.get_frame_size(true);
    frame.width = truncate_to_int(static_cast<double>(frame.width) * static_cast<double>(frame_width_factor));
    frame.height = truncate_to_int(static_cast<double>(frame.height) * static_cast<double>(frame_height_factor));
    p.set_frame_size(frame);
    p.click_menu_item(MenuCommand::tile);

    const FrameRect largest = p.get_frame_size(true);
    const FrameRect current = p.get_frame_size(false);
    if (current.width < largest.width || current.height < largest.height) p.maximize_frame();
    p.click_menu_item(MenuCommand::tile);
}

void Viewer::load_graph_files() {
    // Every file is read into the same arrays from index 1, over the one before.
    std::array<double, max_points + 1> x{}, y{};
    auto read = [&](const char* name) {
        return read_points_retrying<double>(name, PointSpan<double>(x), PointSpan<double>(y));
    };

    // A file that cannot be opened (-1) is not an empty one.
    const bool grafic1_empty = read("GRAFIC1.DAT") == 0;

    PointExtremes bounds = PointExtremes::of(x, y, read("GRAFIC3.DAT"));
    for (const char* band : {"GRAF2SUP.DAT", "PREDICT_SUP.DAT", "GRAF2INF.DAT", "PREDICT_INF.DAT"}) {
        const std::int32_t count = read(band);
        if (count > 0) bounds.widen(PointExtremes::of(x, y, count));
    }

    // With data points the graph builder checks the recomputed curves instead.
    if (grafic1_empty && bounds.out_of_range()) end_out_of_range(*this, "Modify its units and try again!");
}

}  // namespace curvola
