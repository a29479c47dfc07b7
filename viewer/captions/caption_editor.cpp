// The caption editor: its dialog shows the seven captions; OK rewrites the
// captions file, reads it back and draws the captions over the graph.
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "resources/dialog_ids.h"
#include "runtime/text_file.h"
#include "viewer/canvas_sizes.h"
#include "viewer/captions/caption_drawing.h"
#include "viewer/captions/caption_text.h"
#include "viewer/captions/captions.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {


// The captions shown when the file cannot be read whole.
Captions default_captions(const GraphMemory& memory) {
    Captions defaults;
    defaults.title_line_1 = default_title;
    defaults.legend_line_1 = default_legend;
    defaults.x_axis_title = default_x_axis_title;
    defaults.y_axis_title = default_y_axis_title(memory);
    return defaults;
}

// Printing and saving go through the superzoom print item on the superzoom
// canvas, through the window items on every other one.
void set_menus_by_width(Platform& platform, int width) {
    const bool superzoom = canvas_kind(width) == CanvasKind::superzoomed;
    const int window_items = superzoom ? menu_flag_grey : menu_flag_enable;
    platform.set_menu_item_flags(file_menu, file_item::print_window, window_items);
    platform.set_menu_item_flags(file_menu, file_item::save, window_items);
    platform.set_menu_item_flags(edit_menu, whole_menu, window_items);
    platform.set_menu_item_flags(file_menu, file_item::print_superzoom,
                                 superzoom ? menu_flag_enable : menu_flag_grey);
}

}  // namespace

void edit_captions(Viewer& viewer) {
    Platform& platform = viewer.platform;
    const int width = viewer.window_config.x_pixels;
    Captions& captions = viewer.graph_memory.captions;

    // Relative file names of the rest of the run are taken from the start directory.
    viewer.return_to_start_dir();
    if (canvas_kind(width) == CanvasKind::superzoomed) {
        // Erases the wait message of the superzoom canvas.
        platform.set_color_rgb(white_rgb);
        platform.draw_rectangle(true, 0, 0, 600, 110);
    }
    if (read_captions(viewer) != CaptionsStatus::ok) captions = default_captions(viewer.graph_memory);
    platform.sleep_ms(100);

    platform.dialog_init(caption_dialog::id);
    for (const CaptionField& field : caption_fields)
        platform.dialog_set_text(field.control_id, captions.*field.text);
    const int result = platform.dialog_run_modal();

    if (result == dialog_cancel) {
        set_menus_by_width(platform, width);
        platform.dialog_release();
        viewer.shell_open_tutorial();
        return;
    }

    for (const CaptionField& field : caption_fields)
        captions.*field.text = cut_to_field(platform.dialog_get_text(field.control_id, field.length), field.length);
    platform.dialog_release();
    viewer.shell_open_tutorial();

    set_menus_by_width(platform, width);
    platform.set_menu_item_text(graph_menu, graph_item::zoom, zoom_item_text(width));

    write_edited_captions(viewer);
    // No defaults here: a caption whose reading fails keeps the dialog's text.
    read_captions(viewer);
    draw_caption_texts(viewer, CaptionBoxes::after_editor);
    viewer.shell_open_tutorial();
}

}  // namespace curvola
