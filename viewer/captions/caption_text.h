#pragma once
// Helpers for the blank-padded texts of the captions.
#include <cstddef>
#include <string>
#include <string_view>

#include "resources/dialog_ids.h"
#include "viewer/graph_memory.h"

namespace curvola {

// A padded text as it is drawn or shown: trailing blanks gone, leading ones kept.
inline std::string_view without_trailing_blanks(std::string_view text) {
    const std::size_t end = text.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// `text` cut or blank-padded to `length` characters.
inline std::string padded_to(std::string_view text, std::size_t length) {
    std::string out(text.substr(0, length));
    out.resize(length, ' ');
    return out;
}

// The seven captions in the order of the captions file's lines, with their
// lengths and the edit boxes of the caption dialog that show them.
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
