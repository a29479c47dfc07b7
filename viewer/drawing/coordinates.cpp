#include "viewer/drawing/coordinates.h"

namespace curvola {

AxisMap axis_map(const AxisScale& a, Axis axis, const PlotArea& area) {
    const bool x = axis == Axis::x;
    // Both steps are exact, so each case rounds as its own formula would:
    // v - 0 is v, and origin + (v - value) * -scale is origin - (v - value) * scale.
    const double pixels_per_unit = x ? static_cast<double>(a.scale) : -static_cast<double>(a.scale);
    const bool at_zero = a.anchor == AxisAnchor::zero;
    if (a.axis_case == AxisCase::positive)
        return {.origin_pixel = static_cast<double>(x ? area.left : area.bottom),
                .origin_value = at_zero ? 0.0 : a.axis_start,
                .pixels_per_unit = pixels_per_unit};
    if (a.axis_case == AxisCase::negative)
        return {.origin_pixel = static_cast<double>(x ? area.right : area.top),
                .origin_value = at_zero ? 0.0 : a.axis_end,
                .pixels_per_unit = pixels_per_unit};
    return {.origin_pixel = static_cast<double>(a.axis_line),
            .origin_value = 0.0,
            .pixels_per_unit = pixels_per_unit};
}

PlotMap plot_map(const ScalingState& s, const PlotArea& area) {
    return {axis_map(s.x, Axis::x, area), axis_map(s.y, Axis::y, area)};
}

}  // namespace curvola
