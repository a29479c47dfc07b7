#pragma once
// The default captions and the fixed fields that hold the captions in the
// captions file and the caption dialog.
#include <cstddef>
#include <string>
#include <string_view>

#include "resources/dialog_ids.h"
#include "runtime/fixed_text.h"
#include "viewer/graph_memory.h"

namespace curvola {

// The captions of a graph before the user has edited them; the blank ones are
// left out.
inline constexpr std::string_view default_title = "Title";
inline constexpr std::string_view default_legend = "Legend";
inline constexpr std::string_view default_x_axis_title = "X axis (Ux)";
inline std::string_view default_y_axis_title(const GraphMemory& memory) {
    return describes_histogram(memory.function_description.npa_text_trimmed) ? "Frequency"
                                                                             : "Y axis (Uy)";
}

// The lengths of the captions' fields: the title, legend and x-axis title lines
// share one; the y-axis title and the function line have their own.
inline constexpr std::size_t caption_length = 180;
inline constexpr std::size_t y_axis_title_length = 80;
inline constexpr std::size_t function_line_length = 256;

// The seven captions in the order of the captions file's lines, with the
// lengths of their fields and the edit boxes of the caption dialog that show them.
struct CaptionField {
    std::string Captions::*text;
    std::size_t length;
    int control_id;
};
inline constexpr CaptionField caption_fields[] = {
    {&Captions::title_line_1, caption_length, caption_dialog::title_line_1},
    {&Captions::title_line_2, caption_length, caption_dialog::title_line_2},
    {&Captions::legend_line_1, caption_length, caption_dialog::legend_line_1},
    {&Captions::legend_text, caption_length, caption_dialog::legend_text},
    {&Captions::x_axis_title, caption_length, caption_dialog::x_axis_title},
    {&Captions::y_axis_title, y_axis_title_length, caption_dialog::y_axis_title},
    {&Captions::function_line, function_line_length, caption_dialog::function_line},
};

}  // namespace curvola
