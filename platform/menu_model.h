#pragma once
// The menu bar as data, addressed by position: menus and items count from 1,
// item 0 stands for the menu itself. Operations on a position that does not
// exist do nothing and return false.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace curvola {

struct MenuItem {
    std::string text;
    std::string accelerator;  // text shown beside the item, such as "Ctrl+Ins"
    bool enabled = true;
    MenuAction action;
    // The platform's copy item: it also answers the platform's other copy keys.
    bool is_copy = false;
};

struct Menu {
    std::string title;
    bool enabled = true;
    std::vector<MenuItem> items;
};

// The platform's own commands behind its default items.
struct DefaultMenuActions {
    MenuAction print, save, exit;
    MenuAction select_text, select_graphics, select_all, copy, paste;
    MenuAction size_to_fit, full_screen;
    MenuAction pause;
    MenuAction tile, cascade, arrange_icons;
    MenuAction help_contents, help_about;
};

class MenuModel {
public:
    // The platform's default menu bar: File, Edit, View, State, Window, Help.
    static MenuModel platform_default(const DefaultMenuActions& actions = {});

    const std::vector<Menu>& menus() const { return menus_; }
    const Menu* menu(int menu) const;
    const MenuItem* item(int menu, int item) const;

    bool delete_item(int menu, int item);  // item 0 deletes the whole menu
    bool append_item(int menu, std::string_view text, MenuAction action);
    bool set_text(int menu, int item, std::string_view text);  // item 0: the title
    bool set_flags(int menu, int item, int flags);             // 1 grey, 4 enable
    // Whether a user can choose the item now (the item and its menu enabled).
    bool is_active(int menu, int item) const;
    // Runs the item's action when it is active; false otherwise.
    bool choose(int menu, int item) const;

    // One line per menu and item, for tests and logs:
    // "1 &File [on]" then "1.1 &Print graph (superzoom)... [grey]".
    std::string describe() const;

private:
    std::vector<Menu> menus_;
};

}  // namespace curvola
