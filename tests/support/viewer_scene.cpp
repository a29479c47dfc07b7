/*
 * Sets up a viewer on a scripted platform inside its own directory, drives it, and turns what the
 * platform recorded into values a test can compare. set_canvas empties the call record, so the
 * canvas is prepared first and the step under test runs after it. The lookups and the segment and
 * pause helpers read that record without changing it. The from_memory wrappers hand parts of one
 * GraphMemory to the drawing functions and depend on the scaling and plot area already stored
 * there.
 */
#include "tests/support/viewer_scene.h"

#include "runtime/text_file.h"
#include "viewer/drawing/axis_scaling.h"
#include "viewer/drawing/coordinates.h"
#include "viewer/drawing/graph_drawing.h"
#include "viewer/inputs/curve_request.h"

namespace curvola {

std::string crlf_file(const std::vector<std::string>& lines) {
    std::string content;
    for (const auto& line : lines) content += line + "\r\n";
    return content;
}

std::vector<std::string> lines_of(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Moving on by 2 passes both characters of the line end: a, CR, LF, b gives a and goes on at
    // index 3. A line feed without a carriage return stays inside its line.
    for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

// --- the scene ------------------------------------------------------------------

ViewerScene::ViewerScene(const std::filesystem::path& fixture, CanvasSize screen)
    : platform(screen.width, screen.height) {
    if (!fixture.empty()) dir.copy_from(fixture);
    viewer.start_dir = std::filesystem::current_path().string();
    viewer.captions_path = viewer.start_dir + "/NOMES";
}

int ViewerScene::choose(int menu, int item) {
    try {
        if (!platform.choose(menu, item)) return item_not_active;
    } catch (const ProgramExit& e) {
        // The status goes back as it is; the results without an exit are -1 and -2, which keeps
        // them apart from a status of 0 or more.
        return e.status;
    }
    return action_returned;
}

void ViewerScene::set_canvas(CanvasSize size, bool render) {
    viewer.window_config.x_pixels = static_cast<std::int16_t>(size.width);
    viewer.window_config.y_pixels = static_cast<std::int16_t>(size.height);
    platform.set_window_config(viewer.window_config);
    if (render) platform.enable_rendering();
    platform.set_background_rgb(white_rgb);
    platform.clear_screen();
    // Last, so that whatever the steps above recorded is not read as part of the step under test.
    platform.clear_calls();
}

void ViewerScene::begin_full_build() {
    memory.extrapolation_request.new_initial_x = blank_field_real;
    memory.extrapolation_request.new_final_x = blank_field_real;
    memory.extrapolation_request.new_point_count = 250;
}

void ViewerScene::set_data_x(std::initializer_list<float> xs) {
    memory.data_points.graph_point_count = 0;
    // The count rises before the store, so the first value lands at index 1: two values fill 1 and
    // 2 and leave the count at 2.
    for (float x : xs) memory.data_points.data_x[static_cast<std::size_t>(++memory.data_points.graph_point_count)] = x;
}

void ViewerScene::make_captions_unreachable() {
    // The start directory held is one removed since: no file can be made in it.
    const std::filesystem::path removed = dir.path() / "removed";
    std::filesystem::create_directory(removed);
    platform.held_start_directory = HeldDirectory::open(removed.string());
    std::filesystem::remove(removed);
}

std::vector<int> ViewerScene::dialog_ids() const {
    std::vector<int> ids;
    for (const auto& d : platform.dialogs) ids.push_back(d.template_id);
    return ids;
}

long ViewerScene::index_of(const PlatformCall& call, std::size_t from) const {
    for (std::size_t k = from; k < platform.calls.size(); ++k)
        if (platform.calls[k] == call) return static_cast<long>(k);
    return -1;
}

std::vector<PlatformCall> ViewerScene::calls_after(const std::string& after, const std::string& op) const {
    std::vector<PlatformCall> out;
    bool seen = after.empty();
    for (const auto& call : platform.calls) {
        // Tested before the flag is set, so the first `after` call is itself left out, even when
        // `op` names the same operation. If `after` never occurs, the list is empty.
        if (seen && call.op == op) out.push_back(call);
        if (call.op == after) seen = true;
    }
    return out;
}

// --- drawing --------------------------------------------------------------------

std::vector<Segment> segments_of(const std::vector<PlatformCall>& calls) {
    std::vector<Segment> out;
    // Writing i + 1 < size, not i < size - 1, keeps an empty list from wrapping the unsigned size.
    // A second draw_line_to in a row starts no segment of its own.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i)
        if (calls[i].op == "move_to" && calls[i + 1].op == "draw_line_to")
            out.push_back({calls[i].args[0], calls[i].args[1], calls[i + 1].args[0], calls[i + 1].args[1]});
    return out;
}

std::vector<std::vector<PlatformCall>> after_pauses(const std::vector<PlatformCall>& calls) {
    std::vector<std::vector<PlatformCall>> groups;
    for (const auto& c : calls) {
        // Calls before the first pause belong to no group and are dropped; two pauses in a row
        // leave an empty group between them.
        if (c.op == "sleep_ms")
            groups.emplace_back();
        else if (!groups.empty())
            groups.back().push_back(c);
    }
    return groups;
}

void set_points(PointArray& a, std::initializer_list<float> values) {
    std::size_t i = 1;
    for (float v : values) a[i++] = v;
}

void unit_scales(GraphMemory& m) {
    m.plot_area = normal_plot_area;
    m.scaling.x.axis_case = m.scaling.y.axis_case = AxisCase::positive;
    m.scaling.x.anchor = m.scaling.y.anchor = AxisAnchor::zero;
    m.scaling.x.scale = m.scaling.y.scale = 1.0f;
}

namespace from_memory {

// Writes its result into m.scaling, so it takes m by plain reference, and the const drawing
// wrappers below read the scaling from there.
void compute_value_ranges(GraphMemory& m) {
    switch_off_empty_bands(m.fitted_curves, m.graph_options);
    curvola::compute_value_ranges(m.data_points, m.fitted_curves, m.function_curves,
                                  m.function_description.npa_prediction_flag, m.scaling);
}

void draw_axis_lines(Platform& p, const GraphMemory& m) { curvola::draw_axis_lines(p, m.plot_area, m.scaling); }

void draw_axis_ticks(Platform& p, const GraphMemory& m, Axis axis, int width, std::int32_t axes_equal_option) {
    curvola::draw_axis_ticks(p, m.plot_area, m.scaling, m.graph_options, axis, width, axes_equal_option);
}

void draw_data_points(Platform& p, const GraphMemory& m, int width) {
    curvola::draw_data_points(p, m.data_points, m.graph_options, plot_map(m.scaling, m.plot_area), width);
}

void draw_curves(Platform& p, const GraphMemory& m, int width) {
    curvola::draw_curves(p, m.fitted_curves, m.function_curves, m.graph_options, m.data_points.graph_point_count,
                         plot_map(m.scaling, m.plot_area), width);
}

}  // namespace from_memory

}  // namespace curvola
