// The range check of a full build: curve values the axes cannot scale end the
// program with a message before anything is drawn.
#include <cstdint>
#include <string>
#include <string_view>

#include "viewer/inputs/point_files.h"
#include "viewer/inputs/inputs.h"
#include "viewer/viewer.h"

namespace curvola {

void check_graph_range(Viewer& viewer) {
    Platform& p = viewer.platform;
    RangeCheckCopy& copy = viewer.graph_memory.range_check;
    PointSpan<double> x(copy.range_check_x);
    PointSpan<double> y(copy.range_check_y);
    auto read = [&](const char* name) { return copy.range_check_count = read_points_first_failure<double>(name, x, y); };

    p.set_exit_mode(exit_mode_no_persist);
    // Without data points a function graph is drawn, which start-up checked.
    if (read("GRAFIC1.DAT") == 0) return;

    PointExtremes bounds = PointExtremes::of(x, y, read("GRAFIC3.DAT"));
    for (const char* band : {"GRAF2SUP.DAT", "GRAF2INF.DAT"}) {
        const std::int32_t count = read(band);
        if (count > 0) bounds.widen(PointExtremes::of(x, y, count));
    }

    if (bounds.out_of_range()) end_out_of_range(viewer, "Modify the initial conditions and try again!");
}

void end_out_of_range(Viewer& viewer, std::string_view advice) {
    show_attention(viewer.platform,
                   "Values out of the range from -1.0e+25 up to 1.0e+25. " + std::string(advice));
    viewer.shell_open_tutorial();
    viewer.platform.exit_program(0);
}

}  // namespace curvola
