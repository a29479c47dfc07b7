/*
 * Runs the caption editor against scripted dialog answers and checks the fields it shows, the file
 * it writes, what it redraws and the menus it leaves. An answer is queued in dialog_script before
 * edit_captions is called; without one the dialog is cancelled. In the platform's call record
 * dialog_release ends the dialog, so the drawing calls after it are the editor's redraw. Redrawn
 * text comes back as the captions file keeps it, or straight from the dialog when the file cannot
 * be written.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "runtime/fixed_text.h"
#include "tests/support/viewer_scene.h"
#include "viewer/captions/captions.h"

namespace curvola {
namespace {

const std::string q = "\"";
const std::string fit = "A=0.1500E+01;  B=-.2000E+01;  C=0.0000E+00";
// Starts with a blank that the dialog still shows but that is gone from the file and the screen
// after OK, hence formula.substr(1) further down.
const std::string formula = " y = a + b*x + c*x^2";

// The full build's part before the editor: default captions, then the captions drawn.
void build_default_graph(ViewerScene& scene, const std::string& npa_text_trimmed = " 0 0") {
    GraphMemory& memory = scene.viewer.graph_memory;
    memory.captions.legend_text = fit;
    memory.function_description.function_text = formula;
    memory.function_description.npa_text_trimmed = npa_text_trimmed;
    // Has to come before draw_captions, which takes its texts from the file written here.
    write_default_captions(scene.viewer);
    draw_captions(scene.viewer);
}

std::map<int, std::string> shown_texts(const ViewerScene& scene) {
    // EXPECT, not ASSERT: a fatal assertion returns without a value and does not compile in this
    // function, so the check for an empty list guards the index below.
    EXPECT_EQ(scene.platform.dialogs.size(), 1u);
    if (scene.platform.dialogs.empty()) return {};
    EXPECT_EQ(scene.platform.dialogs[0].template_id, caption_dialog::id);
    return scene.platform.dialogs[0].texts;
}

TEST(EditCaptions, ShowsWhatTheFullBuildWrote) {
    // The function description decides the y-axis title: " Histogram" gives Frequency, " 0 0" the
    // ordinary title.
    struct Case {
        const char* name;
        std::string npa_text_trimmed;
        std::string y_title;
    } const cases[] = {
        {"fitted model", " 0 0", "Y axis (Uy)"},
        {"histogram", " Histogram", "Frequency"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        scene.graph_drawn_on(normal_canvas);
        build_default_graph(scene, c.npa_text_trimmed);
        edit_captions(scene.viewer);
        const std::map<int, std::string> expected = {
            {caption_dialog::title_line_1, "Title"},       {caption_dialog::title_line_2, ""},
            {caption_dialog::legend_line_1, "Legend"},     {caption_dialog::legend_text, fit},
            {caption_dialog::x_axis_title, "X axis (Ux)"}, {caption_dialog::y_axis_title, c.y_title},
            {caption_dialog::function_line, formula}};
        EXPECT_EQ(shown_texts(scene), expected);
    }
}

TEST(EditCaptions, ShowsTheDefaultsWhenTheFileIsIncomplete) {
    // One line short of seven is treated like no file at all: none of the six texts is shown, and
    // the dialog has the defaults throughout.
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // empty: an empty file
        bool unreachable;
    } const cases[] = {
        {"empty file", {}, false},
        {"six lines", {"\"one\"", "\"two\"", "\"three\"", "\"four\"", "\"five\"", "\"six\""}, false},
        {"file that cannot be opened", {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        scene.graph_drawn_on(normal_canvas);
        scene.write_captions_file(c.lines);
        if (c.unreachable) scene.make_captions_unreachable();
        // Makes the default y-axis title differ from the usual one, so the defaults are seen to
        // follow the description.
        scene.viewer.graph_memory.function_description.npa_text_trimmed = " Histogram";
        edit_captions(scene.viewer);
        const std::map<int, std::string> expected = {{caption_dialog::title_line_1, "Title"},
                                                     {caption_dialog::title_line_2, ""},
                                                     {caption_dialog::legend_line_1, "Legend"},
                                                     {caption_dialog::legend_text, ""},
                                                     {caption_dialog::x_axis_title, "X axis (Ux)"},
                                                     {caption_dialog::y_axis_title, "Frequency"},
                                                     {caption_dialog::function_line, ""}};
        EXPECT_EQ(shown_texts(scene), expected);
    }
}

TEST(EditCaptions, CancelLeavesFileAndScreen) {
    ViewerScene scene;
    scene.graph_drawn_on(normal_canvas);
    build_default_graph(scene);
    const std::string before = scene.captions_file();
    // Text is typed before Cancel, so an editor that kept it would change the file or the screen.
    scene.platform.dialog_script.push_back(
        {caption_dialog::id, {{caption_dialog::title_line_1, "Changed"}}, {}, dialog_cancel});

    edit_captions(scene.viewer);

    EXPECT_EQ(scene.captions_file(), before);
    // An empty list also results when dialog_init was never called; the one dialog_release counted
    // below shows that a dialog did run.
    for (const char* op : {"draw_rectangle", "draw_text", "move_to", "set_font"})
        EXPECT_TRUE(scene.calls_after("dialog_init", op).empty()) << op;
    EXPECT_TRUE(scene.platform.calls_of("dialog_get_text").empty());
    EXPECT_EQ(scene.platform.calls_of("dialog_release").size(), 1u);
    // Cancel ends at one request, OK from the same start at two.
    EXPECT_EQ(scene.platform.shell_requests, 1);
    EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
}

TEST(EditCaptions, OkWithoutChangesRewritesAndRedraws) {
    ViewerScene scene;
    scene.graph_drawn_on(normal_canvas);
    build_default_graph(scene);
    scene.platform.dialog_script.push_back({caption_dialog::id, {}, {}, dialog_ok});

    edit_captions(scene.viewer);

    // The file is compared byte for byte, so the widths are part of the format: captions with text
    // are padded inside the quotes to 112 characters, the function line to 149.
    const std::vector<std::string> expected_file = {
        q + padded_to("Title", 112) + q,  q + std::string(111, ' ') + q,
        q + padded_to("Legend", 112) + q, q + padded_to(fit, 112) + q,
        q + padded_to("X axis (Ux)", 112) + q, q + padded_to("Y axis (Uy)", 112) + q,
        q + padded_to(formula.substr(1), 149) + q};
    EXPECT_EQ(scene.captions_file(), crlf_file(expected_file));

    // Redrawn on the editor's wider boxes; the function line one blank further left.
    std::vector<std::vector<long long>> rectangles;
    for (const auto& call : scene.calls_after("dialog_release", "draw_rectangle"))
        rectangles.push_back(call.args);
    // The first three right edges are 1089, which is 729 + 360, against 839 after a build; the y
    // title's box is the same in both.
    const std::vector<std::vector<long long>> expected_rectangles = {
        {1, 70, -5, 1089, 54}, {1, 205, 43, 1089, 60}, {1, 70, 454, 1089, 513}, {1, 35, 354, 60, -75}};
    EXPECT_EQ(rectangles, expected_rectangles);
    std::vector<std::string> texts;
    for (const auto& call : scene.calls_after("dialog_release", "draw_text")) texts.push_back(call.text);
    // Drawing order, not file order: the function line comes second and the x-axis title before
    // the legend.
    const std::vector<std::string> expected_texts = {
        "Title", formula.substr(1), "X axis (Ux)", "Legend", fit, "Y axis (Uy)"};
    EXPECT_EQ(texts, expected_texts);
    EXPECT_EQ(scene.platform.shell_requests, 2);
    EXPECT_EQ(scene.viewer.build_mode, BuildMode::caption_editor_only);
}

TEST(EditCaptions, OkDrawsTheTextsAsTheFileKeepsThem) {
    // The first row types 130 characters and gets 112 back, the width of a title in the file. A
    // quote inside the text does not end it there, although quotes enclose the line.
    struct Case {
        const char* name;
        std::string typed;  // into the first title line
        std::string drawn;
        bool unreachable;
    } const cases[] = {
        {"130 characters keep 112", std::string(130, 'x'), std::string(112, 'x'), false},
        {"a double quote stays", "Run \"B\" of May", "Run \"B\" of May", false},
        {"file cannot be written: the dialog's text", " New", " New", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        scene.graph_drawn_on(normal_canvas);
        if (c.unreachable) scene.make_captions_unreachable();
        scene.platform.dialog_script.push_back(
            {caption_dialog::id, {{caption_dialog::title_line_1, c.typed}}, {}, dialog_ok});

        edit_captions(scene.viewer);

        const auto texts = scene.calls_after("dialog_release", "draw_text");
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].text, c.drawn);
    }
}

// The y-axis title's field holds 80 characters: what is typed beyond them is
// lost, in the file (padded to the 112 of every title) and on the screen.
TEST(EditCaptions, YAxisTitleKeepsTheFirst80Characters) {
    // Run with and without a usable file, which shows that the cut from 100 to 80 does not depend
    // on the file: the text drawn from the dialog is cut as well.
    for (bool unreachable : {false, true}) {
        SCOPED_TRACE(unreachable ? "file cannot be written" : "file written");
        ViewerScene scene;
        scene.graph_drawn_on(normal_canvas);
        if (unreachable) scene.make_captions_unreachable();
        scene.platform.dialog_script.push_back(
            {caption_dialog::id, {{caption_dialog::y_axis_title, std::string(100, 'y')}}, {}, dialog_ok});

        edit_captions(scene.viewer);

        if (!unreachable) {
            // Index 5 is the sixth line, the y-axis title: 80 letters, then 32 blanks up to 112,
            // between the quotes. at throws if the file is shorter.
            EXPECT_EQ(lines_of(scene.captions_file()).at(5), q + padded_to(std::string(80, 'y'), 112) + q);
        }
        const auto texts = scene.calls_after("dialog_release", "draw_text");
        ASSERT_FALSE(texts.empty());
        // The y-axis title is drawn last, so it is the final text.
        EXPECT_EQ(texts.back().text, std::string(80, 'y'));
    }
}

TEST(EditCaptions, SetsTheMenusByCanvasWidth) {
    // The editor opens over the start-up menus; what it leaves is the bar the user sees.
    const std::string graph_menu_line = "&Graph: &Graph 2D; [grey] ";
    const std::string superzoom =
        "&File: &Print graph (superzoom)...; [grey] Print &window; [grey] &Save...; &Main menu\n"
        "[grey] &Edit: Select &All; &Copy [Ctrl+Ins]; &Pause\n";
    const std::string other =
        "&File: [grey] &Print graph (superzoom)...; Print &window; &Save...; &Main menu\n"
        "&Edit: Select &All; &Copy [Ctrl+Ins]; &Pause\n";
    struct Case {
        CanvasSize canvas;
        int press;
        const std::string& file_and_edit;
        std::string zoom_label;
    };
    // The File and Edit menus depend on the width alone and come out the same for both buttons.
    // The zoom label depends on both: Cancel leaves it as plain Zoom, while OK gives Zoom out for
    // the superzoomed, zoomed and small zoomed canvas and Zoom in for the normal and small one.
    const Case cases[] = {
        {superzoom_canvas, dialog_cancel, superzoom, "&Zoom"},
        {normal_canvas, dialog_cancel, other, "&Zoom"},
        {superzoom_canvas, dialog_ok, superzoom, "&Zoom out ( - )"},
        {zoomed_canvas, dialog_ok, other, "&Zoom out ( - )"},
        {small_zoomed_canvas, dialog_ok, other, "&Zoom out ( - )"},
        {normal_canvas, dialog_ok, other, "&Zoom in ( + )"},
        {small_canvas, dialog_ok, other, "&Zoom in ( + )"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("width " + std::to_string(c.canvas.width) + ", button " + std::to_string(c.press));
        ViewerScene scene;
        // Builds the menus that the editor changes; graph_drawn_on follows it so that the row's
        // width is the one in force.
        scene.start();
        scene.graph_drawn_on(c.canvas);
        scene.platform.dialog_script.push_back({caption_dialog::id, {}, {}, c.press});

        edit_captions(scene.viewer);

        EXPECT_EQ(scene.menu_bar(), c.file_and_edit + graph_menu_line + c.zoom_label + "; [grey] &Superzoom\n");
    }
}

TEST(EditCaptions, SuperzoomErasesTheWaitMessageFirst) {
    ViewerScene scene;
    // No answer is queued, so the dialog is cancelled and the two calls checked below do not come
    // from a redraw.
    scene.graph_drawn_on(superzoom_canvas, superzoom_plot_area);
    edit_captions(scene.viewer);
    const auto drawn = scene.platform.drawing_calls();
    ASSERT_EQ(drawn.size(), 2u);  // Cancel: nothing else is drawn
    EXPECT_EQ(drawn[0], (PlatformCall{"set_color_rgb", {0xFFFFFF}, ""}));
    EXPECT_EQ(drawn[1], (PlatformCall{"draw_rectangle", {1, 0, 0, 600, 110}, ""}));
}

TEST(EditCaptions, ReturnsToTheStartDirectory) {
    ViewerScene scene;
    scene.graph_drawn_on(normal_canvas);
    TempDir elsewhere;  // now the current directory
    edit_captions(scene.viewer);
    // Compares the directories themselves, so two spellings of one path, such as through a
    // symbolic link, still match.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), scene.dir.path()));
}

}  // namespace
}  // namespace curvola
