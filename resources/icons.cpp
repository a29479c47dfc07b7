#include "resources/icons.h"

namespace curvola {
const char* const* find_icon_xpm(const char*) { return nullptr; }
}  // namespace curvola
