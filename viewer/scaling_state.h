#pragma once
// Value ranges, axis scaling results and tick labels kept in graph memory.
#include <cstdint>

namespace curvola {

struct ScalingState {
    float x_value_min = 0.0f;
    float x_value_max = 0.0f;
    float y_value_min = 0.0f;
    float y_value_max = 0.0f;
};

}  // namespace curvola
