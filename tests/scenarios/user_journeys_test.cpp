// Whole user journeys through the viewer, in copies of the example directories.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/viewer_scene.h"

namespace curvola {
namespace {

// The empty second field means that no text is typed; `checks` maps a check box id to the state it
// is given.
DialogAnswer settings(std::map<int, bool> checks, int press = dialog_ok) {
    return {settings_dialog::id, {}, checks, press};
}
DialogAnswer captions_ok(std::map<int, std::string> texts = {}) {
    return {caption_dialog::id, texts, {}, dialog_ok};
}

// Runs the longest dialog path: settings, extrapolation, captions. The script lists its answers in
// the order in which the dialogs are expected to open.
TEST(UserJourney, FullBuildWithEveryOptionDrawsTheFitAndLeavesTheCurveFiles) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {settings({{settings_dialog::error_bars, true},
                                          {settings_dialog::bands, true},
                                          {settings_dialog::grid, true},
                                          {settings_dialog::extrapolate, true},
                                          {settings_dialog::different_colors, true}}),
                                {extrapolation_dialog::id,
                                 {{extrapolation_dialog::new_initial_x, "0"},
                                  {extrapolation_dialog::new_final_x, "12"},
                                  {extrapolation_dialog::point_count, "100"}},
                                 {},
                                 dialog_ok},
                                captions_ok()};
    // action_returned means that the handler came back to the caller; a program that ends inside
    // the action gives its exit status instead, as the formula tests below expect.
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);

    EXPECT_EQ(s.dialog_ids(),
              (std::vector<int>{settings_dialog::id, extrapolation_dialog::id, caption_dialog::id}));
    EXPECT_TRUE(s.platform.messages.empty());
    // The curve files of the request, and no request or marker left behind.
    EXPECT_EQ(s.lines("GRAFIC3.DAT").size(), 100u);
    EXPECT_EQ(s.lines("GRAF2SUP.DAT").size(), 100u);
    EXPECT_EQ(s.lines("Predict_inf.dat").size(), 100u);
    // The file's first and last abscissas are the typed limits: 0, and 12 written as 0.12E+02.
    EXPECT_EQ(s.lines("GRAFIC3.DAT").front().substr(0, 13), "0.0000000E+00");
    EXPECT_EQ(s.lines("GRAFIC3.DAT").back().substr(0, 13), "0.1200000E+02");
    EXPECT_FALSE(s.dir.exists("inifim.d"));
    // Both spellings are checked because they are two different files where names are
    // case-sensitive.
    EXPECT_FALSE(s.dir.exists("AVS"));
    EXPECT_FALSE(s.dir.exists("avs"));
    // The captions file with the legend of the fit, rewritten by the editor's OK.
    auto nomes = s.lines("NOMES");
    ASSERT_EQ(nomes.size(), 7u);
    // Captions are padded to a fixed width inside the quotes: 5 letters of "Title" and 107 blanks
    // make 112 characters.
    EXPECT_EQ(nomes[0], "\"Title" + std::string(107, ' ') + "\"");
    EXPECT_EQ(nomes[3].substr(0, 14), "\"A=0.4926E+01;");
    // The graph: one marker per data point, error bars, the curve and the bands.
    EXPECT_GE(s.count("draw_ellipse"), 20u);
    // One curve through 100 points takes 99 segments, so the bound of 495 asks for far more than a
    // single curve.
    EXPECT_GT(s.count("draw_line_to"), 5u * 99u);
    // A finished build changes what the same menu item does: from here on it is labelled "&Text"
    // and opens the caption editor alone.
    EXPECT_EQ(s.viewer.build_mode, BuildMode::caption_editor_only);
    EXPECT_EQ(s.platform.menus.item(graph_menu, graph_item::graph_2d)->text, "&Text");
    EXPECT_TRUE(s.platform.menus.is_active(graph_menu, graph_item::zoom));
}

