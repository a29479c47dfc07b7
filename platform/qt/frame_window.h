#pragma once
// The frame window: menu bar, status bar and an MDI area holding the one
// graphics window, whose canvas sits in a scroll area.
#include <functional>
#include <memory>

#include <QMainWindow>
#include <QWidget>

#include "platform/qt/window_sizes.h"

class QMdiArea;
class QMdiSubWindow;
class QScrollArea;

namespace curvola {

class Canvas;
class MenuModel;

// Paints the canvas image at its own size.
class CanvasView : public QWidget {
public:
    CanvasView(const Canvas& canvas, QWidget* parent = nullptr);
    // Takes the canvas's current size.
    void fit_canvas();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const Canvas& canvas_;
};

class FrameWindow : public QMainWindow {
public:
    // `choose(menu, item)` is called when the user picks an item (positions from 1);
    // `close_requested()` decides whether the frame may close now.
    FrameWindow(const Canvas& canvas, std::function<void(int, int)> choose,
                std::function<bool()> close_requested);
    ~FrameWindow() override;

    // Replaces the menu bar by one built from `model`, greyed states included.
    void rebuild_menu_bar(const MenuModel& model);
    void set_child_title(const QString& title);
    void canvas_resized();
    void canvas_changed();
    void tile();
    void toggle_status_bar();

    QMdiArea* mdi_area() const { return mdi_; }
    QMdiSubWindow* child_window() const { return child_; }
    CanvasView* canvas_view() const { return view_; }
    QScrollArea* scroll_area() const { return scroll_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class CloseWatch;

    // Brings the graphics window, when neither minimised nor maximised, inside the frame's area.
    void keep_child_inside();

    std::unique_ptr<CloseWatch> close_watch_;
    std::function<void(int, int)> choose_;
    std::function<bool()> close_requested_;
    QMdiArea* mdi_;
    QMdiSubWindow* child_;
    QScrollArea* scroll_;
    CanvasView* view_;
};

}  // namespace curvola
