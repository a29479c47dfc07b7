// The inputs of a full build: data points, the option dialogs, the function
// description, the fitted values and the legend line, the default captions.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resources/dialog_ids.h"
#include "runtime/fixed_text.h"
#include "runtime/numbers.h"
#include "runtime/text_file.h"
#include "viewer/inputs/point_files.h"
#include "viewer/inputs/inputs.h"
#include "viewer/captions/caption_text.h"
#include "viewer/captions/captions.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

constexpr int legend_value_digits = 4;
constexpr std::size_t max_kept_fitted_values = 7;  // the legend never shows more

// Line 1 of "iteste.npa" (two integers) and its whole line 2; failed reads keep the values.
void read_npa_lines(TextReader& file, FunctionDescription& description, std::string& line_2) {
    (void)file.read({description.npa_kind, description.npa_prediction_flag});
    // The line goes through a local string, so line_2 changes only after a successful read and the
    // text the caller put there serves as the fallback.
    std::string line;
    if (file.read_line(line) == ReadStatus::ok) line_2 = line;
}

// Cancel in either dialog: the menus as start-up left them.
void cancel_build(Viewer& viewer) {
    Platform& p = viewer.platform;
    p.set_menu_item_flags(file_menu, whole_menu, menu_flag_enable);
    for (int item : {file_item::print_superzoom, file_item::print_window, file_item::save})
        p.set_menu_item_flags(file_menu, item, menu_flag_grey);
    p.set_menu_item_flags(graph_menu, whole_menu, menu_flag_enable);
    for (int item : {graph_item::zoom, graph_item::superzoom})
        p.set_menu_item_flags(graph_menu, item, menu_flag_grey);
    // The dialog is released here because both callers return false straight after this function
    // and skip their own release.
    p.dialog_release();
    viewer.shell_open_tutorial();
}

// Shown when there are at least two data points. A ticked box switches its option on, while an
// unticked one leaves the option as it was on entry. Returns false on cancel, with the dialog
// already released and the shell request made by cancel_build.
bool run_settings_dialog(Viewer& viewer) {
    Platform& p = viewer.platform;
    GraphOptions& o = viewer.graph_memory.graph_options;
    (void)p.dialog_init(settings_dialog::id);
    // The boxes are cleared before the dialog runs, so nothing ticked in an earlier run carries
    // over into this one.
    for (int box : {settings_dialog::error_bars, settings_dialog::bands, settings_dialog::grid,
                    settings_dialog::extrapolate, settings_dialog::different_colors,
                    settings_dialog::axes_equal})
        p.dialog_set_logical(box, DialogLogical::state, false);
    if (p.dialog_run_modal() == dialog_cancel) {
        cancel_build(viewer);
        return false;
    }
    // The boxes must be read before dialog_release below. One box, bands, stands for both the
    // upper and the lower band.
    if (p.dialog_get_logical(settings_dialog::error_bars)) o.opt_error_bars = true;
    if (p.dialog_get_logical(settings_dialog::bands)) o.opt_upper_band = o.opt_lower_band = true;
    if (p.dialog_get_logical(settings_dialog::grid)) o.opt_grid = true;
    if (p.dialog_get_logical(settings_dialog::extrapolate)) o.opt_extrapolate = true;
    if (p.dialog_get_logical(settings_dialog::different_colors)) o.opt_different_colors = true;
    if (p.dialog_get_logical(settings_dialog::axes_equal)) viewer.axes_equal_option = true;
    p.dialog_release();
    viewer.shell_open_tutorial();
    return true;
}

// Shown for fewer than two data points, when a function is drawn instead of fitted data. The text
// of "iteste.npa" has to be read before the dialog opens, because it decides whether the grid box
// can be used.
bool run_options_dialog(Viewer& viewer) {
    Platform& p = viewer.platform;
    GraphOptions& o = viewer.graph_memory.graph_options;
    FunctionDescription& d = viewer.graph_memory.function_description;
    {
        TextReader npa = TextReader::open_or_throw("iteste.npa", OpenMode::create_if_missing);
        // Starts from the text already held, so a file without a readable second line leaves that
        // text in force, cut to the field length.
        std::string line_2 = d.npa_text;
        read_npa_lines(npa, d, line_2);
        d.npa_text = cut_to_field(line_2, npa_text_length);
    }
    const bool histogram = describes_histogram(d.npa_text);
    (void)p.dialog_init(options_dialog::id);
    // A histogram takes no grid: its box is disabled rather than cleared, and its state is not
    // consulted after the dialog closes.
    if (histogram)
        p.dialog_set_logical(options_dialog::grid, DialogLogical::enabled, false);
    else
        p.dialog_set_logical(options_dialog::grid, DialogLogical::state, false);
    p.dialog_set_logical(options_dialog::function_colors, DialogLogical::state, false);
    p.dialog_set_logical(options_dialog::axes_equal, DialogLogical::state, false);
    if (p.dialog_run_modal() == dialog_cancel) {
        cancel_build(viewer);
        return false;
    }
    if (!histogram && p.dialog_get_logical(options_dialog::grid)) o.opt_grid = true;
    if (p.dialog_get_logical(options_dialog::function_colors)) o.opt_function_colors = true;
    if (p.dialog_get_logical(options_dialog::axes_equal)) viewer.axes_equal_option = true;
    // Bands have no box in this dialog. Each one is switched on when its file exists and yields at
    // least one readable point, so an empty file gives no band.
    if (read_presence("graf2sup.dat")) o.opt_upper_band = true;
    if (read_presence("graf2inf.dat")) o.opt_lower_band = true;
    p.dialog_release();
    viewer.shell_open_tutorial();
    return true;
}

