// The curve request of a full build: which interval the curve is recomputed over, the
// request file, the call of the curve computation and its done marker.
#include "viewer/inputs/curve_request.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "resources/dialog_ids.h"
#include "runtime/fixed_text.h"
#include "runtime/numbers.h"
#include "runtime/text_file.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/font_chain.h"
#include "viewer/inputs/inputs.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

constexpr std::size_t field_length = 256;
// Serves both as the count of a default request and as the smallest count request_problem accepts.
constexpr std::int32_t default_point_count = 41;
// Equals max_points, the number of points the arrays in the graph memory can hold.
constexpr std::int32_t max_point_count = 500;

// Writes to value only on success; on blank, unreadable or non-finite text the old value stays,
// and the caller decides what replaces it.
template <class T>
bool read_field(const std::string& text, T& value) {
    if (without_trailing_blanks(text).empty()) return false;
    TextReader reader = TextReader::from_string(text);
    T read_value{};
    if (reader.read({read_value}) != ReadStatus::ok) return false;
    // A NaN passes every ordered check and an infinity makes the grid step one:
    // a typed abscissa must be a finite single-precision number.
    if constexpr (std::is_floating_point_v<T>)
        if (!std::isfinite(read_value)) return false;
    value = read_value;
    return true;
}

void show_attention_then_shell(Viewer& viewer, std::string_view text) {
    show_attention(viewer.platform, text);
    viewer.shell_open_tutorial();
}

void draw_wait_text(Platform& p) {
    select_large_font(p);
    p.set_color_index(black_index);
    p.move_to(10, 10);
    p.draw_text("Wait. Reading data!");
}

// Writes the request, has the curve files computed and takes in the marker.
bool compute_curves(Viewer& viewer) {
    // The request file has to exist before the computation starts, and the marker is read only
    // after it has returned.
    const ExtrapolationRequest& r = viewer.graph_memory.extrapolation_request;
    write_curve_request(r.new_initial_x, r.new_final_x, r.new_point_count);
    draw_wait_text(viewer.platform);
    viewer.curve_builder.build_curve_files();
    return read_done_marker();
}

// A marker left from an earlier run would let read_done_marker report success for a computation
// that failed. The temporary reader is gone before the deletion, because it lives only as long as
// the condition.
void remove_old_marker() {
    if (TextReader::open("avs", OpenMode::create_if_missing)) delete_files("avs");
}

// One showing of the dialog; false on Cancel.
bool show_extrapolation_dialog(Viewer& viewer) {
    Platform& p = viewer.platform;
    const DataPoints& d = viewer.graph_memory.data_points;
    ExtrapolationRequest& r = viewer.graph_memory.extrapolation_request;
    const float first_x = d.data_x[1];
    // The arrays start at 1, so the count is also the index of the last point; at least one point
    // is required, as entry 0 is unused.
    const float last_x = d.data_x[d.graph_point_count];

    // Cleared at each showing, or one unreadable entry would make request_problem refuse every
    // later attempt.
    r.reading_failed = false;
    (void)p.dialog_init(extrapolation_dialog::id);
    p.dialog_set_text(extrapolation_dialog::old_initial_x, " X i = " + format_free_real(first_x));
    p.dialog_set_logical(extrapolation_dialog::old_initial_x, DialogLogical::enabled, false);
    p.dialog_set_text(extrapolation_dialog::old_final_x, " X f = " + format_free_real(last_x));
    p.dialog_set_logical(extrapolation_dialog::old_final_x, DialogLogical::enabled, false);
    // A blank marker means the last entry could not be read, so its field gets no text; readable
    // values, even refused ones, are shown again for correction.
    if (r.new_initial_x != blank_field_real) p.dialog_set_text(extrapolation_dialog::new_initial_x, format_free_real(r.new_initial_x));
    if (r.new_final_x != blank_field_real) p.dialog_set_text(extrapolation_dialog::new_final_x, format_free_real(r.new_final_x));
    if (r.new_point_count != blank_field_integer)
        p.dialog_set_text(extrapolation_dialog::point_count, format_free_integer(r.new_point_count));

    // Cancel returns before any field is read, so the request keeps its previous values.
    if (p.dialog_run_modal() == dialog_cancel) {
        p.dialog_release();
        viewer.shell_open_tutorial();
        return false;
    }

    std::string text = p.dialog_get_text(extrapolation_dialog::new_initial_x, field_length);
    // A typed "2,5" is read as 2.5.
    decimal_comma_to_point(text);
    // A failure doesn't end the reading: the remaining fields are still taken, so the next showing
    // keeps whatever was readable.
    if (!read_field(text, r.new_initial_x)) {
        r.new_initial_x = blank_field_real;
        r.reading_failed = true;
    }
    text = p.dialog_get_text(extrapolation_dialog::new_final_x, field_length);
    decimal_comma_to_point(text);
    if (!read_field(text, r.new_final_x)) {
        r.new_final_x = blank_field_real;
        r.reading_failed = true;
    }
    text = p.dialog_get_text(extrapolation_dialog::point_count, field_length);
    if (!read_field(text, r.new_point_count)) {
        r.new_point_count = blank_field_integer;
        r.reading_failed = true;
    }
    p.dialog_release();
    viewer.shell_open_tutorial();
    return true;
}

