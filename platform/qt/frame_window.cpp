#include "platform/qt/frame_window.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStatusBar>

#include "platform/menu_model.h"
#include "platform/qt/canvas.h"
#include "platform/qt/latin1.h"
#include "resources/icons.h"

namespace curvola {

namespace {
QIcon icon_named(const char* name) {
    const char* const* xpm = find_icon_xpm(name);
    return xpm ? QIcon(QPixmap(xpm)) : QIcon();
}

}  // namespace

CanvasView::CanvasView(const Canvas& canvas, QWidget* parent) : QWidget(parent), canvas_(canvas) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    fit_canvas();
}

void CanvasView::fit_canvas() { setFixedSize(canvas_.width(), canvas_.height()); }

void CanvasView::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    const QRect area = event->rect();
    if (canvas_.blank()) painter.fillRect(area, QColor::fromRgb(static_cast<QRgb>(canvas_.blank_rgb())));
    else painter.drawImage(area, canvas_.image(), area);
}

FrameWindow::FrameWindow(const Canvas& canvas, std::function<void(int, int)> choose,
                         std::function<bool()> close_requested)
    : choose_(std::move(choose)), close_requested_(std::move(close_requested)) {
    setWindowTitle(QStringLiteral("Curvola"));
    setWindowIcon(icon_named("FRAMEICON"));
    mdi_ = new QMdiArea(this);
    setCentralWidget(mdi_);
    scroll_ = new QScrollArea;
    view_ = new CanvasView(canvas);
    scroll_->setWidget(view_);
    scroll_->setWidgetResizable(false);
    child_ = mdi_->addSubWindow(scroll_);
    // The graphics window can be moved, resized, minimised and maximised but not
    // closed on its own: no system menu, whose Close item and box would do nothing.
    child_->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinMaxButtonsHint);
    child_->setWindowIcon(icon_named("CHILDICON"));
    child_->installEventFilter(this);
    child_->resize(min_canvas_width, min_canvas_height);
    child_->show();
    statusBar()->show();
    resize(initial_frame_width, initial_frame_height);
}

void FrameWindow::rebuild_menu_bar(const MenuModel& model) {
    QMenuBar* bar = menuBar();
    // The old menus go later: this may run while one of their actions is being handled.
    const QList<QAction*> old = bar->actions();
    for (QAction* action : old) {
        bar->removeAction(action);
        if (QMenu* menu = action->menu()) menu->deleteLater();
    }
    const auto& menus = model.menus();
    for (std::size_t m = 0; m < menus.size(); ++m) {
        QMenu* menu = new QMenu(latin1(menus[m].title), bar);
        menu->menuAction()->setEnabled(menus[m].enabled);
        for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
            const MenuItem& item = menus[m].items[i];
            QString text = latin1(item.text);
            // Text after a tab shows in the shortcut column, and the key it names chooses the item.
            if (!item.accelerator.empty()) text += QLatin1Char('\t') + latin1(item.accelerator);
            QAction* action = menu->addAction(text);
            if (!item.accelerator.empty())
                action->setShortcut(QKeySequence(latin1(item.accelerator), QKeySequence::PortableText));
            action->setEnabled(item.enabled);
            const int menu_pos = static_cast<int>(m) + 1, item_pos = static_cast<int>(i) + 1;
            QObject::connect(action, &QAction::triggered, this,
                             [this, menu_pos, item_pos] { choose_(menu_pos, item_pos); });
        }
        bar->addMenu(menu);
    }
}

void FrameWindow::set_child_title(const QString& title) { child_->setWindowTitle(title); }

void FrameWindow::canvas_resized() {
    view_->fit_canvas();
    view_->update();
}

void FrameWindow::canvas_changed() { view_->update(); }

void FrameWindow::tile() { mdi_->tileSubWindows(); }

void FrameWindow::toggle_status_bar() { statusBar()->setHidden(!statusBar()->isHidden()); }

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    // The graphics window lives as long as the frame.
    if (watched == child_ && event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    if (close_requested_()) event->accept();
    else event->ignore();
}

}  // namespace curvola
