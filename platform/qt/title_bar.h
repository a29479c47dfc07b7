#pragma once
// The title bars of the program's dialogs and message boxes: never a minimize
// or maximize button, never a system menu. A window manager that minimizes a
// dialog all the same sees it come back at once.
class QWidget;

namespace curvola {

// A title bar and nothing else (the dialog's Escape is its way out), or with
// `close_box` a title bar with a close box.
void set_dialog_title_bar(QWidget& dialog, bool close_box);

}  // namespace curvola
