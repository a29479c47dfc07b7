#include "viewer/viewer.h"

#include "viewer/sections.h"
#include "platform/runtime/program_exit.h"

namespace curvola {

Viewer::Viewer(Platform& p) : platform(p) {}
void Viewer::viewer_main() { start_up(); }
void Viewer::start_up() {}
void Viewer::on_graph_2d(bool) {}
void Viewer::on_zoom(bool) {}
void Viewer::on_superzoom(bool) {}
void Viewer::on_print_superzoom(bool) {}
void Viewer::on_print_window(bool) {}
void Viewer::build_graph() {}
void Viewer::shell_open_tutorial() {}
void report_math_error(Viewer& viewer, std::string_view, int) { viewer.platform.exit_program(0); curvola::exit_program(0); }

}  // namespace curvola
