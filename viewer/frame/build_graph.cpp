// The graph builder's frame: the prologue, the three modes, and the steps of
// a build in order.
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/font_chain.h"
#include "viewer/inputs/curve_request.h"
#include "viewer/frame/window_setup.h"
#include "viewer/inputs/inputs.h"
#include "viewer/drawing/drawing.h"
#include "viewer/captions/captions.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

// The extrapolation dialog's default number of curve points.
constexpr std::int32_t default_new_point_count = 250;

}  // namespace

void Viewer::build_graph() {
    Platform& p = platform;
    GraphMemory& m = graph_memory;
    const int width = window_config.x_pixels;

    // The greys that later drawing steps use by these indices.
    p.remap_palette_rgb(27, 0x707070);
    p.remap_palette_rgb(25, 0x505050);

    if (build_mode == BuildMode::caption_editor_only) {
        edit_captions(*this);
        return;
    }

    if (build_mode == BuildMode::full_build) {
        m.graph_options = GraphOptions{};
        m.extrapolation_request.new_initial_x = blank_field_real;
        m.extrapolation_request.new_final_x = blank_field_real;
        m.extrapolation_request.new_point_count = default_new_point_count;
    }

    if (canvas_kind(width) == CanvasKind::superzoomed) {
        select_large_font(p);
        p.set_color_index(black_index);
        p.move_to(10, 10);
        p.draw_text("Wait. Building graph!");
    }
    p.set_menu_item_text(graph_menu, graph_item::superzoom,
                         canvas_kind(width) == CanvasKind::superzoomed ? "&Superzoom out ( - )"
                                                                       : "&Superzoom in ( + )");
    p.set_menu_item_text(graph_menu, graph_item::zoom, zoom_item_text(width));

    // A redraw after a zoom works from the values the last full build left.
    if (build_mode != BuildMode::redraw_from_memory) {
        if (!read_graph_inputs(*this)) return;  // cancelled: menus and shell request already done
        request_curve_files(*this);
        load_curve_files(*this);  // the range check first, then a clean window and the curve files
    }
    draw_graph(*this);

    // The end of drawing (the caption editor alone from now on, the menus of a finished graph, "&Text")
    // is the first step of drawing the captions.
    draw_captions(*this);
    edit_captions(*this);  // makes the shell request of every remaining return
}

}  // namespace curvola
