/*
 * Compares the calls that caption drawing leaves on the scripted platform with tables of expected
 * ones. draw_caption_texts is run on captions put straight into graph memory: one test pins the
 * complete sequence at width 800, and two tables then vary the canvas, the boxes and the available
 * faces while comparing rectangles and positions, or fonts. The draw_captions tests go one step
 * further out, through the captions file, the menus and the build mode.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/viewer_scene.h"
#include "viewer/captions/caption_drawing.h"
#include "viewer/captions/captions.h"

namespace curvola {
namespace {

constexpr long long white = 0xFFFFFF;

// A platform whose faces exist in every height but one.
class PlatformWithoutHeight : public ScriptedPlatform {
public:
    std::string refused_height;  // such as "h46"
    int set_font(std::string_view options) override {
        // The base records the attempt before it is refused, which is why the expected lists can
        // name options that failed.
        const int result = ScriptedPlatform::set_font(options);
        // The empty check is needed because a string ends with the empty string too, and then no
        // font would be accepted.
        if (!refused_height.empty() && options.ends_with(refused_height)) return -1;
        return result;
    }
};

void set_sample_captions(Captions& c) {
    c.title_line_1 = "Title";
    c.title_line_2 = "";
    c.legend_line_1 = "Legend";
    c.legend_text = "A=0.1500E+01";
    c.x_axis_title = "X axis (Ux)";
    c.y_axis_title = "Y axis (Uy)";
    c.function_line = " y = a + b*x";
}

TEST(DrawCaptionTexts, DrawsEveryStepAt800) {
    ViewerScene scene;
    scene.graph_drawn_on(normal_canvas);
    set_sample_captions(scene.viewer.graph_memory.captions);

    draw_caption_texts(scene.viewer, CaptionBoxes::after_build);

    // The order carries meaning. The white box of the x-axis title covers rows 454 to 513, so it
    // has to be painted before the legend lines at rows 476 and 493, or it would wipe them out.
    // The rotation set to 900 for the y-axis title goes back to 0 at the end, so that later text
    // is level again.
    const std::vector<PlatformCall> expected = {
        {"set_font", {}, "t'Arial'h18"},
        {"set_color_rgb", {white}, ""},
        {"draw_rectangle", {1, 70, -5, 839, 54}, ""},
        {"set_color_index", {0}, ""},
        {"move_to", {80, 0}, ""},
        {"draw_text", {}, "Title"},
        {"move_to", {80, 19}, ""},  // the empty second title line draws nothing
        {"set_font", {}, "t'Arial'h17"},
        {"set_color_rgb", {white}, ""},
        {"draw_rectangle", {1, 205, 43, 839, 60}, ""},
        {"set_color_index", {0}, ""},
        {"move_to", {210, 42}, ""},
        {"draw_text", {}, " y = a + b*x"},  // leading blanks stay
        {"set_color_rgb", {white}, ""},
        {"draw_rectangle", {1, 70, 454, 839, 513}, ""},
        {"set_color_index", {0}, ""},
        {"move_to", {290, 454}, ""},
        {"draw_text", {}, "X axis (Ux)"},
        {"set_font", {}, "t'Arial'h16"},
        {"move_to", {140, 476}, ""},
        {"draw_text", {}, "Legend"},
        {"move_to", {140, 493}, ""},
        {"draw_text", {}, "A=0.1500E+01"},
        {"set_color_rgb", {white}, ""},
        {"draw_rectangle", {1, 35, 354, 60, -75}, ""},
        {"set_color_index", {0}, ""},
        {"set_text_rotation", {900}, ""},
        {"move_to", {40, 314}, ""},
        {"draw_text", {}, "Y axis (Uy)"},
        {"set_text_rotation", {0}, ""},
    };
    const auto drawn = scene.platform.drawing_calls();
    // Stops the test on a length mismatch, because the loop indexes drawn by the expected length.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(drawn[i], expected[i]) << "call " << i << ": " << to_string(drawn[i]);
}

// Boxes: title, function, x title, y title; positions in drawing order:
// title lines 1 and 2, function line, x title, legend lines 1 and 2, y title.
struct GeometryCase {
    const char* name;
    CanvasSize canvas;
    PlotArea area;
    CaptionBoxes boxes;
    std::vector<std::vector<long long>> rectangles;
    std::vector<std::vector<long long>> positions;
};

TEST(DrawCaptionTexts, PlacesBoxesAndTextsByWidth) {
    // Shared by the three rows at 800: texts are placed from the left, top and bottom edges of the
    // plot area, so neither wider boxes nor a right edge at 519 instead of 729 moves them.
    const std::vector<std::vector<long long>> positions_800 = {
        {80, 0}, {80, 19}, {210, 42}, {290, 454}, {140, 476}, {140, 493}, {40, 314}};
    const std::vector<std::vector<long long>> positions_2401 = {
        {400, 167}, {400, 215}, {530, 267}, {610, 1480}, {460, 1538}, {460, 1575}, {155, 1290}};
    // The boxes follow the plot area, given as left, right, top, bottom. After a build the right
    // edge of the first three lies 110 past the area, 729 + 110 = 839 or 519 + 110 = 629, and at
    // 2401 it lies 240 past, 2170 + 240 = 2410. After the editor the distances are 360 and 840,
    // giving 1089 and 3010. The y title's box starts 70 above the area's bottom: 424 - 70 = 354
    // and 1400 - 70 = 1330.
    const GeometryCase cases[] = {
        {"800 after a build", normal_canvas, normal_plot_area, CaptionBoxes::after_build,
         {{1, 70, -5, 839, 54}, {1, 205, 43, 839, 60}, {1, 70, 454, 839, 513}, {1, 35, 354, 60, -75}},
         positions_800},
        {"800 after the editor", normal_canvas, normal_plot_area, CaptionBoxes::after_editor,
         {{1, 70, -5, 1089, 54}, {1, 205, 43, 1089, 60}, {1, 70, 454, 1089, 513},
          {1, 35, 354, 60, -75}},
         positions_800},
        {"800 with axes 1 : 1", normal_canvas, {160, 519, 65, 424}, CaptionBoxes::after_build,
         {{1, 70, -5, 629, 54}, {1, 205, 43, 629, 60}, {1, 70, 454, 629, 513}, {1, 35, 354, 60, -75}},
         positions_800},
        {"640 after a build", small_canvas, {128, 585, 63, 330}, CaptionBoxes::after_build,
         {{1, 38, -7, 695, 52}, {1, 173, 41, 695, 58}, {1, 38, 360, 695, 419}, {1, 3, 260, 28, -77}},
         {{48, -2}, {48, 17}, {178, 40}, {258, 360}, {108, 382}, {108, 399}, {8, 220}}},
        {"2401 after a build", superzoom_canvas, superzoom_plot_area, CaptionBoxes::after_build,
         {{1, 390, 165, 2410, 300}, {1, 515, 268, 2410, 311}, {1, 390, 1480, 2410, 1635},
          {1, 145, 1330, 203, 180}},
         positions_2401},
        {"2401 after the editor", superzoom_canvas, superzoom_plot_area, CaptionBoxes::after_editor,
         {{1, 390, 165, 3010, 300}, {1, 515, 268, 3010, 311}, {1, 390, 1480, 3010, 1635},
          {1, 145, 1330, 203, -20}},
         positions_2401},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        scene.graph_drawn_on(c.canvas, c.area);
        set_sample_captions(scene.viewer.graph_memory.captions);

        draw_caption_texts(scene.viewer, c.boxes);

        std::vector<std::vector<long long>> rectangles, positions;
        for (const auto& call : scene.platform.calls_of("draw_rectangle")) rectangles.push_back(call.args);
        for (const auto& call : scene.platform.calls_of("move_to")) positions.push_back(call.args);
        EXPECT_EQ(rectangles, c.rectangles);
        EXPECT_EQ(positions, c.positions);
    }
}

// The options tried for one height when the first faces - 1 names are refused; faces must not
// exceed the five names. With h18 and 4 the list ends at Tahoma.
std::vector<std::string> chain(const std::string& height, int faces = 5) {
    const char* names[] = {"Arial", "times new roman", "courier new", "Tahoma", "CAC FUTURA CASUAL"};
    std::vector<std::string> out;
    for (int i = 0; i < faces; ++i) out.push_back("t'" + std::string(names[i]) + "'" + height);
    return out;
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
    std::vector<std::string> out;
    for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct FontCase {
    const char* name;
    int width;
    std::set<std::string> faces;
    std::string refused_height;
    std::vector<std::string> fonts;  // every set_font option, in order
};

TEST(DrawCaptionTexts, ChoosesFontsByWidth) {
    const std::set<std::string> arial = {"arial"};
    // A chain stops at the first face accepted, so with Arial installed it is one option, with
    // Tahoma four, and with no face five. Width 2401 tries a larger height after the small one for
    // each of the three fonts, which makes six options; refusing h46 turns its single option into
    // five failed ones, ten in total, and the next font still follows.
    const FontCase cases[] = {
        {"800 takes the small heights",
         normal_canvas.width,
         arial,
         "",
         {"t'Arial'h18", "t'Arial'h17", "t'Arial'h16"}},
        {"640 takes the larger heights",
         small_canvas.width,
         arial,
         "",
         {"t'Arial'h21", "t'Arial'h19", "t'Arial'h18"}},
        {"1001 as 640", zoomed_canvas.width, arial, "", {"t'Arial'h21", "t'Arial'h19", "t'Arial'h18"}},
        {"2401 runs two chains per font",
         superzoom_canvas.width,
         arial,
         "",
         {"t'Arial'h21", "t'Arial'h46", "t'Arial'h19", "t'Arial'h40", "t'Arial'h18", "t'Arial'h40"}},
        {"2401 without height 46 keeps the height-21 titles", superzoom_canvas.width, arial, "h46",
         joined({{"t'Arial'h21"}, chain("h46"), {"t'Arial'h19", "t'Arial'h40", "t'Arial'h18", "t'Arial'h40"}})},
        {"faces tried in order up to the first accepted",
         normal_canvas.width,
         {"tahoma"},
         "",
         joined({chain("h18", 4), chain("h17", 4), chain("h16", 4)})},
        {"no face at all", normal_canvas.width, {}, "", joined({chain("h18"), chain("h17"), chain("h16")})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Not a ViewerScene, whose platform member is a plain ScriptedPlatform and could not
        // refuse a height.
        PlatformWithoutHeight platform;
        platform.installed_faces = c.faces;
        platform.refused_height = c.refused_height;
        Viewer viewer(platform);
        // The width alone is set, since it is what the choice of fonts depends on here; positions
        // are not compared.
        viewer.window_config.x_pixels = static_cast<std::int16_t>(c.width);
        set_sample_captions(viewer.graph_memory.captions);

        draw_caption_texts(viewer, CaptionBoxes::after_build);

        std::vector<std::string> fonts;
        for (const auto& call : platform.calls_of("set_font")) fonts.push_back(call.text);
        EXPECT_EQ(fonts, c.fonts);
        EXPECT_EQ(platform.calls_of("draw_text").size(), 6u);  // drawing goes on in any font
    }
}

// --- the step that finishes a graph ------------------------------------------

// After the drawing of a full build (the menus as start-up left them) or of
// a zoom (every menu grey), the menus of a finished graph, and the captions.
TEST(DrawCaptions, FinishesTheGraphAndDrawsTheFile) {
    const struct {
        const char* name;
        bool menus_grey;
    } cases[] = {
        {"after a full build", false},
        {"after a zoom", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene(normal_canvas);
        scene.start();
        scene.graph_drawn_on(normal_canvas);
        // Greys the three menus as a whole, so the bar expected below shows that each of them is
        // switched back on.
        if (c.menus_grey)
            for (int menu : {file_menu, edit_menu, graph_menu})
                scene.platform.menus.set_flags(menu, whole_menu, menu_flag_grey);
        // One quoted caption a line, in the order title 1, title 2, legend 1, legend text, x
        // title, y title, function line, so the sixth line is the y-axis title.
        scene.write_captions_file({"\"My title\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"Counts\"", "\"\""});

        draw_captions(scene.viewer);

        EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
        EXPECT_EQ(scene.menu_bar(),
                  "&File: &Print graph (superzoom)...; Print &window; &Save...; &Main menu\n"
                  "&Edit: Select &All; &Copy [Ctrl+Ins]; [grey] &Pause\n"
                  "&Graph: &Text; &Zoom; &Superzoom\n");
        std::vector<std::string> texts;
        for (const auto& call : scene.platform.calls_of("draw_text")) texts.push_back(call.text);
        EXPECT_EQ(texts, (std::vector<std::string>{"My title", "Counts"}));
        EXPECT_EQ(scene.platform.calls_of("draw_rectangle").size(), 4u);
    }
}

TEST(DrawCaptions, UnreadableFileDrawsTheBoxesAlone) {
    ViewerScene scene;
    scene.graph_drawn_on(normal_canvas);
    scene.make_captions_unreachable();

    // No default texts take the place of a file that cannot be read here; the editor, in the same
    // situation, does show defaults in its dialog.
    draw_captions(scene.viewer);

    EXPECT_EQ(scene.platform.calls_of("draw_rectangle").size(), 4u);
    EXPECT_TRUE(scene.platform.calls_of("draw_text").empty());
}

}  // namespace
}  // namespace curvola
