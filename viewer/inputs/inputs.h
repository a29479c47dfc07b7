#pragma once
// The steps of a full build that gather its inputs: the data points and the
// option dialogs, the curve request and computation, the range check and the
// loading of the curve files.
#include <string_view>

namespace curvola {

class Viewer;

// Data points, option dialogs, "iteste.npa", "results.txt", the legend and the
// default captions. False when the user cancelled: the build has then already
// restored the menus and made its shell request.
bool read_graph_inputs(Viewer& viewer);

// Extrapolation dialog, curve request, curve computation, done marker.
void request_curve_files(Viewer& viewer);

// The range check of the curve files; may end the program.
void check_graph_range(Viewer& viewer);
// The end of a range check that found values the axes cannot scale: the
// notice with what to modify, the shell request, then status 0.
void end_out_of_range(Viewer& viewer, std::string_view advice);
// Calls check_graph_range itself, then clears the window to white and reads
// the curve files.
void load_curve_files(Viewer& viewer);

}  // namespace curvola
