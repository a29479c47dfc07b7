/*
 * Fills the open fields of a window record and passes the program's end on to the runtime.
 */
#include "platform/platform.h"

#include "runtime/program_exit.h"

namespace curvola {

void complete_window_config(WindowConfig& config, int width, int height) {
    config.x_pixels = static_cast<std::int16_t>(width);
    config.y_pixels = static_cast<std::int16_t>(height);
    // A width of 800 gives 100 columns.
    if (config.text_columns == -1) config.text_columns = static_cast<std::int16_t>(width / 8);
    if (config.text_rows == -1) config.text_rows = static_cast<std::int16_t>(height / 16);
    if (config.colors == -1) config.colors = 256;
    if (config.font_size == -1) config.font_size = 0x00080010;  // 8 x 16 text cells
}

// The qualified name is needed: the plain one would find this method again and call itself without
// end.
void Platform::exit_program(int status) { curvola::exit_program(status); }

}  // namespace curvola
