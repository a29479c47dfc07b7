#include "viewer/viewer.h"

namespace curvola {

Viewer::Viewer(Platform& p) : platform(p) {}

Viewer::~Viewer() {
    // The hook refers to this viewer; it must not outlive it.
    if (math_hook_installed_) set_math_error_hook(std::move(previous_math_hook_));
}

void Viewer::viewer_main() {
    start_up();
    // Every later piece of work is a menu action on the platform's GUI thread.
    for (;;) platform.sleep_ms(100);
}

void Viewer::shell_open_tutorial() {
    // The package ships no such document; the request is made and its result ignored.
    platform.shell_open("Tutorial_inexistente.pdf");
}

}  // namespace curvola
