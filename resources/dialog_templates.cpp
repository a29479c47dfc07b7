#include "resources/dialog_templates.h"

namespace curvola {
const DialogTemplate* find_dialog_template(int) { return nullptr; }
}  // namespace curvola
