// The menu bar as data: which items a user can choose. An item counts only
// when it and its menu are both enabled; greying the menu title takes every
// item of that menu out of reach without changing the items' own flags.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/menu_model.h"
#include "viewer/menu_positions.h"

namespace curvola {
namespace {

struct ActiveCase {
    const char* name;
    std::function<void(MenuModel&)> edit;
    int menu, item;
    bool active;
};

void PrintTo(const ActiveCase& c, std::ostream* os) { *os << c.name; }
std::string case_name(const testing::TestParamInfo<ActiveCase>& info) { return info.param.name; }

class MenuModelActive : public testing::TestWithParam<ActiveCase> {};

TEST_P(MenuModelActive, ChoosingRunsTheActionOnlyWhenActive) {
    const ActiveCase& c = GetParam();
    std::vector<std::string> ran;
    DefaultMenuActions actions;
    actions.select_all = [&](bool) { ran.push_back("select all"); };
    actions.copy = [&](bool) { ran.push_back("copy"); };
    actions.pause = [&](bool) { ran.push_back("pause"); };
    MenuModel model = MenuModel::platform_default(actions);
    c.edit(model);

    EXPECT_EQ(model.is_active(c.menu, c.item), c.active) << model.describe();
    EXPECT_EQ(model.choose(c.menu, c.item), c.active) << model.describe();
    EXPECT_EQ(ran.size(), c.active ? 1u : 0u) << model.describe();
}

const ActiveCase active_cases[] = {
    {"EnabledItemOfAnEnabledMenu", [](MenuModel&) {}, 2, 4, true},
    {"ItemOfAGreyedMenu", [](MenuModel& m) { ASSERT_TRUE(m.set_flags(2, whole_menu, menu_flag_grey)); }, 2, 4,
     false},
    {"GreyedItemOfAnEnabledMenu", [](MenuModel& m) { ASSERT_TRUE(m.set_flags(2, 4, menu_flag_grey)); }, 2, 4,
     false},
    {"GreyedMenuEnabledAgain",
     [](MenuModel& m) {
         ASSERT_TRUE(m.set_flags(2, whole_menu, menu_flag_grey));
         ASSERT_TRUE(m.set_flags(2, whole_menu, menu_flag_enable));
     },
     2, 4, true},
    // Enabling an item does not reach past its greyed menu.
    {"EnabledItemOfAGreyedMenu",
     [](MenuModel& m) {
         ASSERT_TRUE(m.set_flags(default_menu::state, whole_menu, menu_flag_grey));
         ASSERT_TRUE(m.set_flags(default_menu::state, 1, menu_flag_enable));
     },
     default_menu::state, 1, false},
    // The greyed menu is the Edit menu; the State menu beside it stays active.
    {"ItemOfTheNextMenu", [](MenuModel& m) { ASSERT_TRUE(m.set_flags(2, whole_menu, menu_flag_grey)); },
     default_menu::state, 1, true},
    {"ItemBeyondTheLast", [](MenuModel&) {}, 2, 6, false},
    {"MenuTitleIsNoItem", [](MenuModel&) {}, 2, whole_menu, false},
    {"MenuBeyondTheLast", [](MenuModel&) {}, 7, 1, false},
};
INSTANTIATE_TEST_SUITE_P(Positions, MenuModelActive, testing::ValuesIn(active_cases), case_name);

TEST(MenuModel, GreyingTheMenuKeepsItsItemsOwnFlags) {
    MenuModel model = MenuModel::platform_default();
    ASSERT_TRUE(model.set_flags(2, whole_menu, menu_flag_grey));
    const Menu* edit = model.menu(2);
    ASSERT_NE(edit, nullptr);
    EXPECT_FALSE(edit->enabled);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_TRUE(model.item(2, i)->enabled) << i;
        EXPECT_FALSE(model.is_active(2, i)) << i;
    }
    EXPECT_EQ(model.describe().substr(model.describe().find("2 &Edit"), 37),
              "2 &Edit [grey]\n2.1 Select &Text [on]\n");
    // Flags with neither grey nor enable change nothing.
    EXPECT_FALSE(model.set_flags(2, whole_menu, 0));
    EXPECT_FALSE(model.menu(2)->enabled);
}

}  // namespace
}  // namespace curvola
