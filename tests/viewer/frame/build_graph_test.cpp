#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/viewer_scene.h"
#include "viewer/inputs/curve_request.h"

namespace curvola {
namespace {

const std::vector<PlatformCall> palette_greys = {{"remap_palette_rgb", {27, 0x707070}, ""},
                                                 {"remap_palette_rgb", {25, 0x505050}, ""}};

TEST(BuildGraph, CancelledFullBuildStartsAfreshNextTime) {
    ViewerScene scene(example_dir("function-graph"), normal_canvas);
    scene.viewer.start_up();
    GraphMemory& m = scene.viewer.graph_memory;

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
        EXPECT_EQ(m.extrapolation_request.new_initial_x, blank_field_real);
        EXPECT_EQ(m.extrapolation_request.new_final_x, blank_field_real);
        EXPECT_EQ(m.extrapolation_request.new_point_count, 250);
        const std::vector<PlatformCall> opening(scene.platform.calls.begin(), scene.platform.calls.begin() + 4);
        EXPECT_EQ(opening, (std::vector<PlatformCall>{palette_greys[0], palette_greys[1],
                                                      {"set_menu_item_text", {3, 3}, "&Superzoom in ( + )"},
                                                      {"set_menu_item_text", {3, 2}, "&Zoom in ( + )"}}));
        EXPECT_EQ(scene.platform.menus.item(3, 1)->text, "&Graph 2D");
        EXPECT_EQ(scene.platform.calls.back(), (PlatformCall{"shell_open", {}, "Tutorial_inexistente.pdf"}));
    }
}

TEST(BuildGraph, FullBuildEndsItsDrawingThenOpensTheCaptionEditor) {
    ViewerScene scene(example_dir("function-graph"), normal_canvas);
    scene.viewer.start_up();
    scene.platform.dialog_script.push_back(press_ok(107));
    scene.platform.clear_calls();
    scene.viewer.build_graph();

    EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
    const long text_label = scene.index_of({"set_menu_item_text", {3, 1}, "&Text"});
    ASSERT_GE(text_label, 9);
    const std::vector<PlatformCall> end_of_drawing(scene.platform.calls.begin() + text_label - 9,
                                                   scene.platform.calls.begin() + text_label);
    EXPECT_EQ(end_of_drawing, (std::vector<PlatformCall>{
                                  {"set_menu_item_flags", {1, 0, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {3, 0, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {3, 2, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {3, 3, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {1, 1, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {1, 2, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {1, 3, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {2, 0, menu_flag_enable}, ""},
                                  {"set_menu_item_flags", {2, 3, menu_flag_grey}, ""},
                              }));
    // The curves were drawn before, the caption editor runs after.
    const auto& calls = scene.platform.calls;
    const auto first_line = std::find_if(calls.begin(), calls.end(),
                                         [](const PlatformCall& c) { return c.op == "draw_line_to"; });
    EXPECT_LT(first_line - calls.begin(), text_label);
    const long editor = scene.index_of({"dialog_init", {101}, ""});
    EXPECT_GT(editor, text_label);
    EXPECT_EQ(scene.platform.calls_of("dialog_init").front().args[0], 107);
    EXPECT_FALSE(scene.platform.menus.menu(2)->items[2].enabled);  // "&Pause"
}

TEST(BuildGraph, TextOpensOnlyTheCaptionEditor) {
    ViewerScene scene(normal_canvas);
    scene.viewer.start_up();
    std::filesystem::remove("GRAFIC1.DAT");
    scene.viewer.build_mode = BuildMode::caption_editor_only;
    scene.platform.clear_calls();
    scene.viewer.build_graph();

    ASSERT_GE(scene.platform.calls.size(), 2u);
    EXPECT_EQ(std::vector<PlatformCall>(scene.platform.calls.begin(), scene.platform.calls.begin() + 2),
              palette_greys);
    ASSERT_EQ(scene.platform.calls_of("dialog_init").size(), 1u);
    EXPECT_EQ(scene.platform.calls_of("dialog_init")[0].args[0], 101);
    EXPECT_EQ(scene.index_of({"set_menu_item_text", {3, 3}, "&Superzoom in ( + )"}), -1);
    EXPECT_FALSE(scene.dir.exists("GRAFIC1.DAT"));  // no point file was read
    EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
}

}  // namespace
}  // namespace curvola
