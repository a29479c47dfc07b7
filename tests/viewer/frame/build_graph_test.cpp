/*
 * Runs whole builds on a scripted platform: a full build that is cancelled, one that is carried
 * through, and a build that opens the caption editor alone. What happens next hangs on build_mode,
 * which a cancelled build leaves at full_build and a finished one moves to caption_editor_only.
 * The tests clear the recorded calls right before building, so positions in the record count from
 * the start of the build.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/viewer_scene.h"
#include "viewer/inputs/curve_request.h"

namespace curvola {
namespace {

// Both kinds of build open with these two calls, in this order.
const std::vector<PlatformCall> palette_greys = {{"remap_palette_rgb", {27, 0x707070}, ""},
                                                 {"remap_palette_rgb", {25, 0x505050}, ""}};

TEST(BuildGraph, CancelledFullBuildStartsAfreshNextTime) {
    ViewerScene scene(example_dir("function-graph"), normal_canvas);
    scene.viewer.start_up();
    GraphMemory& m = scene.viewer.graph_memory;

    // The second round starts from whatever the first cancelled build left behind, so state that
    // wrongly survives would show there.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        // What an earlier attempt could have left behind.
        m.graph_options.opt_grid = true;
        m.graph_options.opt_function_colors = true;
        m.extrapolation_request.new_initial_x = 1.0f;
        m.extrapolation_request.new_final_x = 2.0f;
        m.extrapolation_request.new_point_count = 7;
        scene.platform.clear_calls();
        scene.viewer.build_graph();

        EXPECT_EQ(scene.viewer.build_mode, BuildMode::full_build);
        EXPECT_FALSE(m.graph_options.opt_grid);
        EXPECT_FALSE(m.graph_options.opt_function_colors);
        // The seeded 1, 2 and 7 must be gone: a new full build blanks both ends and puts the count
        // at 250, whatever was there before.
        EXPECT_EQ(m.extrapolation_request.new_initial_x, blank_field_real);
        EXPECT_EQ(m.extrapolation_request.new_final_x, blank_field_real);
        EXPECT_EQ(m.extrapolation_request.new_point_count, 250);
        const std::vector<PlatformCall> opening(scene.platform.calls.begin(), scene.platform.calls.begin() + 4);
        EXPECT_EQ(opening, (std::vector<PlatformCall>{
                               palette_greys[0],
                               palette_greys[1],
                               {"set_menu_item_text", {graph_menu, graph_item::superzoom}, "&Superzoom in ( + )"},
                               {"set_menu_item_text", {graph_menu, graph_item::zoom}, "&Zoom in ( + )"}}));
        // The item keeps its start-up text; after a finished build the Graph menu begins with
        // &Text instead.
        EXPECT_EQ(scene.platform.menus.item(graph_menu, graph_item::graph_2d)->text, "&Graph 2D");
        EXPECT_EQ(scene.platform.calls.back(), (PlatformCall{"shell_open", {}, "Tutorial_inexistente.pdf"}));
    }
}

// What the user sees of a full build: the start-up menus (the zoom items
// renamed) behind the options dialog and all through the drawing; then, the
// graph complete, the menus of a finished graph behind the caption editor.
TEST(BuildGraph, FullBuildEndsItsDrawingThenOpensTheCaptionEditor) {
    const std::string while_building =
        "&File: [grey] &Print graph (superzoom)...; [grey] Print &window; [grey] &Save...; &Main menu\n"
        "[grey] &Edit: Select &All; &Copy [Ctrl+Ins]; &Pause\n"
        "&Graph: &Graph 2D; [grey] &Zoom in ( + ); [grey] &Superzoom in ( + )\n";
    const std::string finished =
        "&File: &Print graph (superzoom)...; Print &window; &Save...; &Main menu\n"
        "&Edit: Select &All; &Copy [Ctrl+Ins]; [grey] &Pause\n"
        "&Graph: &Text; &Zoom in ( + ); &Superzoom in ( + )\n";
    ViewerScene scene(example_dir("function-graph"), normal_canvas);
    scene.start();
    scene.platform.dialog_script.push_back(press_ok(options_dialog::id));
    scene.platform.clear_calls();
    scene.viewer.build_graph();

    EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
    // An ASSERT, because dialogs[0] and dialogs[1] are read next.
    ASSERT_EQ(scene.dialog_ids(), (std::vector<int>{options_dialog::id, caption_dialog::id}));
    EXPECT_EQ(scene.platform.dialogs[0].menu_bar, while_building);
    EXPECT_EQ(scene.platform.dialogs[1].menu_bar, finished);
    // The pauses of the drawing showed nothing else: the finished menus came
    // with the whole picture drawn, and nothing was drawn behind the editor.
    const std::size_t drawn = scene.platform.drawing_calls().size();
    EXPECT_EQ(scene.platform.menu_bars_seen_in_order(), (std::vector<std::string>{while_building, finished}));
    ASSERT_EQ(scene.platform.menu_bars_seen.size(), 2u);
    EXPECT_EQ(scene.platform.menu_bars_seen[1].drawn_before, drawn);
    EXPECT_EQ(scene.platform.dialogs[1].drawn_before, drawn);
    // Keeps the comparisons above from passing on an empty picture, where the counts would all be
    // 0.
    EXPECT_GT(scene.count("draw_line_to"), 20u);
}

TEST(BuildGraph, TextOpensOnlyTheCaptionEditor) {
    ViewerScene scene(normal_canvas);
    scene.viewer.start_up();
    // Removing a file that does not exist is no error, so this works whether or not start-up left
    // one. It has to come before the build, or the check for the file below would prove nothing.
    std::filesystem::remove("GRAFIC1.DAT");
    // Set by hand in place of running a full build to its end first.
    scene.viewer.build_mode = BuildMode::caption_editor_only;
    scene.platform.clear_calls();
    scene.viewer.build_graph();

    ASSERT_GE(scene.platform.calls.size(), 2u);
    EXPECT_EQ(std::vector<PlatformCall>(scene.platform.calls.begin(), scene.platform.calls.begin() + 2),
              palette_greys);
    ASSERT_EQ(scene.platform.calls_of("dialog_init").size(), 1u);
    EXPECT_EQ(scene.platform.calls_of("dialog_init")[0].args[0], caption_dialog::id);
    // -1 stands for not found: renaming the zoom items belongs to a full build.
    EXPECT_EQ(scene.index_of({"set_menu_item_text", {graph_menu, graph_item::superzoom}, "&Superzoom in ( + )"}),
              -1);
    EXPECT_FALSE(scene.dir.exists("GRAFIC1.DAT"));  // no point file was read
    EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
}

}  // namespace
}  // namespace curvola
