// The range check of a full build: curve values the axes cannot scale end the
// program with a message before anything is drawn.
#include <cstdint>
#include <string>

#include "viewer/point_files.h"
#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {

namespace {

// 1.0e25 as single precision holds it, compared in double precision.
constexpr double graph_value_limit = static_cast<double>(1.0e25f);

struct Extremes {
    double x_min, x_max, y_min, y_max;

    void widen(double x, double y) {
        if (x < x_min) x_min = x;
        if (x > x_max) x_max = x;
        if (y < y_min) y_min = y;
        if (y > y_max) y_max = y;
    }
};

}  // namespace

void check_graph_range(Viewer& viewer) {
    Platform& p = viewer.platform;
    GraphMemory& m = viewer.graph_memory;
    PointSpan<double> x(m.range_check_x);
    PointSpan<double> y(m.range_check_y);
    auto read = [&](const char* name) { return m.range_check_count = read_points_first_failure<double>(name, x, y); };

    p.set_exit_mode(exit_mode_no_persist);
    // Without data points a function graph is drawn, which start-up checked.
    if (read("GRAFIC1.DAT") == 0) return;

    read("GRAFIC3.DAT");
    Extremes bounds{x[1], x[1], y[1], y[1]};
    for (std::int32_t k = 1; k <= m.range_check_count; ++k) bounds.widen(x[k], y[k]);

    for (const char* band : {"GRAF2SUP.DAT", "GRAF2INF.DAT"}) {
        if (read(band) < 1) continue;
        Extremes own{x[1], x[1], y[1], y[1]};
        for (std::int32_t k = 1; k <= m.range_check_count; ++k) own.widen(x[k], y[k]);
        bounds.widen(own.x_min, own.y_min);
        bounds.widen(own.x_max, own.y_max);
    }

    const double limit = graph_value_limit;
    if (bounds.y_min <= -limit || bounds.x_min <= -limit || bounds.x_max >= limit || bounds.y_max >= limit) {
        p.show_message_box(
            "Values out of the range from -1.0e+25 up to 1.0e+25. Modify the initial conditions and try again!",
            "Attention", MessageBoxType::ok_exclamation);
        viewer.shell_open_tutorial();
        p.exit_program(0);
    }
}

}  // namespace curvola
