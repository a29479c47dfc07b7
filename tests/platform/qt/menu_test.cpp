// The menu bar on screen: the platform's own before the program edits it, the
// program's after its start-up, and the one of a finished graph.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <gtest/gtest.h>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/support/example_dir.h"
#include "tests/support/journey.h"
#include "tests/support/temp_dir.h"
#include "viewer/menu_positions.h"
#include "viewer/viewer.h"

namespace curvola {
namespace {

using qt_test::describe;
using qt_test::find_item;
using qt_test::start_up_bar;

const std::string platform_bar =
    "1 &File [on]\n1.1 &Print... [on]\n1.2 &Save... [on]\n1.3 E&xit\tCtrl+C [on]\n"
    "2 &Edit [on]\n2.1 Select &Text [on]\n2.2 Select &Graphics [on]\n2.3 Select &All [on]\n"
    "2.4 &Copy\tCtrl+Ins [on]\n2.5 &Paste [on]\n"
    "3 &View [on]\n3.1 &Size To Fit [on]\n3.2 &Full Screen [on]\n"
    "4 &State [on]\n4.1 &Pause [on]\n"
    "5 &Window [on]\n5.1 &Cascade [on]\n5.2 &Tile [on]\n5.3 &Arrange Icons [on]\n"
    "6 &Help [on]\n6.1 &Contents [on]\n6.2 &About [on]\n";

TEST(QtMenus, DefaultMenuBarIsThePlatformsOwn) {
    qt_test::application();
    QtPlatform platform;
    EXPECT_EQ(describe(*platform.frame().menuBar()), platform_bar);
}

struct NowhereCase {
    const char* name;
    std::function<void(Platform&)> edit;
};

// An edit at a position that does not exist leaves the bar as it was.
TEST(QtMenus, EditsAtPositionsThatDoNotExistChangeNothing) {
    qt_test::application();
    const NowhereCase cases[] = {
        {"delete an item of a menu past the bar", [](Platform& p) { p.delete_menu_item(9, 1); }},
        {"delete a menu past the bar", [](Platform& p) { p.delete_menu_item(7, whole_menu); }},
        {"delete an item past its menu", [](Platform& p) { p.delete_menu_item(default_menu::state, 2); }},
        {"append to a menu past the bar", [](Platform& p) { p.append_menu_item(7, "&New", [](bool) {}); }},
        {"rename an item past its menu", [](Platform& p) { p.set_menu_item_text(default_menu::view, 7, "x"); }},
        {"rename a menu past the bar", [](Platform& p) { p.set_menu_item_text(7, whole_menu, "x"); }},
        {"grey an item past its menu",
         [](Platform& p) { p.set_menu_item_flags(default_menu::help, 3, menu_flag_grey); }},
        {"grey a menu past the bar", [](Platform& p) { p.set_menu_item_flags(7, whole_menu, menu_flag_grey); }},
    };
    for (const NowhereCase& c : cases) {
        QtPlatform platform;
        c.edit(platform);
        EXPECT_EQ(describe(*platform.frame().menuBar()), platform_bar) << c.name;
        EXPECT_EQ(platform.menu_model().describe(), platform_bar) << c.name;
    }
}

// While the first graph is built: the bar of start-up (start_up_bar), but the
// zoom items name what they would do.
const std::string building_bar =
    "1 &File [on]\n1.1 &Print graph (superzoom)... [grey]\n1.2 Print &window [grey]\n"
    "1.3 &Save... [grey]\n1.4 &Main menu [on]\n"
    "2 &Edit [grey]\n2.1 Select &All [on]\n2.2 &Copy\tCtrl+Ins [on]\n2.3 &Pause [on]\n"
    "3 &Graph [on]\n3.1 &Graph 2D [on]\n3.2 &Zoom in ( + ) [grey]\n3.3 &Superzoom in ( + ) [grey]\n";
// A finished graph on the normal canvas: printed and saved through the window
// items, zoomed, its captions edited through "&Text".
const std::string finished_bar =
    "1 &File [on]\n1.1 &Print graph (superzoom)... [grey]\n1.2 Print &window [on]\n"
    "1.3 &Save... [on]\n1.4 &Main menu [on]\n"
    "2 &Edit [on]\n2.1 Select &All [on]\n2.2 &Copy\tCtrl+Ins [on]\n2.3 &Pause [grey]\n"
    "3 &Graph [on]\n3.1 &Text [on]\n3.2 &Zoom in ( + ) [on]\n3.3 &Superzoom in ( + ) [on]\n";

// The program started in a copy of a function graph's files: the bar after
// start-up, while the graph is built and once it is finished, as the user sees
// it; greyed items do nothing when chosen.
TEST(QtMenus, StartUpGivesTheProgramsMenusAndAFinishedGraphItsOwn) {
    qt_test::application();
    TempDir dir;
    dir.copy_from(example_dir("histogram"));
    QtPlatform platform;
    QGuiApplication::clipboard()->clear();
    auto bar = [&platform] { return describe(*platform.frame().menuBar()); };
    enum class Stage { starting, building, ending } stage = Stage::starting;
    std::string after_start_up, kept_after_start_up, while_building, after_the_graph;
    std::vector<int> dialogs;
    std::vector<std::string> messages;
    auto step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = dynamic_cast<QMessageBox*>(modal)) {
            messages.push_back(box->text().toStdString());
            QAbstractButton* no = box->button(QMessageBox::No);
            (no ? no : box->buttons().front())->click();
            return;
        }
        if (auto* dialog = dynamic_cast<TemplateDialog*>(modal)) {
            // The action's own edits show at once, before its first dialog.
            if (dialogs.empty()) while_building = bar();
            dialogs.push_back(dialog->template_id());
            dynamic_cast<QAbstractButton*>(dialog->control(dialog_ok))->click();
            return;
        }
        if (modal) {
            ADD_FAILURE() << "unexpected " << modal->metaObject()->className();
            modal->close();
            return;
        }
        if (stage == Stage::starting) {
            if (!qt_test::prompt_drawn(platform.canvas().image())) return;
            after_start_up = bar();
            kept_after_start_up = platform.menu_model().describe();
            // Items a user cannot reach: greyed ones, and the Copy of the greyed
            // Edit menu that its shortcut would otherwise reach.
            for (const char* text : {"&Print graph (superzoom)...", "Print &window", "&Save...", "&Zoom",
                                     "&Superzoom", "&Copy\tCtrl+Ins"})
                if (QAction* item = find_item(platform, text)) item->trigger();
            find_item(platform, "&Graph 2D")->trigger();
            stage = Stage::building;
        } else if (stage == Stage::building && !dialogs.empty() && dialogs.back() == caption_dialog::id &&
                   dir.exists("NOMES")) {
            after_the_graph = bar();
            find_item(platform, "&Main menu")->trigger();
            stage = Stage::ending;
        }
    };
    const int status = qt_test::run_journey(
        platform,
        [](Platform& p) {
            Viewer viewer(p);
            viewer.viewer_main();
        },
        step, [&] { return "stage " + std::to_string(static_cast<int>(stage)) + " with the bar\n" + bar(); });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(stage, Stage::ending);
    EXPECT_EQ(after_start_up, start_up_bar);
    EXPECT_EQ(kept_after_start_up, start_up_bar);
    EXPECT_EQ(while_building, building_bar);
    EXPECT_EQ(after_the_graph, finished_bar);
    // The greyed items chosen at start-up ran nothing: no message, no file
    // dialog, no zoom, nothing copied.
    EXPECT_EQ(dialogs, (std::vector<int>{options_dialog::id, caption_dialog::id}));
    EXPECT_TRUE(messages.empty()) << messages.front();
    EXPECT_TRUE(QGuiApplication::clipboard()->image().isNull());
}

}  // namespace
}  // namespace curvola
