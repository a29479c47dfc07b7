#pragma once
// The built-in models, numbered 1 to 208.
#include "curves/model_library.h"

namespace curvola {

inline constexpr int builtin_model_count = 208;

// The value of built-in model `model_number` (1 to 208) at X; NaN for any
// other number. Reads only the parameters its formula names.
double builtin_model_value(int model_number, double X, const ModelParameters& parameters);

}  // namespace curvola