// Cancelling must leave the build mode and the menu label untouched, otherwise the second choice
// would open the caption editor instead of the settings dialog.
TEST(UserJourney, CancelThenGraphAgainRunsTheFullBuildAgain) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {settings({}, dialog_cancel)};
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    EXPECT_EQ(s.viewer.build_mode, BuildMode::full_build);
    EXPECT_EQ(s.platform.menus.item(graph_menu, graph_item::graph_2d)->text, "&Graph 2D");
    // A missing file and an empty one are both accepted here; only a file with lines in it would
    // mean that a curve was computed despite the cancel.
    EXPECT_FALSE(s.dir.exists("GRAFIC3.DAT") && !s.lines("GRAFIC3.DAT").empty());

    s.platform.dialog_script = {settings({}), captions_ok()};
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    // The recorded dialogs add up over both choices, hence the settings dialog twice. Only the
    // second run gets as far as the captions.
    EXPECT_EQ(s.dialog_ids(), (std::vector<int>{settings_dialog::id, settings_dialog::id, caption_dialog::id}));
    EXPECT_EQ(s.lines("GRAFIC3.DAT").size(), 41u);
    EXPECT_EQ(s.viewer.build_mode, BuildMode::caption_editor_only);
}

// The first answer, 5, lies above the old initial value and is refused with a message; the dialog
// then opens again, which is why the script holds two extrapolation answers.
TEST(UserJourney, ExtrapolationWithAWrongValueAsksAgain) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {
        settings({{settings_dialog::extrapolate, true}}),
        {extrapolation_dialog::id, {{extrapolation_dialog::new_initial_x, "5"}}, {}, dialog_ok},
        {extrapolation_dialog::id,
         {{extrapolation_dialog::new_initial_x, "0,25"}, {extrapolation_dialog::point_count, "60"}},
         {},
         dialog_ok},
        captions_ok()};
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    ASSERT_EQ(s.platform.messages.size(), 1u);
    EXPECT_EQ(s.platform.messages[0].text,
              "The new initial value must be SMALLER than or EQUAL to the old initial value ! ");
    EXPECT_EQ(s.platform.messages[0].caption, "Attention");
    // The second showing holds the value as read.
    ASSERT_EQ(s.platform.dialogs.size(), 4u);
    // Index 2 is the second extrapolation dialog, after the settings (0) and the first attempt
    // (1). The typed "5" comes back as a formatted number padded to 15 characters, not as the text
    // that was entered.
    EXPECT_EQ(s.platform.dialogs[2].texts.at(extrapolation_dialog::new_initial_x), "   5.000000    ");
    EXPECT_EQ(s.lines("GRAFIC3.DAT").size(), 60u);
    EXPECT_EQ(s.lines("GRAFIC3.DAT").front().substr(0, 13), "0.2500000E+00");
}

TEST(UserJourney, ZoomAndSuperzoomRedrawFromMemoryOnEachCanvas) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {settings({}), captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    // With the data file gone, a redraw that went back to the disk could not find its points. The
    // last check of this test makes sure that nothing created the file again.
    std::filesystem::remove(s.dir.path() / "GRAFIC1.DAT");  // a redraw reads no file

    struct Step {
        int item;
        CanvasSize canvas;
        const char* zoom_label;
    } steps[] = {
        {graph_item::zoom, zoomed_canvas, "&Zoom out ( - )"},          // zoom from 800
        {graph_item::zoom, normal_canvas, "&Zoom in ( + )"},           // zoom again
        {graph_item::superzoom, superzoom_canvas, "&Zoom out ( - )"},  // superzoom
        {graph_item::zoom, normal_canvas, "&Zoom in ( + )"},           // zoom from superzoom
    };
    // The steps share one scene and depend on their order: each starts from the canvas the
    // previous one left. Zoom leads to the zoomed canvas from the normal one, but back to the
    // normal one from either larger canvas.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.canvas.width);
        std::size_t dialogs_before = s.platform.dialogs.size();
        // The script is filled again for each step, because every redraw opens the caption editor
        // once.
        s.platform.dialog_script = {captions_ok()};
        EXPECT_EQ(s.choose(graph_menu, step.item), action_returned);
        EXPECT_EQ(s.viewer.window_config.x_pixels, step.canvas.width);
        EXPECT_EQ(s.viewer.window_config.y_pixels, step.canvas.height);
        EXPECT_EQ(s.viewer.build_mode, BuildMode::caption_editor_only);
        EXPECT_EQ(s.platform.menus.item(graph_menu, graph_item::zoom)->text, step.zoom_label);
        // Only the caption editor opens.
        ASSERT_EQ(s.platform.dialogs.size(), dialogs_before + 1);
        EXPECT_EQ(s.platform.dialogs.back().template_id, caption_dialog::id);
    }
    EXPECT_FALSE(s.dir.exists("GRAFIC1.DAT"));
}

