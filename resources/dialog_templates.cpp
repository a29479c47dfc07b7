/*
 * Builds the four dialogs as plain data and hands them out by id. Each builder returns one
 * complete template by value; the lookup runs all the builders on its first call, keeps the
 * results in a static table and gives out pointers into it. Controls that need to be told apart
 * carry ids from their dialog's own namespace, while labels, frames and icons have -1. An icon's
 * text is a resource name, one of those that find_icon_xpm knows.
 */
#include "resources/dialog_templates.h"

#include <array>

#include "resources/dialog_ids.h"

namespace curvola {
namespace {

using K = ControlKind;

// Every template: a modal frame with a title bar, no system menu and no close
// box, centred on the screen, "MS Sans Serif" 8 points; no button is the default.
DialogTemplate caption_editor_template() {
    // Labels belong to their edit boxes by position, not by place in this list: "X axis" at y 90
    // stands beside x_axis_title at y 87, although title_line_2 is the entry after it. "Title" at
    // y 24 is centred beside two boxes, at y 16 and 29. Whoever moves a box has to move its label
    // too.
    return {caption_dialog::id, "Quoral - 2D Graph (Caption)", 301, 135, "MS Sans Serif", 8,
            {
                {-1, K::group_box, "General information", 7, 3, 287, 125},
                {-1, K::label, "Title", 13, 24, 14, 8},
                {caption_dialog::title_line_1, K::edit_box, "", 43, 16, 240, 12},
                {-1, K::label, "X axis", 13, 90, 20, 8},
                {caption_dialog::title_line_2, K::edit_box, "", 43, 29, 240, 12},
                {-1, K::label, "Y axis", 13, 101, 20, 8},
                {caption_dialog::legend_line_1, K::edit_box, "", 43, 53, 240, 12},
                {-1, K::label, "Legend", 13, 60, 25, 8},
                {caption_dialog::legend_text, K::edit_box, "", 43, 65, 240, 12},
                {-1, K::label, "Function", 13, 112, 28, 8},
                {caption_dialog::x_axis_title, K::edit_box, "", 43, 87, 181, 12},
                {caption_dialog::y_axis_title, K::edit_box, "", 43, 99, 181, 12},
                {caption_dialog::function_line, K::edit_box, "", 43, 111, 181, 12},
                {-1, K::group_box, "", 40, 9, 247, 35},
                {-1, K::group_box, "", 40, 46, 247, 35},
                {dialog_ok, K::push_button, "&OK", 237, 88, 50, 14},
                {dialog_cancel, K::push_button, "&Cancel", 237, 109, 50, 14},
            }};
}

DialogTemplate settings_template() {
    // The & in a text marks the letter after it as the access key. Here these are E, B, S, X, L,
    // Z, O and C, all different, so a new control needs a letter that is still free.
    return {settings_dialog::id, "Quoral - 2D Graph (Settings)", 247, 151, "MS Sans Serif", 8,
            {
                {settings_dialog::error_bars, K::check_box, "Include &Error Bar", 41, 20, 72, 10},
                {settings_dialog::bands, K::check_box, "Include Confidence and Prediction &Bands (95.4%)", 41, 34, 172, 10},
                {settings_dialog::grid, K::check_box, "&Show Grid", 41, 48, 49, 10},
                {settings_dialog::extrapolate, K::check_box, "E&xtrapolate: Interval and Number of Points", 41, 62, 152, 10},
                {settings_dialog::different_colors, K::check_box, "&Lines: Different Colors", 41, 76, 90, 9},
                {settings_dialog::axes_equal, K::check_box, "Si&ze of the Axes -> 1 : 1", 41, 90, 110, 9},
                {dialog_ok, K::push_button, "&OK", 181, 124, 50, 14},
                {dialog_cancel, K::push_button, "&Cancel", 19, 124, 50, 14},
                {-1, K::group_box, "Decision", 7, 3, 233, 141},
                {-1, K::icon, "CHILDICON", 113, 117, 20, 20},
            }};
}

DialogTemplate extrapolation_template() {
    // The edit boxes go row by row, both old values and then both new ones, so the tab order is
    // not the order of the ids. The icon's last two values are enabled and sunken: enabled is
    // spelled out, though true is its default, because sunken can only be given after it.
    return {extrapolation_dialog::id, "Quoral - 2D Graph (Extrapolation)", 267, 118, "MS Sans Serif", 8,
            {
                {extrapolation_dialog::old_initial_x, K::edit_box, "", 46, 20, 80, 12},
                {extrapolation_dialog::old_final_x, K::edit_box, "", 170, 20, 80, 12},
                {extrapolation_dialog::new_initial_x, K::edit_box, "", 46, 35, 80, 12},
                {extrapolation_dialog::new_final_x, K::edit_box, "", 170, 35, 80, 12},
                {extrapolation_dialog::point_count, K::edit_box, "", 104, 64, 49, 12},
                {dialog_ok, K::push_button, "&OK", 194, 92, 50, 14},
                {dialog_cancel, K::push_button, "&Cancel", 25, 92, 50, 14},
                {-1, K::group_box, "Extrapolation", 7, 3, 253, 108},
                {-1, K::label, "Initial", 12, 31, 17, 8},
                {-1, K::label, "Final", 138, 31, 16, 8},
                {-1, K::label, "old", 31, 22, 10, 8},
                {-1, K::label, "new", 31, 37, 14, 8},
                {-1, K::label, "old", 155, 22, 10, 8},
                {-1, K::label, "new", 155, 37, 14, 8},
                {-1, K::label, "# of points =", 63, 66, 39, 8},
                {-1, K::label, "(from 41 up to 500)", 158, 66, 64, 8},
                {-1, K::icon, "CHILDICON", 120, 83, 21, 20, true, true},
            }};
}

DialogTemplate options_template() {
    // The frame ends at 7 + 173 = 180 across and 3 + 94 = 97 down, which leaves 7 units on the
    // right and below in a dialog of 187 by 104. The other three templates keep the same margins,
    // so a dialog and its frame change size together.
    return {options_dialog::id, "Quoral - Tools: 2D Graph (Options)", 187, 104, "MS Sans Serif", 8,
            {
                {options_dialog::grid, K::check_box, "&Show Grid", 33, 19, 49, 10},
                {options_dialog::function_colors, K::check_box, "&Lines: Different Colors", 33, 34, 85, 10},
                {options_dialog::axes_equal, K::check_box, "Si&ze of the Axes -> 1 : 1", 33, 49, 91, 10},
                {dialog_ok, K::push_button, "&OK", 119, 77, 50, 14},
                {dialog_cancel, K::push_button, "&Cancel", 17, 77, 50, 14},
                {-1, K::group_box, "Decision", 7, 3, 173, 94},
                {-1, K::icon, "FRAMEICON", 81, 69, 20, 20},
            }};
}

}  // namespace

const DialogTemplate* find_dialog_template(int id) {
    // Built once, on the first call, and kept until the program ends, so a returned pointer stays
    // good between calls and the caller frees nothing.
    static const std::array<DialogTemplate, 4> templates = {
        caption_editor_template(), settings_template(), extrapolation_template(), options_template()};
    // The ids have gaps (101, 102, 106, 107), so they are compared one by one and not used as an
    // index: 106 finds the third template, 103 none.
    for (const DialogTemplate& t : templates)
        if (t.id == id) return &t;
    return nullptr;
}

}  // namespace curvola
