#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
namespace curvola {
void edit_captions(Viewer&) {}
}  // namespace curvola
