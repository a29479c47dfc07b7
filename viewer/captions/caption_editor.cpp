// The caption editor: dialog 101 shows the seven captions; OK rewrites the
// captions file, reads it back and draws the captions over the graph.
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "runtime/text_file.h"
#include "viewer/captions/caption_drawing.h"
#include "viewer/captions/caption_text.h"
#include "viewer/captions/captions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

constexpr int caption_dialog = 101;
constexpr int superzoom_width = 2401;

// The captions shown when the file cannot be read whole.
Captions default_captions(const GraphMemory& memory) {
    const bool histogram = memory.npa_text_trimmed.substr(0, 10) == " Histogram";
    Captions defaults;
    defaults.title_line_1 = padded_to("Title", 180);
    defaults.legend_line_1 = padded_to("Legend", 180);
    defaults.x_axis_title = padded_to("X axis (Ux)", 180);
    defaults.y_axis_title = padded_to(histogram ? "Frequency" : "Y axis (Uy)", 80);
    return defaults;
}

// Printing and saving go through the superzoom print item on the superzoom
// canvas, through the window items on every other one.
void set_menus_by_width(Platform& platform, int width) {
    const bool superzoom = width == superzoom_width;
    const int window_items = superzoom ? menu_flag_grey : menu_flag_enable;
    platform.set_menu_item_flags(1, 2, window_items);
    platform.set_menu_item_flags(1, 3, window_items);
    platform.set_menu_item_flags(2, 0, window_items);
    platform.set_menu_item_flags(1, 1, superzoom ? menu_flag_enable : menu_flag_grey);
}

}  // namespace

void edit_captions(Viewer& viewer) {
    Platform& platform = viewer.platform;
    const int width = viewer.window_config.x_pixels;
    Captions& captions = viewer.graph_memory.captions;

    // Relative file names of the rest of the run are taken from the start directory.
    change_dir(std::string(without_trailing_blanks(viewer.start_dir)));
    if (width == superzoom_width) {
        // Erases the wait message of the superzoom canvas.
        platform.set_color_rgb(0xFFFFFF);
        platform.draw_rectangle(true, 0, 0, 600, 110);
    }
    if (read_captions(viewer) != 0) captions = default_captions(viewer.graph_memory);
    platform.sleep_ms(100);

    platform.dialog_init(caption_dialog);
    for (const CaptionField& field : caption_fields)
        platform.dialog_set_text(field.control_id, without_trailing_blanks(captions.*field.text));
    const int result = platform.dialog_run_modal();

    if (result == dialog_cancel) {
        set_menus_by_width(platform, width);
        platform.dialog_release();
        viewer.shell_open_tutorial();
        return;
    }

    for (const CaptionField& field : caption_fields)
        captions.*field.text = platform.dialog_get_text(field.control_id, field.length);
    platform.dialog_release();
    viewer.shell_open_tutorial();

    set_menus_by_width(platform, width);
    const bool zoomed = width == 801 || width == 1001 || width == superzoom_width;
    platform.set_menu_item_text(3, 2, zoomed ? "&Zoom out ( - )" : "&Zoom in ( + )");

    write_edited_captions(viewer);
    // No defaults here: a caption whose reading fails keeps the dialog's text.
    read_captions(viewer);
    draw_caption_texts(viewer, CaptionBoxes::after_editor);
    viewer.shell_open_tutorial();
}

}  // namespace curvola