TEST(UserJourney, TextEditsTheCaptionsAndRedrawsThem) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {settings({}), captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    // Drops the calls of the first build, so that the drawing checks below see only what the
    // caption edit drew.
    s.platform.clear_calls();
    s.platform.dialog_script = {captions_ok({{caption_dialog::title_line_1, "Decay of the sample"}})};
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    auto nomes = s.lines("NOMES");
    ASSERT_EQ(nomes.size(), 7u);
    // The 21 characters are the opening quote, the 19 of the title and one blank, which shows that
    // the padding follows the new text.
    EXPECT_EQ(nomes[0].substr(0, 21), "\"Decay of the sample ");
    bool drawn = false;
    // The text is compared in full, so the title has to be drawn without the blanks that pad it in
    // the file.
    for (const auto& c : s.platform.calls_of("draw_text")) drawn |= c.text == "Decay of the sample";
    EXPECT_TRUE(drawn);
    // No point file was read and nothing but the captions was drawn again.
    EXPECT_EQ(s.count("draw_ellipse"), 0u);
}

TEST(UserJourney, PrintItemsOnEachCanvas) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {settings({}), captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);

    // On the normal canvas only the sketch prints; the superzoom print is grey.
    EXPECT_FALSE(s.platform.menus.is_active(file_menu, file_item::print_superzoom));
    // Printing shows a message before or with the request, so the newest message is checked each
    // time, while print_requests is a running total over the whole test.
    EXPECT_EQ(s.choose(file_menu, file_item::print_window), action_returned);
    EXPECT_EQ(s.platform.messages.back().text,
              "This printing is a sketch. A printing with quality is obtained in the item "
              "\"Print graph (superzoom)...\"");
    EXPECT_EQ(s.platform.print_requests, 1);
    // Reached anyway, it asks for the superzoom first and prints nothing.
    s.viewer.on_print_superzoom(false);
    EXPECT_EQ(s.platform.messages.back().text,
              "First, on the \"Graph\" menu, click on \"Superzoom in (+)\" item! ");
    // Still 1: the refused superzoom print added a message but no request.
    EXPECT_EQ(s.platform.print_requests, 1);

    s.platform.dialog_script = {captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::superzoom), action_returned);
    ASSERT_EQ(s.viewer.window_config.x_pixels, superzoom_canvas.width);
    // The two print items swap roles on the superzoom canvas: the sketch is now inactive and the
    // superzoom print can be chosen.
    EXPECT_FALSE(s.platform.menus.is_active(file_menu, file_item::print_window));
    EXPECT_EQ(s.choose(file_menu, file_item::print_superzoom), action_returned);
    EXPECT_EQ(s.platform.messages.back().text,
              "The printing process is slow. Please: click OK and wait.");
    EXPECT_EQ(s.platform.print_requests, 2);
}

