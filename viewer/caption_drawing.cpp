#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
namespace curvola {
void draw_captions(Viewer&) {}
}  // namespace curvola
