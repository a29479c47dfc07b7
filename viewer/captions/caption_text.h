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

// The seven captions in the order of the captions file's lines, with the
// lengths of their fields and the edit boxes of the caption dialog that show them.
struct CaptionField {
    std::string Captions::*text;
    std::size_t length;
    int control_id;
};
inline constexpr CaptionField caption_fields[] = {
    {&Captions::title_line_1, 180, caption_dialog::title_line_1},  {&Captions::title_line_2, 180, caption_dialog::title_line_2},
    {&Captions::legend_line_1, 180, caption_dialog::legend_line_1}, {&Captions::legend_text, 180, caption_dialog::legend_text},
    {&Captions::x_axis_title, 180, caption_dialog::x_axis_title},  {&Captions::y_axis_title, 80, caption_dialog::y_axis_title},
    {&Captions::function_line, 256, caption_dialog::function_line},
};

}  // namespace curvola
