#pragma once
// The real window's menu bar as a user sees it, for tests that drive it.
#include <string>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"

namespace curvola::qt_test {

// In the layout of MenuModel::describe(): "1 &File [on]", "1.1 ... [grey]".
inline std::string describe(const QMenuBar& bar) {
    std::string out;
    int m = 0;
    for (QAction* title : bar.actions()) {
        ++m;
        out += std::to_string(m) + " " + title->text().toStdString() + (title->isEnabled() ? " [on]\n" : " [grey]\n");
        int i = 0;
        for (QAction* item : title->menu()->actions()) {
            ++i;
            out += std::to_string(m) + "." + std::to_string(i) + " " + item->text().toStdString() +
                   (item->isEnabled() ? " [on]\n" : " [grey]\n");
        }
    }
    return out;
}

// The program's bar once start-up is over: Edit and every item that needs a
// graph greyed.
inline const std::string start_up_bar =
    "1 &File [on]\n1.1 &Print graph (superzoom)... [grey]\n1.2 Print &window [grey]\n"
    "1.3 &Save... [grey]\n1.4 &Main menu [on]\n"
    "2 &Edit [grey]\n2.1 Select &All [on]\n2.2 &Copy\tCtrl+Ins [on]\n2.3 &Pause [on]\n"
    "3 &Graph [on]\n3.1 &Graph 2D [on]\n3.2 &Zoom [grey]\n3.3 &Superzoom [grey]\n";

// The item with that text; with `active_only`, only when it and its menu are enabled.
inline QAction* find_item(QtPlatform& platform, const QString& text, bool active_only = false) {
    for (QAction* title : platform.frame().menuBar()->actions())
        for (QAction* item : title->menu()->actions())
            if (item->text() == text && (!active_only || (item->isEnabled() && title->isEnabled())))
                return item;
    return nullptr;
}

}  // namespace curvola::qt_test
