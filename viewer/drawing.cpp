#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
namespace curvola {
void draw_graph(Viewer&) {}
}  // namespace curvola
