/*
 * Writing captions does nothing here; reading returns 1 and leaves the viewer untouched.
 */
#include "viewer/sections.h"
#include "viewer/viewer.h"

namespace curvola {
}  // namespace curvola
namespace curvola {
void write_default_captions(Viewer&) {}
void write_edited_captions(Viewer&) {}
int read_captions(Viewer&) { return 1; }
}  // namespace curvola
