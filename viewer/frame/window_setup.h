#pragma once
// Pieces that start-up, the menu actions and the graph builder's frame share.
#include <string>

#include "platform/platform.h"
#include "runtime/fixed_text.h"
#include "viewer/canvas_sizes.h"

namespace curvola {

// The graphics window's title field: "PLOT", one NUL, then blanks to 80 characters.
inline std::string plot_window_title() {
    constexpr std::size_t title_length = 80;
    return padded_to(std::string_view("PLOT\0", 5), title_length);
}

// Every field but the canvas size left to the platform.
inline void reset_window_config(WindowConfig& config, int x_pixels, int y_pixels) {
    config.x_pixels = static_cast<std::int16_t>(x_pixels);
    config.y_pixels = static_cast<std::int16_t>(y_pixels);
    config.text_columns = -1;
    config.text_rows = -1;
    config.colors = -1;
    config.title = plot_window_title();
    config.font_size = -1;
}

}  // namespace curvola
