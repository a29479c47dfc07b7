#pragma once
// The real program window on Qt Widgets.
#include <functional>

namespace curvola {

class Platform;

// Runs the application: builds the frame and its "PLOT" window, runs `entry`
// (the program's routine) on the program thread, and returns the exit status.
int run_qt_application(int argc, char** argv, std::function<void(Platform&)> entry);

}  // namespace curvola
