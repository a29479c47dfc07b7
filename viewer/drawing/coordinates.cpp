#include "viewer/drawing/coordinates.h"

namespace curvola {

AxisMap axis_map(const AxisScale& a, Axis axis, const PlotArea& area) {
    const bool x = axis == Axis::x;
    // Both steps are exact, so each case rounds as its own formula would:
    // v - 0 is v, and p1 + (v - s1) * -scale is p1 - (v - s1) * scale.
    const double cnv = x ? static_cast<double>(a.scale) : -static_cast<double>(a.scale);
    if (a.axis_case == AxisCase::positive)
        return {static_cast<double>(x ? area.left : area.bottom),
                a.sub_case == 0 ? 0.0 : a.axis_start, cnv};
    if (a.axis_case == AxisCase::negative)
        return {static_cast<double>(x ? area.right : area.top),
                a.sub_case == 0 ? 0.0 : a.axis_end, cnv};
    return {static_cast<double>(a.axis_line), 0.0, cnv};
}

PlotMap plot_map(const ScalingState& s, const PlotArea& area) {
    return {axis_map(s.x, Axis::x, area), axis_map(s.y, Axis::y, area)};
}

}  // namespace curvola
