// The end of every graph: the menus of a finished graph and the captions drawn
// on white boxes around the plot area.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"
#include "viewer/canvas_sizes.h"
#include "viewer/captions/caption_drawing.h"
#include "viewer/captions/caption_text.h"
#include "viewer/drawing/font_chain.h"
#include "viewer/captions/captions.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

// Selects the font of `height` by the five faces, each tried only when the one
// before was refused.
void select_caption_font(Platform& platform, int height) {
    select_font_chain(platform, {height, height, height, height, height});
}

// The superzoom canvas first takes the normal height, then tries the large
// one; when no face of the large height exists the normal font stays.
void select_font_for_width(Platform& platform, int width, int height_800, int height_other,
                           int height_superzoom) {
    select_caption_font(platform, width == normal_canvas.width ? height_800 : height_other);
    if (canvas_kind(width) == CanvasKind::superzoomed) select_caption_font(platform, height_superzoom);
}

// The platform takes the corners of the boxes as 16-bit integers.
void white_box(Platform& platform, int x1, int y1, int x2, int y2) {
    platform.set_color_rgb(white_rgb);
    platform.draw_rectangle(true, static_cast<std::int16_t>(x1), static_cast<std::int16_t>(y1),
                            static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2));
    platform.set_color_index(black_index);
}

void text_at(Platform& platform, int x, int y, std::string_view caption) {
    platform.move_to(x, y);
    if (!caption.empty()) platform.draw_text(caption);
}

// Offsets from the plot area's edges that differ between the normal canvases
// and the superzoom canvas (rows above T or below B, columns from L or R).
struct CaptionGeometry {
    int title_top, title_bottom, title_line_1, title_line_2;
    int function_left, function_top, function_bottom, function_line;
    int x_box_top, x_box_bottom, legend_line_1, legend_text;
    int y_box_left, y_box_right, y_title_column;
    int right_after_build, right_after_editor;
    int y_box_upper_after_build, y_box_upper_after_editor;
};

constexpr CaptionGeometry normal_geometry = {
    .title_top = 70, .title_bottom = 11, .title_line_1 = 65, .title_line_2 = 46,
    .function_left = 45, .function_top = 22, .function_bottom = 5, .function_line = 23,
    .x_box_top = 30, .x_box_bottom = 89, .legend_line_1 = 52, .legend_text = 69,
    .y_box_left = 125, .y_box_right = 100, .y_title_column = 120,
    .right_after_build = 110, .right_after_editor = 360,
    .y_box_upper_after_build = 140, .y_box_upper_after_editor = 140};
constexpr CaptionGeometry superzoom_geometry = {
    .title_top = 155, .title_bottom = 20, .title_line_1 = 153, .title_line_2 = 105,
    .function_left = 35, .function_top = 52, .function_bottom = 9, .function_line = 53,
    .x_box_top = 80, .x_box_bottom = 235, .legend_line_1 = 138, .legend_text = 175,
    .y_box_left = 335, .y_box_right = 277, .y_title_column = 325,
    .right_after_build = 240, .right_after_editor = 840,
    .y_box_upper_after_build = 140, .y_box_upper_after_editor = 340};

}  // namespace

void draw_caption_texts(Viewer& viewer, CaptionBoxes boxes) {
    Platform& platform = viewer.platform;
    const int width = viewer.window_config.x_pixels;
    const Captions& captions = viewer.graph_memory.captions;
    const PlotArea& area = viewer.graph_memory.plot_area;
    const int l = area.left, r = area.right, t = area.top, b = area.bottom;
    const CaptionGeometry& g = canvas_kind(width) == CanvasKind::superzoomed ? superzoom_geometry : normal_geometry;
    const bool editor = boxes == CaptionBoxes::after_editor;
    const int box_right = r + (editor ? g.right_after_editor : g.right_after_build);
    const int y_box_upper = t - (editor ? g.y_box_upper_after_editor : g.y_box_upper_after_build);

    select_font_for_width(platform, width, 18, 21, 46);
    white_box(platform, l - 90, t - g.title_top, box_right, t - g.title_bottom);
    text_at(platform, l - 80, t - g.title_line_1, captions.title_line_1);
    text_at(platform, l - 80, t - g.title_line_2, captions.title_line_2);

    select_font_for_width(platform, width, 17, 19, 40);
    white_box(platform, l + g.function_left, t - g.function_top, box_right, t - g.function_bottom);
    text_at(platform, l + 50, t - g.function_line, captions.function_line);
    white_box(platform, l - 90, b + g.x_box_top, box_right, b + g.x_box_bottom);
    text_at(platform, l + 130, b + g.x_box_top, captions.x_axis_title);

    // The legend lines lie inside the x-title box.
    select_font_for_width(platform, width, 16, 18, 40);
    text_at(platform, l - 20, b + g.legend_line_1, captions.legend_line_1);
    text_at(platform, l - 20, b + g.legend_text, captions.legend_text);

    white_box(platform, l - g.y_box_left, b - 70, l - g.y_box_right, y_box_upper);
    platform.set_text_rotation(900);
    text_at(platform, l - g.y_title_column, b - 110, captions.y_axis_title);
    platform.set_text_rotation(0);
}

void draw_captions(Viewer& viewer) {
    Platform& platform = viewer.platform;
    // From now on the first Graph item opens the caption editor alone.
    viewer.build_mode = BuildMode::caption_editor_only;

    platform.set_menu_item_flags(file_menu, whole_menu, menu_flag_enable);
    platform.set_menu_item_flags(graph_menu, whole_menu, menu_flag_enable);
    platform.set_menu_item_flags(graph_menu, graph_item::zoom, menu_flag_enable);
    platform.set_menu_item_flags(graph_menu, graph_item::superzoom, menu_flag_enable);
    platform.set_menu_item_flags(file_menu, file_item::print_superzoom, menu_flag_enable);
    platform.set_menu_item_flags(file_menu, file_item::print_window, menu_flag_enable);
    platform.set_menu_item_flags(file_menu, file_item::save, menu_flag_enable);
    platform.set_menu_item_flags(edit_menu, whole_menu, menu_flag_enable);
    platform.set_menu_item_flags(edit_menu, edit_item::pause, menu_flag_grey);
    platform.set_menu_item_text(graph_menu, graph_item::graph_2d, "&Text");

    // On failure the captions keep what they held (empty before the first reading).
    read_captions(viewer);
    draw_caption_texts(viewer, CaptionBoxes::after_build);
}

}  // namespace curvola
