/*
 * Checks what start_up() leaves behind: menus, window and frame size, the prompt and its font, the
 * start directory and the range check of the curve files. Each scene, and with it the viewer, is
 * new for every case. Screen, fonts, files and current directory must be arranged before
 * start_up() runs, because that is when they are used. The results are then read from the viewer's
 * fields and from the platform's record of calls; the last test goes on into the idle loop.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/viewer_scene.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;

TEST(StartUp, MenuBarAsTheUserSeesIt) {
    ViewerScene scene;
    scene.start();
    EXPECT_EQ(scene.menu_bar(),
              "&File: [grey] &Print graph (superzoom)...; [grey] Print &window; [grey] &Save...; &Main menu\n"
              "[grey] &Edit: Select &All; &Copy [Ctrl+Ins]; &Pause\n"
              "&Graph: &Graph 2D; [grey] &Zoom; [grey] &Superzoom\n");
    EXPECT_EQ(scene.platform.exit_mode, exit_mode_no_persist);
    // front() makes this the first menu command sent, ahead of the tile commands.
    EXPECT_EQ(scene.platform.calls_of("click_menu_item").front(),
              (PlatformCall{"click_menu_item", {static_cast<long long>(MenuCommand::status_bar)}, ""}));
    // "&Main menu" ends the program with status 0.
    EXPECT_EQ(scene.choose(file_menu, file_item::main_menu), 0);
}

TEST(StartUp, WindowConfiguration) {
    struct Case {
        CanvasSize screen;  // what the platform offers
        CanvasSize canvas;
        std::size_t configurations;
    } cases[] = {
        {{1024, 768}, normal_canvas, 2},  // wider than 800: set to 800 x 600
        {normal_canvas, normal_canvas, 1},
        {small_canvas, small_canvas, 1},
        {{800, 700}, {800, 700}, 1},  // the height the platform chose stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.screen.width) + " x " + std::to_string(c.screen.height));
        ViewerScene scene(c.screen);
        scene.viewer.start_up();
        const WindowConfig& config = scene.viewer.window_config;
        EXPECT_EQ(config.x_pixels, c.canvas.width);
        EXPECT_EQ(config.y_pixels, c.canvas.height);
        // The first request passes -1 for both sizes and takes what the platform offers. Only the
        // 1024 wide screen needs a second one; 800 x 700 is accepted as it is, since the width
        // alone decides.
        EXPECT_EQ(scene.platform.calls_of("set_window_config").size(), c.configurations);
        EXPECT_EQ(scene.platform.calls_of("set_window_config").front().args, (std::vector<long long>{-1, -1}));
        EXPECT_EQ(config.title, std::string("PLOT") + '\0' + std::string(75, ' '));
        EXPECT_EQ(scene.viewer.build_mode, BuildMode::full_build);
    }
}

TEST(StartUp, FrameTakesItsShareThenEndsMaximised) {
    struct Case {
        int max_width, max_height;
        int width, height;  // 0.98 and 0.89 as single precision hold them, truncated
    } cases[] = {
        {1280, 1000, 1254, 889},
        {1000, 800, 980, 711},
    };
    // Single precision holds 0.89 slightly too low, so 1000 gives 889.99998 and 800 gives
    // 711.99998, cut to 889 and 711 rather than 890 and 712. The product itself must not be
    // rounded to single precision, which would bring back 890. For the width, 1280 * 0.98 = 1254.4
    // gives 1254.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.max_width) + " x " + std::to_string(c.max_height));
        ViewerScene scene;
        // The corner (3, 4) is passed on unchanged; only the width and height are reduced.
        scene.platform.maximum_frame = {3, 4, c.max_width, c.max_height};
        scene.viewer.start_up();
        EXPECT_EQ(scene.platform.calls_of("set_frame_size").at(0).args,
                  (std::vector<long long>{3, 4, c.width, c.height}));
        EXPECT_EQ(scene.platform.calls_of("maximize_frame").size(), 1u);
        EXPECT_EQ(scene.platform.calls_of("click_menu_item").size(), 4u);  // status bar, then tile three times
    }
}

TEST(StartUp, PromptInTheFirstAcceptedFont) {
    // The order is the order of preference; the search stops at the first font the platform
    // accepts.
    const std::vector<std::string> chain = {"t'Arial'h43", "t'times new roman'h46", "t'courier new'h40",
                                            "t'Tahoma'h40", "t'CAC FUTURA CASUAL'h40"};
    struct Case {
        std::set<std::string> faces;
        std::size_t tried;
    } cases[] = {
        {{"arial", "courier new"}, 1},
        {{"courier new"}, 3},
        {{"cac futura casual"}, 5},
        {{}, 5},  // all refused: the current font stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fonts tried: " + std::to_string(c.tried));
        ViewerScene scene;
        // The faces are in lower case while the chain writes 'Arial': the platform still matches
        // them.
        scene.platform.installed_faces = c.faces;
        scene.viewer.start_up();
        std::vector<PlatformCall> expected = {{"set_background_rgb", {0xFFFFFF}, ""}, {"clear_screen", {}, ""}};
        // Refused fonts are recorded too. With only "courier new" installed, Arial and Times are
        // tried first, which makes three calls.
        for (std::size_t k = 0; k < c.tried; ++k) expected.push_back({"set_font", {}, chain[k]});
        expected.push_back({"set_color_index", {0}, ""});
        expected.push_back({"move_to", {100, 100}, ""});
        expected.push_back({"draw_text", {}, "Please, click on \"Graph menu\"!"});
        // The whole list is compared, so any further drawing call, or another order, fails.
        EXPECT_EQ(scene.platform.drawing_calls(), expected);
        EXPECT_FALSE(scene.viewer.axes_equal_option);
        EXPECT_FALSE(scene.viewer.scale_question_asked);
    }
}

TEST(StartUp, StartDirectoryAndCaptionsPath) {
    // Six levels add 6 * 51 = 306 characters, separators included, so the path passes 256 whatever
    // the temporary directory is called.
    for (int depth : {0, 6}) {
        SCOPED_TRACE("nested directories: " + std::to_string(depth));
        ViewerScene scene;
        // Taken after the scene is created, as the scene's own directory is the current one from
        // then on.
        fs::path dir = fs::current_path();
        for (int k = 0; k < depth; ++k) dir /= std::string(50, static_cast<char>('a' + k));
        fs::create_directories(dir);
        fs::current_path(dir);
        const std::string expected = dir.string();
        if (depth > 0) {
            ASSERT_GT(expected.size(), 256u);
        }

        scene.viewer.start_up();
        EXPECT_EQ(scene.viewer.start_dir, expected);
        // A long directory is kept whole: the captions stay in the start directory.
        EXPECT_EQ(scene.viewer.captions_path, expected + "/NOMES");
        // No line of text means that the directory was read without a failure message.
        EXPECT_EQ(scene.platform.text_lines, "");
    }
}

TEST(StartUp, UnreadableDirectoryStillBuildsTheMenus) {
    ViewerScene scene;
    const fs::path gone = fs::current_path() / "gone";
    fs::create_directory(gone);
    fs::current_path(gone);
    // On a POSIX system a process stays in a directory that has been removed, but asking for its
    // path then fails.
    fs::remove(gone);

    scene.viewer.start_up();
    EXPECT_EQ(scene.platform.text_lines, "Failed to get current directory\n");
    EXPECT_EQ(scene.viewer.start_dir, "");
    // The path is the start directory plus "/NOMES", so an empty start directory leaves just that
    // suffix.
    EXPECT_EQ(scene.viewer.captions_path, "/NOMES");
    EXPECT_TRUE(scene.platform.menus.is_active(graph_menu, graph_item::graph_2d));
    // The failure is only reported: start-up goes on as far as the prompt.
    EXPECT_EQ(scene.platform.calls_of("draw_text").size(), 1u);
}

// A function graph's curve files are checked at start-up; with data points
// the graph builder checks the recomputed curves instead.
TEST(StartUp, RangeCheckOfAFunctionGraph) {
    // Ten lines without a number, the most that are passed over; one more ends the reading, so a
    // limit value after it is never seen.
    const std::string bad_lines_10 = [] {
        std::string s;
        for (int k = 0; k < 10; ++k) s += "x y\r\n";
        return s;
    }();
    struct Case {
        const char* name;
        // File name to content. A file not listed does not exist before start-up.
        std::map<std::string, std::string> files;
        // Puts a directory in place of GRAFIC1.DAT, which then exists but cannot be read as a data
        // file; the range check is skipped in that case.
        bool grafic1_directory;
        // The limit itself counts as out of range: 1.0e25 ends the program and 9.9999e24 does not.
        // NaN passes, since every ordered comparison with it is false.
        bool ends;
    } cases[] = {
        {"limit as y of the curve", {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "1 1.0e25\r\n"}}, false, true},
        {"minus the limit as x", {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "-1.0e25 0\r\n2 3\r\n"}}, false, true},
        {"just inside the limit",
         {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "9.9999e24 -9.9999e24\r\n"}},
         false,
         false},
        {"limit in the lower prediction band",
         {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "0 0\r\n"}, {"Predict_inf.dat", "0 1\r\n5 -1.0e25\r\n"}},
         false,
         true},
        {"limit in the upper band", {{"GRAFIC3.DAT", "0 0\r\n"}, {"graf2sup.dat", "1.0e25 0\r\n"}}, false, true},
        {"missing data file counts as empty", {{"GRAFIC3.DAT", "0 1.0e25\r\n"}}, false, true},
        {"a NaN bound is in range", {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "NaN NaN\r\n"}}, false, false},
        {"data points present", {{"GRAFIC1.DAT", "1 2\r\n"}, {"GRAFIC3.DAT", "1 1.0e25\r\n"}}, false, false},
        {"data file that cannot be opened", {{"GRAFIC3.DAT", "1 1.0e25\r\n"}}, true, false},
        {"10 unreadable lines are passed over",
         {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "0 0\r\n" + bad_lines_10 + "0 1.0e25\r\n"}},
         false,
         true},
        {"the 11th unreadable line ends the file",
         {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", "0 0\r\n" + bad_lines_10 + "x y\r\n0 1.0e25\r\n"}},
         false,
         false},
        {"nothing anywhere", {}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        for (const auto& [name, content] : c.files) scene.dir.write(name, content);
        // The relative name works because the scene's directory is the current one.
        if (c.grafic1_directory) fs::create_directory("GRAFIC1.DAT");

        // Start-up ends the program by throwing ProgramExit, which is turned into a status here so
        // that the checks below can still run.
        const std::optional<int> status = exit_status_of([&] { scene.viewer.start_up(); });
        if (c.ends) {
            EXPECT_EQ(status, 0);
            ASSERT_EQ(scene.platform.messages.size(), 1u);
            EXPECT_EQ(scene.platform.messages[0].text,
                      "Values out of the range from -1.0e+25 up to 1.0e+25. Modify its units and try again!");
            EXPECT_EQ(scene.platform.messages[0].caption, "Attention");
            EXPECT_EQ(scene.platform.messages[0].type, MessageBoxType::ok_exclamation);
            EXPECT_EQ(scene.platform.shell_requests, 1);
            // The program ends before the prompt is drawn; the other branch expects that one text.
            EXPECT_TRUE(scene.platform.calls_of("draw_text").empty());
        } else {
            EXPECT_EQ(status, std::nullopt);
            EXPECT_TRUE(scene.platform.messages.empty());
            EXPECT_EQ(scene.platform.calls_of("draw_text").size(), 1u);
        }
        // Missing point files are created empty.
        EXPECT_TRUE(scene.dir.exists("GRAFIC1.DAT"));
        // Checked for ended starts as well, so the files are created before the range check can
        // stop the program.
        EXPECT_TRUE(scene.dir.exists("GRAF2INF.DAT"));
    }
}

TEST(StartUp, IdleLoopOnlySleeps) {
    ViewerScene scene;
    // After 20 sleeps the platform ends the program, which is the only way out of the idle loop
    // here.
    scene.platform.idle_sleeps_before_exit = 20;
    EXPECT_EQ(exit_status_of([&] { scene.viewer.viewer_main(); }), 0);
    const std::vector<PlatformCall>& calls = scene.platform.calls;
    const auto prompt = std::find(calls.begin(), calls.end(), PlatformCall{"draw_text", {}, "Please, click on \"Graph menu\"!"});
    // Stops the test if the prompt is missing, because prompt + 1 would then lie beyond the end.
    ASSERT_NE(prompt, calls.end());
    // After the prompt only sleeps of 100 ms may follow: any drawing or menu call in the idle loop
    // fails here.
    for (auto it = prompt + 1; it != calls.end(); ++it) EXPECT_EQ(*it, (PlatformCall{"sleep_ms", {100}, ""}));
}

}  // namespace
}  // namespace curvola
