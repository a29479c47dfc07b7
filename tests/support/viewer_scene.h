#pragma once
// The viewer on the scripted platform in a fresh directory, and what its tests
// read back: files, dialogs, the menu bar, the drawn segments.
#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "resources/dialog_ids.h"
#include "runtime/fixed_text.h"
#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "tests/support/example_dir.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "viewer/canvas_sizes.h"
#include "viewer/drawing/scaling_state.h"
#include "viewer/graph_memory.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {

// --- fixtures -------------------------------------------------------------------

// The plot areas of the normal and the superzoomed canvas.
inline constexpr PlotArea normal_plot_area{160, 729, 65, 424};
inline constexpr PlotArea superzoom_plot_area{480, 2170, 320, 1400};

// --- files ----------------------------------------------------------------------

// The lines, each ending in CR LF, as the program writes them.
std::string crlf_file(const std::vector<std::string>& lines);
// The lines of a file written with CR LF line ends (a last line without one kept).
std::vector<std::string> lines_of(const std::string& content);

// --- dialogs and the end of the program -----------------------------------------

// OK pressed in the dialog of `template_id`, nothing typed.
inline DialogAnswer press_ok(int template_id) { return {template_id, {}, {}, dialog_ok}; }
inline DialogAnswer press_cancel(int template_id) { return {template_id, {}, {}, dialog_cancel}; }

// The status with which `action` ended the program, or nullopt when it returned.
template <class F>
std::optional<int> exit_status_of(F&& action) {
    try {
        action();
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return std::nullopt;
}

// What ViewerScene::choose gives besides an exit status.
inline constexpr int action_returned = -1;
inline constexpr int item_not_active = -2;

// --- the scene ------------------------------------------------------------------

// A fresh directory, the current one while the scene lives, optionally holding
// a copy of a fixture; a scripted platform whose screen offers `screen`; and a
// viewer whose start directory and captions file are in the directory, as
// start-up would set them.
class ViewerScene {
public:
    explicit ViewerScene(CanvasSize screen = {1024, 768}) : ViewerScene({}, screen) {}
    explicit ViewerScene(const std::filesystem::path& fixture, CanvasSize screen = {1024, 768});
    ViewerScene(const ViewerScene&) = delete;
    ViewerScene& operator=(const ViewerScene&) = delete;

    TempDir dir;
    ScriptedPlatform platform;
    Viewer viewer{platform};
    GraphMemory& memory = viewer.graph_memory;

    // Start-up up to the idle loop.
    void start() { viewer.start_up(); }
    // Chooses a menu item as a user would: the exit status when the program
    // ended inside the action, else action_returned, or item_not_active when
    // the item is grey or missing.
    int choose(int menu, int item);
    // The menu bar as the user sees it now (see menu_bar_text).
    std::string menu_bar() const { return menu_bar_text(platform.menus); }

    // `size` configured, cleared to white, the calls so far forgotten, as a
    // zoom leaves the canvas; with `render`, what is drawn also goes into a picture.
    void set_canvas(CanvasSize size, bool render = false);
    // What the caption steps find after a graph: `size` set as above, the plot area `area`.
    void graph_drawn_on(CanvasSize size, PlotArea area = normal_plot_area) {
        set_canvas(size);
        memory.plot_area = area;
    }
    // What the prologue of a full build sets: the extrapolation request blank, 250 points.
    void begin_full_build();
    // Data abscissae as the data-point reading leaves them.
    void set_data_x(std::initializer_list<float> xs);

    // The captions file of the start directory.
    std::string captions_file() const { return dir.read("NOMES"); }
    void write_captions_file(const std::vector<std::string>& lines) const { dir.write("NOMES", crlf_file(lines)); }
    // Makes the start directory the platform holds one that has been removed,
    // so that the captions file can be neither made nor read.
    void make_captions_unreachable();

    // The lines of a file of the directory (see TempDir::lines).
    std::vector<std::string> lines(const std::string& name) const { return dir.lines(name); }
    // The templates of the dialogs shown, in order.
    std::vector<int> dialog_ids() const;
    // How many calls of `op` were made.
    std::size_t count(const std::string& op) const { return platform.calls_of(op).size(); }
    // The index of the first call equal to `call` from `from` on, or -1.
    long index_of(const PlatformCall& call, std::size_t from = 0) const;
    // The calls of `op` after the first call of `after` (all of them when it is empty).
    std::vector<PlatformCall> calls_after(const std::string& after, const std::string& op) const;
};

// --- drawing --------------------------------------------------------------------

struct Segment {
    long long x1, y1, x2, y2;
    bool operator==(const Segment&) const = default;
};
// How a failing test prints a segment.
inline void PrintTo(const Segment& s, std::ostream* out) {
    *out << "(" << s.x1 << ", " << s.y1 << ") to (" << s.x2 << ", " << s.y2 << ")";
}

// Every move_to directly followed by draw_line_to, in order.
std::vector<Segment> segments_of(const std::vector<PlatformCall>& calls);
// The calls split at every sleep_ms: group g holds the calls after the g-th pause.
std::vector<std::vector<PlatformCall>> after_pauses(const std::vector<PlatformCall>& calls);

// Points 1, 2, ... of a point array.
void set_points(PointArray& a, std::initializer_list<float> values);

// Both axes of positive values anchored at 0, one pixel per unit, on the normal plot
// area: x maps to column 160 + x, y to row 424 - y.
void unit_scales(GraphMemory& m);

// The steps of draw_graph, each given the parts of `m` that draw_graph gives it.
namespace from_memory {
void compute_value_ranges(GraphMemory& m);
void draw_axis_lines(Platform& p, const GraphMemory& m);
void draw_axis_ticks(Platform& p, const GraphMemory& m, Axis axis, int width, std::int32_t axes_equal_option);
void draw_data_points(Platform& p, const GraphMemory& m, int width);
void draw_curves(Platform& p, const GraphMemory& m, int width);
}  // namespace from_memory

}  // namespace curvola