// The message of the first check the request fails, or none.
const char* request_problem(const ExtrapolationRequest& r, const DataPoints& d) {
    // Tested first because after a failed reading the request holds blank markers, which the
    // comparisons below would treat as numbers.
    if (r.reading_failed) return "Error reading value! ";
    if (r.new_initial_x > d.data_x[1])
        return "The new initial value must be SMALLER than or EQUAL to the old initial value ! ";
    if (r.new_final_x < d.data_x[d.graph_point_count])
        return "The new final value must be GREATER than or EQUAL to the old final value ! ";
    // Catches data whose first and last abscissae coincide: with both at 5, a request from 5 to 5
    // passes the two checks above but spans no interval.
    if (r.new_final_x <= r.new_initial_x) return "The final value must be GREATER than the initial value ! ";
    if (r.new_point_count < default_point_count)
        return "The number of points must be GREATER than or EQUAL to 41 ! ";
    if (r.new_point_count > max_point_count)
        return "The number of points must be SMALLER than or EQUAL to 500 ! ";
    return nullptr;
}

void run_extrapolation(Viewer& viewer) {
    GraphMemory& m = viewer.graph_memory;
    const DataPoints& d = m.data_points;
    remove_old_marker();
    // The dialog opens with the data's own interval, while the point count stays as build_graph
    // set it, 250 on a full build.
    m.extrapolation_request.new_initial_x = d.data_x[1];
    m.extrapolation_request.new_final_x = d.data_x[d.graph_point_count];
    for (;;) {
        if (!show_extrapolation_dialog(viewer)) {
            // Clearing the option is what makes request_curve_files fall back to the default
            // request after Cancel.
            m.graph_options.opt_extrapolate = false;
            return;
        }
        if (const char* problem = request_problem(m.extrapolation_request, d)) {
            show_attention_then_shell(viewer, problem);
            continue;
        }
        // A failed computation is reported but not retried; the build goes on with the curve files
        // as they stand.
        if (!compute_curves(viewer))
            show_attention_then_shell(viewer,
                           "Extrapolation with problems !  The original (or the last) graph will be presented.");
        return;
    }
}

void default_curve_request(Viewer& viewer) {
    const DataPoints& d = viewer.graph_memory.data_points;
    ExtrapolationRequest& r = viewer.graph_memory.extrapolation_request;
    r.new_initial_x = d.data_x[1];
    r.new_final_x = d.data_x[d.graph_point_count];
    r.new_point_count = default_point_count;
    (void)compute_curves(viewer);
}

}  // namespace

void decimal_comma_to_point(std::string& text) { std::replace(text.begin(), text.end(), ',', '.'); }

void write_curve_request(float initial_x, float final_x, std::int32_t point_count) {
    TextWriter request = TextWriter::open_or_throw("inifim.d");
    // Nothing is put between the two numbers here, so their separation rests on the text
    // format_free_real returns.
    request.write_line(format_free_real(initial_x) + format_free_real(final_x));
    request.write_line(format_free_integer(point_count));
    request.commit_or_throw();
}

// Consumes both files of the exchange, so a second call finds no marker from this run. Success
// means that an integer could be read; its value is ignored, and an empty marker counts as
// failure.
bool read_done_marker() {
    delete_files("inifim.d");
    std::optional<TextReader> marker = TextReader::open("avs", OpenMode::create_if_missing);
    if (!marker) return false;
    std::int32_t value = 0;
    const bool read = marker->read({value}) == ReadStatus::ok;
    // Closes the marker before it is deleted.
    marker.reset();
    delete_files("avs");
    return read;
}

void request_curve_files(Viewer& viewer) {
    const GraphMemory& m = viewer.graph_memory;
    const std::int32_t points = m.data_points.graph_point_count;
    // The settings dialog that offers extrapolation is shown only with two or more points.
    if (m.graph_options.opt_extrapolate && points >= 2) run_extrapolation(viewer);
    // Tested after the extrapolation rather than as its else branch: m refers to the live graph
    // memory, so an option cleared by Cancel is seen here and the curve is still computed. Without
    // data points neither branch runs.
    if (points >= 1 && !m.graph_options.opt_extrapolate) default_curve_request(viewer);
}

}  // namespace curvola
