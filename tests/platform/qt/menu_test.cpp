#include <QMenu>
#include <QMenuBar>
#include <gtest/gtest.h>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"

namespace curvola {
namespace {

using qt_test::describe;
using qt_test::find_item;

TEST(QtMenus, DefaultMenuBarIsThePlatformsOwn) {
    qt_test::application();
    QtPlatform platform;
    EXPECT_EQ(describe(*platform.frame().menuBar()),
              "1 &File [on]\n1.1 &Print... [on]\n1.2 &Save... [on]\n1.3 E&xit\tCtrl+C [on]\n"
              "2 &Edit [on]\n2.1 Select &Text [on]\n2.2 Select &Graphics [on]\n2.3 Select &All [on]\n"
              "2.4 &Copy\tCtrl+Ins [on]\n2.5 &Paste [on]\n"
              "3 &View [on]\n3.1 &Size To Fit [on]\n3.2 &Full Screen [on]\n"
              "4 &State [on]\n4.1 &Pause [on]\n"
              "5 &Window [on]\n5.1 &Cascade [on]\n5.2 &Tile [on]\n5.3 &Arrange Icons [on]\n"
              "6 &Help [on]\n6.1 &Contents [on]\n6.2 &About [on]\n");
}

TEST(QtMenus, StartUpEditsByPositionGiveTheProgramsMenus) {
    qt_test::application();
    QtPlatform platform;
    std::vector<std::string> chosen;
    auto action = [&chosen](std::string name) { return [&chosen, name](bool) { chosen.push_back(name); }; };
    Platform& p = platform;
    p.delete_menu_item(6, 0);
    p.delete_menu_item(5, 0);
    p.delete_menu_item(4, 0);
    p.append_menu_item(1, "&Print graph (superzoom)...", action("print superzoom"));
    p.append_menu_item(1, "Print &window", action("print window"));
    p.append_menu_item(1, "&Save...", p.menu_command_save());
    p.append_menu_item(1, "&Main menu", p.menu_command_exit());
    for (int i = 0; i < 3; ++i) p.delete_menu_item(1, 1);
    p.delete_menu_item(2, 1);
    p.delete_menu_item(2, 1);
    p.delete_menu_item(2, 3);
    p.append_menu_item(2, "&Pause", p.menu_command_pause());
    p.set_menu_item_text(3, 0, "&Graph");
    p.append_menu_item(3, "&Graph 2D", action("graph"));
    p.delete_menu_item(3, 1);
    p.delete_menu_item(3, 1);
    p.append_menu_item(3, "&Zoom", action("zoom"));
    p.append_menu_item(3, "&Superzoom", action("superzoom"));
    for (int item : {1, 2, 3}) p.set_menu_item_flags(1, item, menu_flag_grey);
    p.set_menu_item_flags(2, 0, menu_flag_grey);
    p.set_menu_item_flags(3, 2, menu_flag_grey);
    p.set_menu_item_flags(3, 3, menu_flag_grey);
    // Positions that do not exist change nothing.
    p.delete_menu_item(9, 1);
    p.set_menu_item_text(3, 7, "x");
    p.set_menu_item_flags(1, 9, menu_flag_enable);

    const std::string expected =
        "1 &File [on]\n1.1 &Print graph (superzoom)... [grey]\n1.2 Print &window [grey]\n"
        "1.3 &Save... [grey]\n1.4 &Main menu [on]\n"
        "2 &Edit [grey]\n2.1 Select &All [on]\n2.2 &Copy\tCtrl+Ins [on]\n2.3 &Pause [on]\n"
        "3 &Graph [on]\n3.1 &Graph 2D [on]\n3.2 &Zoom [grey]\n3.3 &Superzoom [grey]\n";
    EXPECT_EQ(describe(*platform.frame().menuBar()), expected);
    EXPECT_EQ(platform.menu_model().describe(), expected);

    // A user's choice runs the item's action; a greyed item cannot be chosen.
    QAction* graph = find_item(platform, "&Graph 2D");
    ASSERT_NE(graph, nullptr);
    graph->trigger();
    EXPECT_FALSE(find_item(platform, "&Zoom")->isEnabled());
    ASSERT_TRUE(qt_test::pump_until([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen, std::vector<std::string>{"graph"});

    // Renames and enabling show at once.
    p.set_menu_item_text(3, 1, "&Text");
    p.set_menu_item_flags(3, 2, menu_flag_enable);
    p.set_menu_item_text(3, 2, "&Zoom in ( + )");
    EXPECT_NE(find_item(platform, "&Text"), nullptr);
    EXPECT_TRUE(find_item(platform, "&Zoom in ( + )")->isEnabled());
    find_item(platform, "&Zoom in ( + )")->trigger();
    ASSERT_TRUE(qt_test::pump_until([&] { return chosen.size() == 2; }));
    EXPECT_EQ(chosen.back(), "zoom");
}

}  // namespace
}  // namespace curvola
