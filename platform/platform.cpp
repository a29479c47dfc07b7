#include "platform/platform.h"

#include "runtime/program_exit.h"

namespace curvola {

void Platform::exit_program(int status) { curvola::exit_program(status); }

}  // namespace curvola
