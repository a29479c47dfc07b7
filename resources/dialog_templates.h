#pragma once
// The four dialog templates as data: controls placed in dialog units.
#include <string>
#include <vector>

namespace curvola {

enum class ControlKind { group_box, label, edit_box, check_box, push_button, icon };

struct DialogControl {
    int id;  // -1 for a control without an id
    ControlKind kind;
    std::string text;  // for an icon, the icon's resource name
    int x, y, width, height;
    bool enabled = true;
    bool sunken = false;  // a sunken frame around the control (the icon of 106)
};

struct DialogTemplate {
    int id;
    std::string caption;
    int width, height;  // dialog units
    std::string font_face;
    int font_points;
    std::vector<DialogControl> controls;  // template order = tab order
};

// nullptr for an unknown id.
const DialogTemplate* find_dialog_template(int id);

}  // namespace curvola
