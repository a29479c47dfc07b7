// A full build of an example in the real window (offscreen): the user chooses
// the menu items and answers the settings, extrapolation and caption dialogs
// by clicking their buttons.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <vector>

#include "platform/qt/frame_window.h"
#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "tests/platform/qt/menu_bar_support.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/support/viewer_scene.h"
#include "tests/support/journey.h"
#include "viewer/drawing/coordinates.h"

namespace curvola {
namespace {

// The result is null when no matching item is found, so callers test it before use and simply try
// again on a later step.
QAction* find_item(QtPlatform& platform, const QString& text) {
    return qt_test::find_item(platform, text, true);
}

// The step callback is a small state machine. One call answers at most one dialog or triggers at
// most one menu item, and an open modal widget is dealt with before the stage is looked at.
TEST(RealWindowJourney, FullBuildOfTheDecayFit) {
    qt_test::application();
    TempDir dir;
    dir.copy_from(example_dir("decay-fit"));
    QtPlatform platform;
    Viewer viewer(platform);
    // Ids are kept in the order the dialogs are answered. The last one also tells the building
    // stage when the caption dialog has been dealt with.
    std::vector<int> dialogs;
    enum class Stage { starting, building, done } stage = Stage::starting;
    auto step = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = dynamic_cast<TemplateDialog*>(modal)) {
            dialogs.push_back(dialog->template_id());
            // click() toggles a box, so each of the four ends opposite to how the dialog showed
            // it. The extrapolation dialog in the expected list confirms that the last one was
            // switched on.
            if (dialog->template_id() == settings_dialog::id) {
                for (int box : {settings_dialog::error_bars, settings_dialog::bands, settings_dialog::grid,
                                settings_dialog::extrapolate})
                    dynamic_cast<QAbstractButton*>(dialog->control(box))->click();
            } else if (dialog->template_id() == extrapolation_dialog::id) {
                // The decimal comma is deliberate input: "0,25" has to be read as 0.25, which the
                // first line of GRAFIC3.DAT confirms below.
                dynamic_cast<QLineEdit*>(dialog->control(extrapolation_dialog::new_initial_x))->setText("0,25");
                dynamic_cast<QLineEdit*>(dialog->control(extrapolation_dialog::new_final_x))->setText("11");
                dynamic_cast<QLineEdit*>(dialog->control(extrapolation_dialog::point_count))->setText("60");
            }
            dynamic_cast<QPushButton*>(dialog->control(dialog_ok))->click();
            return;
        }
        // A message box fails the test but is still clicked away, since leaving it open would
        // block the journey.
        if (auto* box = dynamic_cast<QMessageBox*>(modal)) {
            ADD_FAILURE() << "unexpected message: " << box->text().toStdString();
            box->buttons().front()->click();
            return;
        }
        if (modal) return;
        if (stage == Stage::starting) {
            if (QAction* graph = find_item(platform, "&Graph 2D")) {
                // The stage changes before trigger(), which emits its signal at once: a step that
                // runs while the action is still in progress must not trigger the item again.
                stage = Stage::building;
                graph->trigger();
            }
        } else if (stage == Stage::building && !dialogs.empty() && dialogs.back() == caption_dialog::id) {
            // Reached only with the caption dialog answered and no modal widget left open.
            if (QAction* exit = find_item(platform, "&Main menu")) {
                stage = Stage::done;
                exit->trigger();
            }
        }
    };
    const int status = qt_test::run_journey(
        platform, [&](Platform&) { viewer.viewer_main(); }, step,
        [&] { return "stage " + std::to_string(static_cast<int>(stage)); });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(stage, Stage::done);
    // Comparing the whole list checks the order and also that no dialog was shown twice.
    EXPECT_EQ(dialogs, (std::vector<int>{settings_dialog::id, extrapolation_dialog::id, caption_dialog::id}));

    // The curve files of the request.
    const std::vector<std::string> curve = dir.lines("GRAFIC3.DAT");
    // The 60 typed as the point count gives 60 lines, running from the typed 0.25 to 11, written
    // as 0.11E+02.
    ASSERT_EQ(curve.size(), 60u);
    EXPECT_EQ(curve.front().substr(0, 13), "0.2500000E+00");
    EXPECT_EQ(curve.back().substr(0, 13), "0.1100000E+02");
    EXPECT_EQ(dir.lines("Predict_sup.dat").size(), 60u);

    // The picture: the plot frame, a data point and a curve pixel are not white.
    const QImage& image = platform.canvas().image();
    const GraphMemory& m = viewer.graph_memory;
    // The bounds are tested before pixel() is called, so a point mapped off the image counts as
    // white and fails its check. The mask drops the alpha byte and compares colour only.
    auto not_white = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < image.width() && y < image.height() &&
               (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
    };
    const int mid_row = (m.plot_area.top + m.plot_area.bottom) / 2;
    EXPECT_TRUE(not_white(m.plot_area.left, mid_row)) << "left edge of the frame";
    EXPECT_TRUE(not_white(m.plot_area.right, mid_row)) << "right edge of the frame";
    // Data coordinates go through a map built from the scaling and plot area the viewer left in
    // memory, so the test looks where that scaling places the point.
    auto pixel_of = [&](float x, float y) {
        const PlotMap map = plot_map(m.scaling, m.plot_area);
        return not_white(map.column(x), map.row(y));
    };
    EXPECT_TRUE(pixel_of(m.data_points.data_x[5], m.data_points.data_y[5])) << "data point 5";
    EXPECT_TRUE(pixel_of(m.fitted_curves.fit_curve_x[30], m.fitted_curves.fit_curve_y[30]))
        << "curve point 30";
}

}  // namespace
}  // namespace curvola