TEST(UserJourney, EqualScalesAnsweredYesHoldAfterAZoom) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {settings({{settings_dialog::axes_equal, true}}), captions_ok()};
    // Only one answer is scripted, for the question about equal scales; the zoom further down has
    // to manage without asking again.
    s.platform.message_box_script = {message_box_yes};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    ASSERT_EQ(s.platform.messages.size(), 1u);
    EXPECT_EQ(s.platform.messages[0].type, MessageBoxType::yes_no_exclamation);
    EXPECT_EQ(s.platform.messages[0].text.substr(0, 23), "The x and y scales are:");
    // This is a reference into the viewer's memory, not a copy, so the comparison at the end of
    // the test sees the scales as they are after the zoom.
    const ScalingState& scaling = s.viewer.graph_memory.scaling;
    EXPECT_EQ(scaling.x.scale, scaling.y.scale);
    const PlotArea& area = s.viewer.graph_memory.plot_area;
    EXPECT_EQ(area.right - area.left, area.bottom - area.top);  // the square plot area

    s.platform.dialog_script = {captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::zoom), action_returned);
    EXPECT_EQ(s.viewer.window_config.x_pixels, zoomed_canvas.width);
    EXPECT_EQ(s.platform.messages.size(), 1u);  // asked once per run
    EXPECT_EQ(scaling.x.scale, scaling.y.scale);
}

TEST(UserJourney, FunctionGraphAndHistogramUseTheOptionsDialog) {
    for (const char* example : {"function-graph", "histogram"}) {
        SCOPED_TRACE(example);
        ViewerScene s(example_dir(example));
        s.start();
        // Read after start-up and before the build, so that the comparison covers exactly what the
        // build does to the file.
        std::string before = s.dir.read("GRAFIC3.DAT");
        s.platform.dialog_script = {{options_dialog::id, {}, {{options_dialog::grid, true}}, dialog_ok},
                                    captions_ok()};
        EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
        EXPECT_EQ(s.dialog_ids(), (std::vector<int>{options_dialog::id, caption_dialog::id}));
        // The prepared curves are read as the package left them.
        EXPECT_EQ(s.dir.read("GRAFIC3.DAT"), before);
        EXPECT_GT(s.count("draw_line_to"), 20u);
        EXPECT_EQ(s.viewer.build_mode, BuildMode::caption_editor_only);
    }
    // A separate scene starts with an empty dialog record, so index 0 is certain to be the options
    // dialog.
    ViewerScene h(example_dir("histogram"));
    h.start();
    h.platform.dialog_script = {{options_dialog::id, {}, {}, dialog_ok}, captions_ok()};
    ASSERT_EQ(h.choose(graph_menu, graph_item::graph_2d), action_returned);
    // For a histogram the grid box is shown disabled.
    EXPECT_EQ(h.platform.dialogs[0].enabled.at(options_dialog::grid), false);
    // The sixth line of the captions file starts with the quote, the nine letters of "Frequency"
    // and a padding blank, 11 characters in all.
    EXPECT_EQ(h.lines("NOMES")[5].substr(0, 11), "\"Frequency ");
}

TEST(UserJourney, ADataFileThatCannotBeOpenedGivesAFunctionGraph) {
    ViewerScene s(example_dir("function-graph"));
    std::filesystem::remove(s.dir.path() / "GRAFIC1.DAT");
    // A directory takes the file's place, so the name exists but cannot be read as data. Removing
    // the file alone would test a missing file instead.
    std::filesystem::create_directory(s.dir.path() / "GRAFIC1.DAT");
    s.start();
    s.platform.dialog_script = {{options_dialog::id, {}, {}, dialog_ok}, captions_ok()};
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    EXPECT_EQ(s.dialog_ids(), (std::vector<int>{options_dialog::id, caption_dialog::id}));
}

TEST(UserJourney, AFormulaThatDoesNotCompileEndsTheProgramSilently) {
    ViewerScene s(example_dir("user-formula"));
    // The formula lacks its closing parenthesis. It is written before start-up, in place of the
    // one that came with the example.
    s.dir.write("iteste.npa", "1 0\r\n   Y  = a*(x+b\r\n");
    s.start();
    s.platform.dialog_script = {settings({})};
    // 0 is the exit status of a program that ended inside the action. The caption editor is not
    // reached, so the script holds no answer for it.
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), 0);
    EXPECT_TRUE(s.platform.messages.empty());
    EXPECT_FALSE(s.dir.exists("AVS"));
}

