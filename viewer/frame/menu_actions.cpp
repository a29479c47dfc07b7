// The menu actions: the graph, zoom and superzoom items and the two print items.
#include "viewer/canvas_sizes.h"
#include "viewer/frame/window_setup.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

// The canvas a zoom gives, by the canvas width before it: in from a normal
// canvas, back to 800 x 600 from any other.
CanvasSize zoom_canvas_from(int width) {
    if (width == small_canvas.width) return small_zoomed_canvas;
    if (width == normal_canvas.width) return zoomed_canvas;
    return normal_canvas;
}

// The superzoomed canvas from the normal and zoomed ones, 800 x 600 from any other.
CanvasSize superzoom_canvas_from(int width) {
    const CanvasKind kind = canvas_kind(width);
    if (kind == CanvasKind::normal || kind == CanvasKind::zoomed) return superzoom_canvas;
    return normal_canvas;
}

void set_main_menus(Platform& platform, int flags) {
    platform.set_menu_item_flags(file_menu, whole_menu, flags);
    platform.set_menu_item_flags(edit_menu, whole_menu, flags);
    platform.set_menu_item_flags(graph_menu, whole_menu, flags);
}

}  // namespace

void Viewer::on_graph_2d(bool) {
    build_graph();
    shell_open_tutorial();
    platform.sleep_ms(100);
}

void Viewer::on_zoom(bool) {
    set_main_menus(platform, menu_flag_grey);
    const CanvasSize size = zoom_canvas_from(window_config.x_pixels);
    reset_window_config(window_config, size.width, size.height);
    platform.set_window_config(window_config);
    redraw_on_new_canvas();
}

void Viewer::on_superzoom(bool) {
    set_main_menus(platform, menu_flag_grey);
    const CanvasSize size = superzoom_canvas_from(window_config.x_pixels);
    reset_window_config(window_config, size.width, size.height);
    if (!platform.set_window_config(window_config)) {
        show_attention(platform,
                       "Please: \n \nOn the \"Video Properties\" dialog box choose the \"Configurations\" item and \n"
                       "change the color option. Then repeat the \"Superzoom in\" operation.");
        shell_open_tutorial();
        set_main_menus(platform, menu_flag_enable);
        build_mode = BuildMode::caption_editor_only;
        return;
    }
    redraw_on_new_canvas();
}

// The graph again from memory on the canvas just configured.
void Viewer::redraw_on_new_canvas() {
    platform.set_background_rgb(white_rgb);
    platform.clear_screen();
    shell_open_tutorial();
    build_mode = BuildMode::redraw_from_memory;
    build_graph();
    shell_open_tutorial();
    platform.set_text_color_index(0);
    platform.sleep_ms(100);
}

void Viewer::on_print_superzoom(bool) {
    if (canvas_kind(window_config.x_pixels) != CanvasKind::superzoomed) {
        show_attention(platform, "First, on the \"Graph\" menu, click on \"Superzoom in (+)\" item! ");
        platform.set_menu_item_flags(file_menu, file_item::print_superzoom, menu_flag_grey);
        shell_open_tutorial();
        return;
    }
    show_attention(platform, "The printing process is slow. Please: click OK and wait.");
    shell_open_tutorial();
    // Queued: the platform prints after this action has returned.
    platform.click_menu_item(MenuCommand::print);
    shell_open_tutorial();
}

void Viewer::on_print_window(bool) {
    show_attention(platform,
                   "This printing is a sketch. A printing with quality is obtained in the item "
                   "\"Print graph (superzoom)...\"");
    shell_open_tutorial();
    platform.click_menu_item(MenuCommand::print);
    shell_open_tutorial();
}

}  // namespace curvola
