#pragma once
// The real program window on Qt Widgets.
#include <functional>
#include <string>

namespace curvola {

class Platform;

// Runs the application: builds the frame and its "PLOT" window, runs `entry`
// (the program's routine) on the program thread, and returns the exit status.
int run_qt_application(int argc, char** argv, std::function<void(Platform&)> entry);

// The notice of a program that finds another one running in `directory`, and ends.
void show_already_running_notice(const std::string& directory);

}  // namespace curvola
