#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
