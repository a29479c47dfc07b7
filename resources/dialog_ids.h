#pragma once
// The dialogs' resource ids and their controls' ids, named per dialog. The
// same id can mean different controls in different dialogs (1006 is the
// error bars in the settings dialog and the grid in the options dialog).

namespace curvola {

// OK and Cancel have the same ids in every dialog; running a dialog gives the
// id of the button that ended it.
inline constexpr int dialog_ok = 1;
inline constexpr int dialog_cancel = 2;

// The caption editor: one edit box per caption.
namespace caption_dialog {
inline constexpr int id = 101;
inline constexpr int title_line_1 = 1000;
inline constexpr int title_line_2 = 1001;
inline constexpr int legend_line_1 = 1002;
inline constexpr int legend_text = 1005;
inline constexpr int x_axis_title = 1009;
inline constexpr int y_axis_title = 1010;
inline constexpr int function_line = 1011;
}  // namespace caption_dialog

// The display options of a graph of data points.
namespace settings_dialog {
inline constexpr int id = 102;
inline constexpr int error_bars = 1006;
inline constexpr int bands = 1012;
inline constexpr int grid = 1014;
inline constexpr int extrapolate = 1015;
inline constexpr int different_colors = 1016;
inline constexpr int axes_equal = 1017;
}  // namespace settings_dialog

// The interval and point count of the recomputed curve.
namespace extrapolation_dialog {
inline constexpr int id = 106;
inline constexpr int old_initial_x = 1000;
inline constexpr int new_initial_x = 1001;
inline constexpr int old_final_x = 1002;
inline constexpr int new_final_x = 1005;
inline constexpr int point_count = 1009;
}  // namespace extrapolation_dialog

// The display options of a function graph.
namespace options_dialog {
inline constexpr int id = 107;
inline constexpr int grid = 1006;
inline constexpr int function_colors = 1012;
inline constexpr int axes_equal = 1014;
}  // namespace options_dialog

}  // namespace curvola