// Takes the same second line twice, cut once to the length of the caption and once to that of the
// longer-lived description text. The first pass tolerates a file that cannot be opened and keeps
// the old caption; the second treats it as an error.
void read_function_description(FunctionDescription& d) {
    // First pass: the function caption, only when the file opens.
    if (std::optional<TextReader> npa = TextReader::open("iteste.npa", OpenMode::create_if_missing)) {
        std::string line_2 = d.function_text;
        read_npa_lines(*npa, d, line_2);
        d.function_text = cut_to_field(line_2, function_text_length);
    }
    // Second pass: the whole line, which tells a histogram.
    TextReader npa = TextReader::open_or_throw("iteste.npa", OpenMode::create_if_missing);
    std::string line_2 = d.npa_text;
    read_npa_lines(npa, d, line_2);
    d.npa_text = cut_to_field(line_2, npa_text_length);
    d.npa_text_trimmed = d.npa_text;
}

// Needs at least one value, since values[0] is read unconditionally. Letters follow the index: k =
// 1 gives 'B', and the seventh value, k = 6, gives 'G'. Three values produce "A=...;  B=...;
// C=...".
std::string compose_legend(const std::vector<float>& values) {
    std::string legend = "A=" + format_exponent(static_cast<double>(values[0]), legend_value_digits);
    for (std::size_t k = 1; k < values.size(); ++k) {
        legend += ";  ";
        legend += static_cast<char>('A' + k);
        legend += '=';
        legend += format_exponent(static_cast<double>(values[k]), legend_value_digits);
    }
    return legend;
}

// Fills the legend from the header or from the values, depending on how many values follow the
// header. When the file does not open, the legend stays empty.
void read_fitted_values(FunctionDescription& d, std::string& legend) {
    legend.clear();
    std::optional<TextReader> results = TextReader::open("results.txt", OpenMode::must_exist);
    if (!results) {
        delete_files("results.txt");
        return;
    }
    // Each header line that can be read replaces the one before, so the last of the five remains
    // as the legend if no value follows.
    for (int header = 0; header < 5; ++header) {
        std::string line;
        if (results->read_line(line) == ReadStatus::ok) legend = cut_to_field(line, caption_length);
    }
    d.fitted_values.clear();
    std::int32_t count = 0;
    float value = 0.0f;
    // The first read that does not succeed, whether at the end of the file or on unreadable text,
    // ends the list.
    while (results->read({value}) == ReadStatus::ok) {
        // Storage stops at seven values but counting goes on: nine values leave seven stored and a
        // count of 9, which selects the "Many parameters ..." legend below.
        if (d.fitted_values.size() < max_kept_fitted_values) d.fitted_values.push_back(value);
        // Stops at the largest value, because signed overflow would be undefined.
        if (count < INT32_MAX) ++count;
    }
    d.fitted_value_count = count;
    results.reset();

    // For counts from 1 to 7 every value was stored, so compose_legend gets a non-empty list.
    if (count > 7)
        legend = "Many parameters ...";
    else if (count >= 1)
        legend = cut_to_field(compose_legend(d.fitted_values), caption_length);
}

}  // namespace

// The order matters: the point count selects the dialog, and the default captions are written
// last, once the description and the legend have been filled in.
bool read_graph_inputs(Viewer& viewer) {
    GraphMemory& m = viewer.graph_memory;
    DataPoints& d = m.data_points;
    d.graph_point_count =
        read_points_retrying<float>("GRAFIC1.DAT", PointSpan<float>(d.data_x), PointSpan<float>(d.data_y));

    // Two or more points lead to the settings dialog; 1, 0 and -1 (file not opened) all lead to
    // the options dialog.
    const bool accepted = d.graph_point_count > 1 ? run_settings_dialog(viewer) : run_options_dialog(viewer);
    if (!accepted) return false;

    viewer.platform.set_text_color_index(0);
    read_function_description(m.function_description);
    read_fitted_values(m.function_description, m.captions.legend_text);
    write_default_captions(viewer);
    return true;
}

}  // namespace curvola