TEST(UserJourney, AMathErrorInAModelShowsItsMessageAndEnds) {
    ViewerScene s(example_dir("user-formula"));
    // The logarithm has no finite real value once x is 1 or less: x = 1 gives log(0), and x = 0.5
    // gives log(-0.5).
    s.dir.write("iteste.npa", "1 0\r\n   Y  = a*log(x-1)+c\r\n");
    s.start();
    s.platform.dialog_script = {settings({})};
    EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), 0);
    ASSERT_EQ(s.platform.messages.size(), 1u);
    // The 40 characters compared end just after the function's name, so the kind of error that
    // follows is left open.
    EXPECT_EQ(s.platform.messages[0].text.substr(0, 40), "A error has occurred!  Function - log - ");
    EXPECT_EQ(s.platform.messages[0].caption, "Attention");
    EXPECT_FALSE(s.dir.exists("AVS"));
}

TEST(UserJourney, AnInfiniteExponentAtTheFirstAbscissaEndsWithTheExponentialsMessage) {
    // The extrapolated interval starts at x = 0, where b/x is infinite.
    const struct {
        // With a positive b, -b/x at x = 0 is minus infinity and the exponential falls to zero, an
        // underflow; b/x is plus infinity and the exponential overflows.
        const char* formula;
        const char* error;
    } cases[] = {
        {"a*exp(-b/x)+c", "Underflow range"},
        {"a*exp(b/x)+c", "Overflow range"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        ViewerScene s(example_dir("user-formula"));
        s.dir.write("iteste.npa", std::string("1 0\r\n   Y  = ") + c.formula + "\r\n");
        s.start();
        const std::string curve_before = s.dir.read("GRAFIC3.DAT");
        // The script ends with the extrapolation dialog: the program has to stop while computing
        // the curve, before any caption editor opens.
        s.platform.dialog_script = {
            settings({{settings_dialog::extrapolate, true}}),
            {extrapolation_dialog::id, {{extrapolation_dialog::new_initial_x, "0"}}, {}, dialog_ok}};
        EXPECT_EQ(s.choose(graph_menu, graph_item::graph_2d), 0);
        ASSERT_EQ(s.platform.messages.size(), 1u);
        EXPECT_EQ(s.platform.messages[0].text,
                  std::string("A error has occurred!  Function - exp - \n       Error:  ") + c.error);
        EXPECT_EQ(s.dir.read("GRAFIC3.DAT"), curve_before);  // no curve with an infinity in it
        EXPECT_FALSE(s.dir.exists("AVS"));
    }
}

// Unlike a bad formula, a missing input file does not end the program with a status: the error
// leaves the action as an exception that carries the kind and the file.
TEST(UserJourney, AMissingFitInputIsARunTimeErrorNamingTheFile) {
    ViewerScene s(example_dir("decay-fit"));
    std::filesystem::remove(s.dir.path() / "DADOS.DAD");
    s.start();
    s.platform.dialog_script = {settings({})};
    try {
        // The return value is not looked at: coming back at all is the failure, reported by the
        // next line.
        s.platform.choose(graph_menu, graph_item::graph_2d);
        ADD_FAILURE() << "the build went on without DADOS.DAD";
    } catch (const RuntimeFileError& e) {
        EXPECT_EQ(e.kind(), FileErrorKind::file_not_found);
        // Searched for within the text rather than compared, so that a directory in front of the
        // name does not matter.
        EXPECT_NE(e.file().find("DADOS.DAD"), std::string::npos);
    }
    // The marker file must be gone on this path too, although the build was left by an exception.
    EXPECT_FALSE(s.dir.exists("AVS"));
}

TEST(UserJourney, TheShellRequestAccompaniesEveryAction) {
    ViewerScene s(example_dir("decay-fit"));
    s.start();
    s.platform.dialog_script = {settings({}), captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    // After the settings dialog, twice in the caption editor's OK path, and
    // after build_graph returns.
    EXPECT_EQ(s.platform.shell_requests, 4);
}

}  // namespace
}  // namespace curvola
