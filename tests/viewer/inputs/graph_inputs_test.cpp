/*
 * Runs read_graph_inputs with scripted dialog answers and checks the options, data, legend, menus
 * and captions file it leaves. The points in GRAFIC1.DAT decide which dialog appears: three bring
 * the settings dialog, one or none the options dialog. OK makes the call return true and writes
 * the captions file; Cancel makes it return false without that file. The function text comes from
 * iteste.npa and the fitted values from results.txt, and both end up in memory and, in quotes, in
 * the captions file. Answers must be queued before the call.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/viewer_scene.h"
#include "viewer/inputs/inputs.h"

namespace curvola {
namespace {

const std::string three_points = crlf_file({"1 1", "2 4", "3 9"});
const std::string results_header =
    crlf_file({" Fit results", " Model 11", " Points: 20", " Residual", " Parameters:"});

TEST(GraphInputs, SettingsDialogSetsTheOptionsOfADataGraph) {
    ViewerScene s;
    s.dir.write("GRAFIC1.DAT", three_points);
    s.platform.dialog_script.push_back({settings_dialog::id,
                                        {},
                                        {{settings_dialog::error_bars, true},
                                         {settings_dialog::bands, true},
                                         {settings_dialog::axes_equal, true}},
                                        dialog_ok});
    ASSERT_TRUE(read_graph_inputs(s.viewer));

    EXPECT_EQ(s.memory.data_points.graph_point_count, 3);
    EXPECT_EQ(s.memory.data_points.data_y[3], 9.0f);
    ASSERT_EQ(s.platform.dialogs.size(), 1u);
    const ShownDialog& shown = s.platform.dialogs[0];
    EXPECT_EQ(shown.template_id, settings_dialog::id);
    // Each of these boxes must be given a state before the showing, and that state must be
    // unchecked; a box left unset fails the count.
    for (int box :
         {settings_dialog::error_bars, settings_dialog::bands, settings_dialog::grid, settings_dialog::extrapolate,
          settings_dialog::different_colors, settings_dialog::axes_equal}) {
        ASSERT_TRUE(shown.states.count(box)) << box;
        EXPECT_FALSE(shown.states.at(box)) << box;
    }
    const GraphOptions& o = s.memory.graph_options;
    EXPECT_TRUE(o.opt_error_bars);
    // The single bands box switches on both the upper and the lower band.
    EXPECT_TRUE(o.opt_upper_band);
    EXPECT_TRUE(o.opt_lower_band);
    EXPECT_FALSE(o.opt_grid);
    EXPECT_FALSE(o.opt_extrapolate);
    EXPECT_FALSE(o.opt_different_colors);
    EXPECT_TRUE(s.viewer.axes_equal_option);
}

// Every menu and item of the bar enabled or greyed.
void set_every_menu_item(MenuModel& menus, int flags) {
    // Menus count from 1. Item 0 stands for the menu's own title and the items follow from 1, so
    // the inner loop runs up to and including the number of items.
    for (int menu = 1; menu <= static_cast<int>(menus.menus().size()); ++menu)
        for (int item = 0; item <= static_cast<int>(menus.menu(menu)->items.size()); ++item)
            menus.set_flags(menu, item, flags);
}

// Cancel in either dialog: the File and Graph menus enabled with their
// graph items grey, as start-up left them; the other items keep their state.
TEST(GraphInputs, CancelRestoresTheStartUpMenus) {
    // In this text form [grey] marks a title or item that is greyed; a colon ends the title and
    // semicolons part the items.
    const std::string start_up =
        "&File: [grey] &Print graph (superzoom)...; [grey] Print &window; [grey] &Save...; &Main menu\n"
        "[grey] &Edit: Select &All; &Copy [Ctrl+Ins]; &Pause\n"
        "&Graph: &Graph 2D; [grey] &Zoom; [grey] &Superzoom\n";
    // The three starting states show what Cancel touches. The File and Graph titles come out
    // enabled and the print, save, zoom and superzoom items grey each time, while "Main menu",
    // "Graph 2D" and the whole Edit menu come out as they went in.
    const struct {
        const char* name;
        int flags_before;  // 0: the bar as start-up left it
        std::string after;
    } bars[] = {
        {"from the start-up menus", 0, start_up},
        {"from every item enabled", menu_flag_enable,
         "&File: [grey] &Print graph (superzoom)...; [grey] Print &window; [grey] &Save...; &Main menu\n"
         "&Edit: Select &All; &Copy [Ctrl+Ins]; &Pause\n"
         "&Graph: &Graph 2D; [grey] &Zoom; [grey] &Superzoom\n"},
        {"from every item grey", menu_flag_grey,
         "&File: [grey] &Print graph (superzoom)...; [grey] Print &window; [grey] &Save...; [grey] &Main menu\n"
         "[grey] &Edit: [grey] Select &All; [grey] &Copy [Ctrl+Ins]; [grey] &Pause\n"
         "&Graph: [grey] &Graph 2D; [grey] &Zoom; [grey] &Superzoom\n"},
    };
    for (const char* data : {"3 points", "no points"}) {
        for (const auto& bar : bars) {
            SCOPED_TRACE(std::string(data) + ", " + bar.name);
            ViewerScene s;
            if (std::string(data) == "3 points") s.dir.write("GRAFIC1.DAT", three_points);
            s.start();
            if (bar.flags_before) set_every_menu_item(s.platform.menus, bar.flags_before);
            // Start-up has already used the platform, so the record is emptied here and the
            // dialog_release counted below belongs to the call under test.
            s.platform.clear_calls();
            // Template id 0 lets the same answer serve either dialog; which one was shown is
            // checked afterwards.
            s.platform.dialog_script.push_back({0, {}, {}, dialog_cancel});
            EXPECT_FALSE(read_graph_inputs(s.viewer));

            ASSERT_EQ(s.platform.dialogs.size(), 1u);
            const bool data_graph = std::string(data) == "3 points";
            EXPECT_EQ(s.platform.dialogs[0].template_id, data_graph ? settings_dialog::id : options_dialog::id);
            EXPECT_EQ(s.menu_bar(), bar.after);
            EXPECT_EQ(s.platform.calls_of("dialog_release").size(), 1u);
            EXPECT_EQ(s.platform.shell_requests, 1);
            EXPECT_EQ(s.viewer.build_mode, BuildMode::full_build);
            // NOMES is the captions file, which must not be written after Cancel.
            EXPECT_FALSE(s.dir.exists("NOMES"));
        }
    }
}

TEST(GraphInputs, OnePointShowsTheOptionsDialog) {
    ViewerScene s;
    s.dir.write("GRAFIC1.DAT", crlf_file({"1 1"}));
    s.dir.write("iteste.npa", crlf_file({"1 1", "   Y  = A*EXP(B*X)"}));
    s.platform.dialog_script.push_back({options_dialog::id,
                                        {},
                                        {{options_dialog::grid, true},
                                         {options_dialog::function_colors, true},
                                         {options_dialog::axes_equal, true}},
                                        dialog_ok});
    ASSERT_TRUE(read_graph_inputs(s.viewer));
    ASSERT_EQ(s.platform.dialogs.size(), 1u);
    EXPECT_EQ(s.platform.dialogs[0].template_id, options_dialog::id);
    // With an ordinary function no box is disabled; a histogram disables the grid box.
    EXPECT_TRUE(s.platform.dialogs[0].enabled.empty());
    EXPECT_TRUE(s.memory.graph_options.opt_grid);
    EXPECT_TRUE(s.memory.graph_options.opt_function_colors);
    EXPECT_TRUE(s.viewer.axes_equal_option);
    EXPECT_EQ(s.memory.function_description.npa_prediction_flag, 1);
    EXPECT_EQ(s.memory.function_description.function_text, "   Y  = A*EXP(B*X)");
    EXPECT_EQ(lines_of(s.captions_file()).at(5), " \"Y axis (Uy)\"");
}

// Line 7 of the captions file holds the first 150 characters of the
// description with all their blanks, whatever the length of the line.
TEST(GraphInputs, FunctionLineOfTheCaptionsFileHoldsTheFirst150Characters) {
    // The formula takes 18 characters and the gap 140, so the tail begins at character 159. A cut
    // at 150 therefore keeps the formula and 132 blanks, and none of the tail.
    const std::string long_line = "   Y  = A*EXP(B*X)" + std::string(140, ' ') + "tail of the line";
    struct Case {
        const char* name;
        std::string line_2;
        std::string written;
    } const cases[] = {
        {"short line", "   Y  = A*EXP(B*X)", std::string("   Y  = A*EXP(B*X)").append(132, ' ')},
        {"long line cut", long_line, long_line.substr(0, 150)},
        {"trailing blanks", "   Y  = A*X   ", std::string("   Y  = A*X").append(139, ' ')},
        {"no line 2", "", std::string(150, ' ')},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene s;
        s.dir.write("GRAFIC1.DAT", crlf_file({"1 1"}));
        s.dir.write("iteste.npa", c.line_2.empty() ? crlf_file({"1 1"}) : crlf_file({"1 1", c.line_2}));
        s.platform.dialog_script.push_back(press_ok(options_dialog::id));
        ASSERT_TRUE(read_graph_inputs(s.viewer));
        EXPECT_EQ(lines_of(s.captions_file()).at(6), "\"" + c.written + "\"");
    }
}

TEST(GraphInputs, HistogramDisablesTheGridAndCaptionsFrequency) {
    ViewerScene s;
    s.dir.write("iteste.npa", crlf_file({"0 0", " Histogram of the counts"}));
    // The script ticks the grid box although the dialog disables it, and opt_grid must stay false
    // all the same. There is no GRAFIC1.DAT, so the graph has 0 points.
    s.platform.dialog_script.push_back({options_dialog::id, {}, {{options_dialog::grid, true}}, dialog_ok});
    ASSERT_TRUE(read_graph_inputs(s.viewer));
    const ShownDialog& shown = s.platform.dialogs.at(0);
    ASSERT_TRUE(shown.enabled.count(options_dialog::grid));
    EXPECT_FALSE(shown.enabled.at(options_dialog::grid));
    EXPECT_FALSE(shown.states.count(options_dialog::grid));
    EXPECT_FALSE(s.memory.graph_options.opt_grid);
    EXPECT_EQ(s.memory.data_points.graph_point_count, 0);
    EXPECT_EQ(lines_of(s.captions_file()).at(5), " \"Frequency\"");
}

TEST(GraphInputs, BandPresenceOfAFunctionGraph) {
    ViewerScene s;
    // The heading is passed over and the one point after it is enough for the band to count as
    // present. The band options of a function graph come from the files, not from a box.
    s.dir.write("graf2sup.dat", crlf_file({"heading", "1 2"}));
    s.platform.dialog_script.push_back(press_ok(options_dialog::id));
    ASSERT_TRUE(read_graph_inputs(s.viewer));
    EXPECT_TRUE(s.memory.graph_options.opt_upper_band);
    EXPECT_FALSE(s.memory.graph_options.opt_lower_band);
    // Looking for a missing band file must not create it, although reading its points would.
    EXPECT_FALSE(s.dir.exists("graf2inf.dat"));
}

// One results file and the legend made from it. The strings are held as bare pointers and must
// outlive the case.
struct LegendCase {
    const char* name;
    const char* results;  // nullptr: no "results.txt"
    const char* legend;
    std::int32_t count;
};

TEST(GraphInputs, LegendLineFromTheFittedValues) {
    // These strings need names of their own, because the cases keep their c_str() pointers; a
    // temporary would be gone before the loop reads it.
    const std::string eight = results_header + crlf_file({"1", "2", "3", "4", "5", "6", "7", "8"});
    const std::string three = results_header + crlf_file({"1.5", "-2", "0"});
    const std::string seven = results_header + crlf_file({"1", "2", "3", "4", "5", "6", "7"});
    const std::string stops = results_header + crlf_file({"1.5", "value", "2"});
    const std::string long_header =
        crlf_file({" Fit results", " Model 11", " Points: 20", " Residual", std::string(200, 'p')});
    const std::string first_180(180, 'p');
    // Up to seven values are listed under the letters A to G, while eight give the fixed text. A
    // negative value drops the zero before the point, so -.2000E+01 is as wide as 0.1500E+01. With
    // no value read, the legend is the fifth header line, cut to 180 characters.
    const LegendCase cases[] = {
        {"three values", three.c_str(), "A=0.1500E+01;  B=-.2000E+01;  C=0.0000E+00", 3},
        {"seven values", seven.c_str(),
         "A=0.1000E+01;  B=0.2000E+01;  C=0.3000E+01;  D=0.4000E+01;  E=0.5000E+01;  F=0.6000E+01;  "
         "G=0.7000E+01",
         7},
        {"eight values", eight.c_str(), "Many parameters ...", 8},
        {"header lines only", results_header.c_str(), " Parameters:", 0},
        {"a line without a number ends the values", stops.c_str(), "A=0.1500E+01", 1},
        {"no results file", nullptr, "", -5},
        {"a header line longer than the legend keeps 180 characters", long_header.c_str(),
         first_180.c_str(), 0},
    };
    for (const LegendCase& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene s;
        // The value -5 shows whether the count is written at all: it survives when there is no
        // results.txt, while a file with nothing but header lines sets 0.
        s.memory.function_description.fitted_value_count = -5;
        if (c.results) s.dir.write("results.txt", c.results);
        s.platform.dialog_script.push_back(press_ok(options_dialog::id));
        ASSERT_TRUE(read_graph_inputs(s.viewer));
        EXPECT_EQ(s.memory.captions.legend_text, c.legend);
        EXPECT_EQ(s.memory.function_description.fitted_value_count, c.count);
        EXPECT_EQ(lines_of(s.captions_file()).at(3), "\"" + std::string(c.legend) + "\"");
    }
}

}  // namespace
}  // namespace curvola
