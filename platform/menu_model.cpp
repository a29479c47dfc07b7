/*
 * Keeps the menu bar as nested lists and changes, runs or prints its entries. Operations that take
 * a position check it through two lookups, which turn a number counted from 1 into a list element
 * or null, so a bad position changes nothing. Positions are not lasting names: a deletion moves
 * the later ones down.
 */
#include "platform/menu_model.h"

namespace curvola {

// The order written here fixes the positions, so Copy is item 4 of menu 2. Without actions given,
// the items are still enabled but hold empty actions.
MenuModel MenuModel::platform_default(const DefaultMenuActions& a) {
    MenuModel m;
    m.menus_ = {
        {"&File", true,
         {{"&Print...", "", true, a.print},
          {"&Save...", "", true, a.save},
          {"E&xit", "Ctrl+C", true, a.exit}}},
        {"&Edit", true,
         {{"Select &Text", "", true, a.select_text},
          {"Select &Graphics", "", true, a.select_graphics},
          {"Select &All", "", true, a.select_all},
          {"&Copy", "Ctrl+Ins", true, a.copy, true},
          {"&Paste", "", true, a.paste}}},
        {"&View", true,
         {{"&Size To Fit", "", true, a.size_to_fit}, {"&Full Screen", "", true, a.full_screen}}},
        {"&State", true, {{"&Pause", "", true, a.pause}}},
        {"&Window", true,
         {{"&Cascade", "", true, a.cascade},
          {"&Tile", "", true, a.tile},
          {"&Arrange Icons", "", true, a.arrange_icons}}},
        {"&Help", true,
         {{"&Contents", "", true, a.help_contents}, {"&About", "", true, a.help_about}}},
    };
    return m;
}

// The pointer leads into the model's own list, so it must not be kept across a deletion.
const Menu* MenuModel::menu(int menu) const {
    if (menu < 1 || menu > static_cast<int>(menus_.size())) return nullptr;
    return &menus_[menu - 1];
}

const MenuItem* MenuModel::item(int menu, int item) const {
    const Menu* m = this->menu(menu);
    if (!m || item < 1 || item > static_cast<int>(m->items.size())) return nullptr;
    return &m->items[item - 1];
}

// Later positions drop by one: to delete items 1 and 3 of a menu, delete 3 first.
bool MenuModel::delete_item(int menu, int item) {
    if (!this->menu(menu)) return false;
    if (item == 0) {
        menus_.erase(menus_.begin() + (menu - 1));
        return true;
    }
    if (!this->item(menu, item)) return false;
    auto& items = menus_[menu - 1].items;
    items.erase(items.begin() + (item - 1));
    return true;
}

bool MenuModel::append_item(int menu, std::string_view text, MenuAction action) {
    if (!this->menu(menu)) return false;
    menus_[menu - 1].items.push_back({std::string(text), "", true, std::move(action)});
    return true;
}

bool MenuModel::set_text(int menu, int item, std::string_view text) {
    if (!this->menu(menu)) return false;
    if (item == 0) {
        menus_[menu - 1].title = std::string(text);
        return true;
    }
    if (!this->item(menu, item)) return false;
    menus_[menu - 1].items[item - 1].text = std::string(text);
    return true;
}

bool MenuModel::set_flags(int menu, int item, int flags) {
    if (!this->menu(menu)) return false;
    bool enabled;
    // Grey wins when both bits are set, as in 5; with neither, as in 0, nothing changes and the
    // result is false.
    if (flags & menu_flag_grey)
        enabled = false;
    else if (flags & menu_flag_enable)
        enabled = true;
    else
        return false;
    if (item == 0) {
        menus_[menu - 1].enabled = enabled;
        return true;
    }
    if (!this->item(menu, item)) return false;
    menus_[menu - 1].items[item - 1].enabled = enabled;
    return true;
}

// Item 0 is never active, since the item lookup takes positions from 1 only.
bool MenuModel::is_active(int menu, int item) const {
    const Menu* m = this->menu(menu);
    const MenuItem* it = this->item(menu, item);
    return m && it && m->enabled && it->enabled;
}

bool MenuModel::choose(int menu, int item) const {
    if (!is_active(menu, item)) return false;
    // A copy: the action may change the menus it was chosen from.
    MenuAction action = this->item(menu, item)->action;
    // An active item with an empty action still counts as chosen; an action run from here gets
    // false as its checked state.
    if (action) action(false);
    return true;
}

std::string MenuModel::describe() const {
    std::string out;
    for (std::size_t m = 0; m < menus_.size(); ++m) {
        out += std::to_string(m + 1) + " " + menus_[m].title +
               (menus_[m].enabled ? " [on]\n" : " [grey]\n");
        for (std::size_t i = 0; i < menus_[m].items.size(); ++i) {
            const MenuItem& it = menus_[m].items[i];
            out += std::to_string(m + 1) + "." + std::to_string(i + 1) + " " + it.text;
            if (!it.accelerator.empty()) out += "\t" + it.accelerator;
            // This is the item's own flag, so an item of a grey menu can read [on] and still not
            // be active.
            out += it.enabled ? " [on]\n" : " [grey]\n";
        }
    }
    return out;
}

}  // namespace curvola
