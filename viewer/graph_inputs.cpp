#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
namespace curvola {
bool read_graph_inputs(Viewer&) { return false; }
}  // namespace curvola
