/*
 * Runs the build, zoom, superzoom and print actions on a scripted platform and checks what reaches
 * it: window sizes, menu bars, dialogs, messages and the order of calls. Most tests start from
 * build_first_graph(), which leaves the viewer in caption_editor_only mode, where a redraw opens
 * the caption editor but not the options dialog. The platform's records grow through a whole run,
 * so a test clears them or notes a count before the action it looks at.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/support/viewer_scene.h"

namespace curvola {
namespace {

// Start-up in a copy of the function-graph example, then the first graph,
// its options accepted and the caption editor cancelled.
void build_first_graph(ViewerScene& scene) {
    // The files must be there before start_up(), which already checks the curve files in the
    // current directory.
    scene.dir.copy_from(example_dir("function-graph"));
    scene.viewer.start_up();
    // Queued first, because the dialog opens inside choose(). This is the only answer in the
    // script, so the caption editor that follows finds none and is cancelled.
    scene.platform.dialog_script.push_back(press_ok(options_dialog::id));
    // A failed ASSERT_ leaves only this function, not the test that called it, and it compiles
    // only in a function returning void.
    ASSERT_TRUE(scene.platform.choose(graph_menu, graph_item::graph_2d));
    ASSERT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
    // Drops the calls of start-up and of the first build, so that later searches find only those
    // of the action under test.
    scene.platform.clear_calls();
}

enum class Action { zoom, superzoom };

// The File menu's items as the caption editor leaves them on `canvas`.
std::string file_items_after_the_editor(CanvasSize canvas) {
    // The superzoom print and the pair of window print and save exclude each other: on any canvas
    // one side is grey and the other active.
    return canvas_kind(canvas.width) == CanvasKind::superzoomed
               ? "&Print graph (superzoom)...; [grey] Print &window; [grey] &Save...; &Main menu"
               : "[grey] &Print graph (superzoom)...; Print &window; &Save...; &Main menu";
}

// What the user sees of a zoom: the old graph gone, the canvas of the new
// size, every menu grey while the graph is drawn again, the menus of a
// finished graph behind the caption editor, and those the editor leaves.
TEST(MenuActions, ZoomAndSuperzoomCanvases) {
    struct Step {
        Action action;
        // The canvas expected after the action, as are the two labels below.
        CanvasSize canvas;
        const char* zoom_label;
        const char* superzoom_label;
    };
    struct Case {
        const char* name;
        CanvasSize start;
        // The steps run on one scene, each from the canvas the last one left. A round trip need
        // not end where it began: from small_canvas, zooming in and out again ends on
        // normal_canvas.
        std::vector<Step> steps;
    } cases[] = {
        {"zoom round trip from 640",
         small_canvas,
         {{Action::zoom, small_zoomed_canvas, "&Zoom out ( - )", "&Superzoom in ( + )"},
          {Action::zoom, normal_canvas, "&Zoom in ( + )", "&Superzoom in ( + )"}}},
        {"zoom round trip from 800",
         normal_canvas,
         {{Action::zoom, zoomed_canvas, "&Zoom out ( - )", "&Superzoom in ( + )"},
          {Action::zoom, normal_canvas, "&Zoom in ( + )", "&Superzoom in ( + )"}}},
        {"superzoom round trip from 640",
         small_canvas,
         {{Action::superzoom, superzoom_canvas, "&Zoom out ( - )", "&Superzoom out ( - )"},
          {Action::superzoom, normal_canvas, "&Zoom in ( + )", "&Superzoom in ( + )"}}},
        {"superzoom from the zoomed canvases, zoom from the superzoomed one",
         normal_canvas,
         {{Action::zoom, zoomed_canvas, "&Zoom out ( - )", "&Superzoom in ( + )"},
          {Action::superzoom, superzoom_canvas, "&Zoom out ( - )", "&Superzoom out ( - )"},
          {Action::zoom, normal_canvas, "&Zoom in ( + )", "&Superzoom in ( + )"},
          {Action::zoom, zoomed_canvas, "&Zoom out ( - )", "&Superzoom in ( + )"},
          {Action::zoom, normal_canvas, "&Zoom in ( + )", "&Superzoom in ( + )"}}},
        {"any other width goes to 800 x 600",
         {720, 540},
         {{Action::zoom, normal_canvas, "&Zoom in ( + )", "&Superzoom in ( + )"}}},
        {"superzoom from any other width",
         {720, 540},
         {{Action::superzoom, normal_canvas, "&Zoom in ( + )", "&Superzoom in ( + )"}}},
        {"superzoom from 801",
         small_canvas,
         {{Action::zoom, small_zoomed_canvas, "&Zoom out ( - )", "&Superzoom in ( + )"},
          {Action::superzoom, superzoom_canvas, "&Zoom out ( - )", "&Superzoom out ( - )"}}},
    };
    // These items read the same in all three bars of a step; only the Edit menu itself turns grey,
    // on the superzoomed canvas.
    const std::string edit_items = "Select &All; &Copy [Ctrl+Ins]; [grey] &Pause";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene(c.start);
        build_first_graph(scene);
        // The canvas before the step, whose File items are still on view while the graph is drawn
        // again.
        CanvasSize before = c.start;
        for (const Step& step : c.steps) {
            SCOPED_TRACE(std::to_string(step.canvas.width) + " x " + std::to_string(step.canvas.height));
            scene.platform.clear_calls();
            // clear_calls() is not relied on to empty the dialog list, so the dialogs of this step
            // are counted from here.
            const std::size_t dialogs_before = scene.platform.dialogs.size();
            // action_returned means that the action came back instead of ending the program, in
            // which case choose() gives the exit status.
            ASSERT_EQ(
                scene.choose(graph_menu, step.action == Action::zoom ? graph_item::zoom : graph_item::superzoom),
                action_returned);

            const WindowConfig& config = scene.viewer.window_config;
            EXPECT_EQ(config.x_pixels, step.canvas.width);
            EXPECT_EQ(config.y_pixels, step.canvas.height);
            // The viewer's own configuration and the one the platform holds must agree, so both
            // are compared with the step.
            EXPECT_EQ(scene.platform.current_config.x_pixels, step.canvas.width);
            EXPECT_EQ(scene.platform.current_config.y_pixels, step.canvas.height);
            // The title is 80 characters long: "PLOT", a null character and 75 spaces. It is put
            // together as a std::string because a comparison with a plain literal would stop at
            // the null.
            EXPECT_EQ(config.title, std::string("PLOT") + '\0' + std::string(75, ' '));
            EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);

            // The zoom labels are already the new ones in the first bar, although its File items
            // are still those of the old canvas.
            const std::string graph_items = std::string("&Text; ") + step.zoom_label + "; " + step.superzoom_label;
            const bool superzoomed = canvas_kind(step.canvas.width) == CanvasKind::superzoomed;
            // For a step from normal_canvas to superzoom_canvas, the first bar has every menu grey
            // and "Print &window" still active. The second has every menu enabled with all File
            // items active. The third greys "Print &window", "&Save..." and the Edit menu.
            const std::vector<std::string> seen = {
                "[grey] &File: " + file_items_after_the_editor(before) + "\n[grey] &Edit: " + edit_items +
                    "\n[grey] &Graph: " + graph_items + "\n",
                "&File: &Print graph (superzoom)...; Print &window; &Save...; &Main menu\n&Edit: " + edit_items +
                    "\n&Graph: " + graph_items + "\n",
                "&File: " + file_items_after_the_editor(step.canvas) + "\n" + (superzoomed ? "[grey] " : "") +
                    "&Edit: " + edit_items + "\n&Graph: " + graph_items + "\n",
            };
            EXPECT_EQ(scene.platform.menu_bars_seen_in_order(), seen);
            // Only the caption editor is shown on a redraw.
            ASSERT_EQ(scene.platform.dialogs.size(), dialogs_before + 1);
            EXPECT_EQ(scene.platform.dialogs.back().template_id, caption_dialog::id);
            // The bar recorded with the dialog is the middle one, so the menus are enabled before
            // the caption editor opens and adjusted to the canvas after it closes.
            EXPECT_EQ(scene.platform.dialogs.back().menu_bar, seen[1]);
            // The old graph goes first: the new canvas starts white.
            const std::vector<PlatformCall> drawn = scene.platform.drawing_calls();
            // Must stop the test here, since the next two checks index the first two calls.
            ASSERT_GE(drawn.size(), 2u);
            EXPECT_EQ(drawn[0], (PlatformCall{"set_background_rgb", {white_rgb}, ""}));
            EXPECT_EQ(drawn[1], (PlatformCall{"clear_screen", {}, ""}));
            // The wait text belongs to the superzoomed canvas only, at its top left.
            const long wait = scene.index_of({"draw_text", {}, "Wait. Building graph!"});
            if (superzoomed) {
                // Rules out both -1, for a text never drawn, and 0, which would leave no call
                // before it to compare.
                ASSERT_GE(wait, 1);
                EXPECT_EQ(scene.platform.calls[wait - 1], (PlatformCall{"move_to", {10, 10}, ""}));
            } else {
                EXPECT_EQ(wait, -1);
            }
            before = step.canvas;
        }
    }
}

TEST(MenuActions, RefusedSuperzoomKeepsTheGraph) {
    ViewerScene scene(normal_canvas);
    build_first_graph(scene);
    // From here on the platform turns down this width, after the first graph has been built on the
    // normal canvas.
    scene.platform.refused_widths = {superzoom_canvas.width};
    // The first build has already made requests, so only the difference counts for the superzoom.
    const int requests_before = scene.platform.shell_requests;
    ASSERT_TRUE(scene.platform.choose(graph_menu, graph_item::superzoom));

    ASSERT_EQ(scene.platform.messages.size(), 1u);
    EXPECT_EQ(scene.platform.messages[0].text,
              "Please: \n \nOn the \"Video Properties\" dialog box choose the \"Configurations\" item and \n"
              "change the color option. Then repeat the \"Superzoom in\" operation.");
    EXPECT_EQ(scene.platform.messages[0].caption, "Attention");
    EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
    // The refused size must not stay in the configuration, which has to go on describing the
    // canvas on the screen.
    EXPECT_EQ(scene.viewer.window_config.x_pixels, normal_canvas.width);
    // No clearing means the old graph is still visible, and no dialog means that the redraw never
    // began.
    EXPECT_TRUE(scene.platform.calls_of("clear_screen").empty());
    EXPECT_TRUE(scene.platform.calls_of("dialog_init").empty());
    // One request, against three for a superzoom that goes through.
    EXPECT_EQ(scene.platform.shell_requests - requests_before, 1);
    for (int menu : {file_menu, edit_menu, graph_menu})
        EXPECT_TRUE(scene.platform.menus.menu(menu)->enabled) << "menu " << menu;
}

TEST(MenuActions, PrintItems) {
    struct Case {
        const char* name;
        int width;  // the canvas, reached through a zoom or a superzoom
        // 1 stands for the superzoom print and 2 for the window print, as the branch below picks
        // them.
        int item;
        const char* message;
        // Print commands that must reach the platform; 0 where the action stops at its message.
        int prints;
        bool own_item_grey;
    } cases[] = {
        {"superzoom print on the normal canvas", normal_canvas.width, 1,
         "First, on the \"Graph\" menu, click on \"Superzoom in (+)\" item! ", 0, true},
        {"superzoom print on the zoomed canvas", zoomed_canvas.width, 1,
         "First, on the \"Graph\" menu, click on \"Superzoom in (+)\" item! ", 0, true},
        {"superzoom print on the superzoomed canvas", superzoom_canvas.width, 1,
         "The printing process is slow. Please: click OK and wait.", 1, false},
        {"window print", normal_canvas.width, 2,
         "This printing is a sketch. A printing with quality is obtained in the item "
         "\"Print graph (superzoom)...\"",
         1, false},
        {"window print on the zoomed canvas", zoomed_canvas.width, 2,
         "This printing is a sketch. A printing with quality is obtained in the item "
         "\"Print graph (superzoom)...\"",
         1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene(normal_canvas);
        build_first_graph(scene);
        // Called directly on a fresh scene at normal_canvas, so one zoom or one superzoom is
        // enough to reach the wanted width.
        if (c.width == zoomed_canvas.width) scene.viewer.on_zoom(false);
        if (c.width == superzoom_canvas.width) scene.viewer.on_superzoom(false);
        ASSERT_EQ(scene.viewer.window_config.x_pixels, c.width);
        // Only the message of the print itself may be left for the count of one below.
        scene.platform.messages.clear();
        scene.platform.clear_calls();
        // The superzoom print item is grey off the superzoomed canvas: call the action itself.
        if (c.item == 1)
            scene.viewer.on_print_superzoom(false);
        else
            scene.viewer.on_print_window(false);

        ASSERT_EQ(scene.platform.messages.size(), 1u);
        EXPECT_EQ(scene.platform.messages[0].text, c.message);
        EXPECT_EQ(scene.platform.messages[0].caption, "Attention");
        // The counter is compared whole: the scene is new for each case and nothing was printed
        // before.
        EXPECT_EQ(scene.platform.print_requests, c.prints);
        // True only for the print on the superzoomed canvas. The window prints have own_item_grey
        // false as well, but their width makes the expected value false.
        EXPECT_EQ(scene.platform.menus.item(file_menu, file_item::print_superzoom)->enabled,
                  !c.own_item_grey && c.width == superzoom_canvas.width);
        EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
        EXPECT_EQ(scene.viewer.window_config.x_pixels, c.width);
        if (c.prints) {
            // The print command comes between two shell requests.
            const long print = scene.index_of({"click_menu_item", {static_cast<long long>(MenuCommand::print)}, ""});
            // Keeps print - 1 a valid index, while at() below throws if no call follows the print.
            ASSERT_GE(print, 1);
            EXPECT_EQ(scene.platform.calls[print - 1].op, "shell_open");
            EXPECT_EQ(scene.platform.calls.at(print + 1).op, "shell_open");
        }
    }
}

// Every shell request of the menu actions, counted along one run.
TEST(MenuActions, ShellRequestsAroundEveryAction) {
    ViewerScene scene(example_dir("function-graph"), normal_canvas);
    scene.viewer.start_up();
    // Start-up makes no request, so the sum over the steps must equal the platform's whole count
    // at the end.
    EXPECT_EQ(scene.platform.shell_requests, 0);

    // The steps share one scene, so their order is part of the table. The same Graph 2D choice
    // costs 2 requests while its options dialog is cancelled, 3 for the full build, and 2 again
    // once only the caption editor is left to show.
    struct Step {
        const char* name;
        // An item that is grey on the current canvas is reached by calling the viewer itself: the
        // window print on the superzoomed canvas and the superzoom print on the normal one.
        std::function<void()> run;
        int requests;
    } steps[] = {
        // The options dialog's Cancel, then the action's own request.
        {"cancelled full build", [&] { scene.platform.choose(graph_menu, graph_item::graph_2d); }, 2},
        // The options dialog, the caption editor's Cancel, the action's own request.
        {"full build",
         [&] {
             // Without this answer the options dialog would be cancelled again, as in the step
             // before.
             scene.platform.dialog_script.push_back(press_ok(options_dialog::id));
             scene.platform.choose(graph_menu, graph_item::graph_2d);
         },
         3},
        // Before and after the redraw, and the caption editor's Cancel.
        {"zoom", [&] { scene.platform.choose(graph_menu, graph_item::zoom); }, 3},
        {"superzoom", [&] { scene.platform.choose(graph_menu, graph_item::superzoom); }, 3},
        {"superzoom print", [&] { scene.platform.choose(file_menu, file_item::print_superzoom); }, 2},
        {"window print", [&] { scene.viewer.on_print_window(false); }, 2},
        {"superzoom back", [&] { scene.platform.choose(graph_menu, graph_item::superzoom); }, 3},
        {"superzoom print refused", [&] { scene.viewer.on_print_superzoom(false); }, 1},
        {"caption editor alone", [&] { scene.platform.choose(graph_menu, graph_item::graph_2d); }, 2},
        {"refused superzoom",
         [&] {
             // Set only in the last step, since the earlier superzooms need this width. The canvas
             // is back to normal by then, so the choice asks to superzoom in.
             scene.platform.refused_widths = {superzoom_canvas.width};
             scene.platform.choose(graph_menu, graph_item::superzoom);
         },
         1},
    };
    int total = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int before = scene.platform.shell_requests;
        step.run();
        EXPECT_EQ(scene.platform.shell_requests - before, step.requests);
        total += step.requests;
    }
    // With the table as it stands: 2 + 3 + 3 + 3 + 2 + 2 + 3 + 1 + 2 + 1 = 22.
    EXPECT_EQ(scene.platform.shell_requests, total);
    for (const PlatformCall& call : scene.platform.calls_of("shell_open"))
        EXPECT_EQ(call.text, "Tutorial_inexistente.pdf");
}

}  // namespace
}  // namespace curvola
