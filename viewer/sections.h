#pragma once
// The sections of the graph builder, in the order a full build runs them.
#include <string_view>

namespace curvola {

class Viewer;

// Section 2: data points, option dialogs, "iteste.npa", "results.txt", the
// legend and the default captions. False when the user cancelled: the build
// has then already restored the menus and made its shell request.
bool read_graph_inputs(Viewer& viewer);

// Section 3: extrapolation dialog, curve request, curve computation, done marker.
void request_curve_files(Viewer& viewer);

// Section 4: range check (may end the program), then loading the curve files.
void check_graph_range(Viewer& viewer);
// The whole of section 4: calls check_graph_range itself, then clears the
// window to white and reads the curve files.
void load_curve_files(Viewer& viewer);

// Sections 5 to 8: plot area and ranges, axis scaling, equal-scales question,
// axes, ticks, grid, labels, data points, error bars, curves and bands.
void draw_graph(Viewer& viewer);

// Captions file.
void write_default_captions(Viewer& viewer);
void write_edited_captions(Viewer& viewer);
int read_captions(Viewer& viewer);

// Section 9 (after the end of drawing): read and draw the captions.
void draw_captions(Viewer& viewer);

// Section 10: the caption editor; ends the build.
void edit_captions(Viewer& viewer);

// The math-error hook: shows the message and ends the program.
[[noreturn]] void report_math_error(Viewer& viewer, std::string_view name, int kind);

}  // namespace curvola
