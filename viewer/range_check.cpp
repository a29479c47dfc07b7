#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
namespace curvola {
void check_graph_range(Viewer&) {}
}  // namespace curvola
