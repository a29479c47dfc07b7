#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
namespace curvola {
void load_curve_files(Viewer&) {}
}  // namespace curvola
