#include "platform/qt/qt_platform.h"

namespace curvola {
int run_qt_application(int, char**, std::function<void(Platform&)>) { return 1; }
}  // namespace curvola
