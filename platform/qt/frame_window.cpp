#include "platform/qt/frame_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScrollArea>
#include <QStatusBar>
#include <qpa/qwindowsysteminterface_p.h>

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

// The keys that choose an item shown on `shown`: that key, and for the copy
// item every other copy key of the platform (Ctrl+C among them) that no item of
// the bar shows as its own.
QList<QKeySequence> keys_of(const QKeySequence& shown, bool is_copy, const QList<QKeySequence>& shown_in_bar) {
    QList<QKeySequence> keys{shown};
    if (!is_copy) return keys;
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Copy))
        if (!keys.contains(key) && !shown_in_bar.contains(key)) keys << key;
    return keys;
}

}  // namespace

// Qt drops the window system's close request for a window that a modal dialog
// blocks, so a close of the frame with a dialog or message box open would be
// lost. This sees the request first: it ends the open dialogs as their Cancel
// (a message box as its Escape answer), and the request then reaches the frame.
class FrameWindow::CloseWatch : public QWindowSystemEventHandler {
public:
    explicit CloseWatch(FrameWindow& frame) : frame_(frame) {
        QWindowSystemInterfacePrivate::installWindowSystemEventHandler(this);
    }
    ~CloseWatch() override { QWindowSystemInterfacePrivate::removeWindowSystemEventhandler(this); }
    CloseWatch(const CloseWatch&) = delete;
    CloseWatch& operator=(const CloseWatch&) = delete;

    bool sendEvent(QWindowSystemInterfacePrivate::WindowSystemEvent* event) override {
        if (event->type == QWindowSystemInterfacePrivate::Close) {
            auto* close = static_cast<QWindowSystemInterfacePrivate::CloseEvent*>(event);
            if (close->window && close->window == frame_.windowHandle()) end_open_dialogs();
        }
        return QWindowSystemEventHandler::sendEvent(event);
    }

private:
    // Each dialog's own event loop returns once this event has been handled.
    static void end_open_dialogs() {
        // Bounded: a dialog that stays open after all is not asked again and again.
        for (int open = 0; open < max_nested_dialogs; ++open) {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal) return;
            modal->close();
            if (!modal->isVisible()) continue;
            if (auto* dialog = qobject_cast<QDialog*>(modal)) dialog->reject();
            if (modal->isVisible()) modal->hide();
        }
    }
    static constexpr int max_nested_dialogs = 16;

    FrameWindow& frame_;
};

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
    : close_watch_(std::make_unique<CloseWatch>(*this)),
      choose_(std::move(choose)),
      close_requested_(std::move(close_requested)) {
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
    // The graphics window stays inside the frame's area, its title-bar buttons
    // in reach and the canvas scrolling inside it; where even its smallest size
    // does not fit, the area scrolls.
    mdi_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdi_->viewport()->installEventFilter(this);
    // A restored window takes back its old size only after the change has been told.
    QObject::connect(child_, &QMdiSubWindow::windowStateChanged, this,
                     [this] { QMetaObject::invokeMethod(this, [this] { keep_child_inside(); }, Qt::QueuedConnection); });
    child_->resize(min_canvas_width, min_canvas_height);
    child_->show();
    statusBar()->show();
    resize(initial_frame_width, initial_frame_height);
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::rebuild_menu_bar(const MenuModel& model) {
    QMenuBar* bar = menuBar();
    // The old menus go later: this may run while one of their actions is being handled.
    const QList<QAction*> old = bar->actions();
    for (QAction* action : old) {
        bar->removeAction(action);
        if (QMenu* menu = action->menu()) menu->deleteLater();
    }
    const auto& menus = model.menus();
    auto shown_key = [](const MenuItem& item) {
        return QKeySequence(latin1(item.accelerator), QKeySequence::PortableText);
    };
    QList<QKeySequence> shown_keys;
    for (const auto& menu : menus)
        for (const MenuItem& item : menu.items)
            if (!item.accelerator.empty()) shown_keys << shown_key(item);
    for (std::size_t m = 0; m < menus.size(); ++m) {
        QMenu* menu = new QMenu(latin1(menus[m].title), bar);
        menu->menuAction()->setEnabled(menus[m].enabled);
        for (std::size_t i = 0; i < menus[m].items.size(); ++i) {
            const MenuItem& item = menus[m].items[i];
            QString text = latin1(item.text);
            // Text after a tab shows in the shortcut column, and the key it names chooses the item.
            if (!item.accelerator.empty()) text += QLatin1Char('\t') + latin1(item.accelerator);
            QAction* action = menu->addAction(text);
            if (!item.accelerator.empty()) action->setShortcuts(keys_of(shown_key(item), item.is_copy, shown_keys));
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

void FrameWindow::keep_child_inside() {
    if (child_->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) return;
    const QRect area = mdi_->viewport()->rect();
    const QRect was = child_->geometry();
    const QSize size = was.size().boundedTo(area.size()).expandedTo(child_->minimumSizeHint());
    const int x = std::max(0, std::min(was.x(), area.width() - size.width()));
    const int y = std::max(0, std::min(was.y(), area.height() - size.height()));
    const QRect inside(QPoint(x, y), size);
    if (inside != was) child_->setGeometry(inside);
}

bool FrameWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mdi_->viewport() && event->type() == QEvent::Resize) keep_child_inside();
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
