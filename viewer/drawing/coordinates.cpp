#include "viewer/drawing/coordinates.h"

#include "runtime/numbers.h"

namespace curvola {

std::int32_t map_x_to_column(const ScalingState& s, const PlotArea& area, double x) {
    const double scale = s.x.scale;
    double column;
    if (s.x.axis_case == AxisCase::positive)
        column = s.x.sub_case == 0 ? area.left + scale * x
                                        : area.left + (x - s.x.axis_start) * scale;
    else if (s.x.axis_case == AxisCase::negative)
        column = s.x.sub_case == 0 ? area.right + scale * x
                                        : area.right + (x - s.x.axis_end) * scale;
    else
        column = s.y_axis_column() + scale * x;
    return truncate_to_int(column);
}

std::int32_t map_y_to_row(const ScalingState& s, const PlotArea& area, double y) {
    const double scale = s.y.scale;
    double row;
    if (s.y.axis_case == AxisCase::positive)
        row = s.y.sub_case == 0 ? area.bottom - scale * y
                                     : area.bottom - (y - s.y.axis_start) * scale;
    else if (s.y.axis_case == AxisCase::negative)
        row = s.y.sub_case == 0 ? area.top - scale * y
                                     : area.top - (y - s.y.axis_end) * scale;
    else
        row = s.x_axis_row() - scale * y;
    return truncate_to_int(row);
}

}  // namespace curvola
