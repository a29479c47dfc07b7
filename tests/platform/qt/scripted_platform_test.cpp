#include "tests/support/scripted_platform.h"

#include <QImage>
#include <gtest/gtest.h>

#include "platform/qt/canvas.h"
#include "resources/dialog_ids.h"
#include "runtime/program_exit.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/support/temp_dir.h"
#include "viewer/canvas_sizes.h"

namespace curvola {
namespace {

TEST(ScriptedPlatform, DialogsAnswerFromTheScriptAndRecordWhatWasShown) {
    ScriptedPlatform p;
    p.dialog_script.push_back(
        {extrapolation_dialog::id, {{extrapolation_dialog::new_initial_x, "0,5"}}, {}, dialog_ok});
    // Meant for the settings dialog: the caption editor that opens instead is cancelled.
    p.dialog_script.push_back({settings_dialog::id, {}, {{settings_dialog::error_bars, true}}, dialog_ok});
    const struct {
        int template_id;
        int expected;
    } runs[] = {{extrapolation_dialog::id, dialog_ok}, {caption_dialog::id, dialog_cancel},
                {options_dialog::id, dialog_cancel}};
    for (const auto& run : runs) {
        p.dialog_init(run.template_id);
        // The same controls are set whichever template is open, so ids that belong to another
        // template must be accepted as well.
        p.dialog_set_text(extrapolation_dialog::old_initial_x, " X i =    1.000000    ");
        p.dialog_set_logical(extrapolation_dialog::old_initial_x, DialogLogical::enabled, false);
        p.dialog_set_logical(options_dialog::grid, DialogLogical::state, false);
        EXPECT_EQ(p.dialog_run_modal(), run.expected) << run.template_id;
        p.dialog_release();
    }
    // Fatal on failure, because the checks below index the records. Cancelled runs are recorded
    // too: entry 2 is the options dialog, which ended in cancel.
    ASSERT_EQ(p.dialogs.size(), 3u);
    EXPECT_EQ(p.dialogs[0].texts.at(extrapolation_dialog::old_initial_x), " X i =    1.000000    ");
    EXPECT_FALSE(p.dialogs[0].enabled.at(extrapolation_dialog::old_initial_x));
    EXPECT_FALSE(p.dialogs[2].states.at(options_dialog::grid));
    // An answer for any template: texts come back padded or cut to the length asked.
    p.dialog_init(extrapolation_dialog::id);
    // Queued after dialog_init, so the script has to be consulted when the dialog runs.
    p.dialog_script.push_back({0, {{extrapolation_dialog::new_initial_x, "0,5"}}, {}, dialog_ok});
    EXPECT_EQ(p.dialog_run_modal(), dialog_ok);
    // The answer has three characters: asking for 5 adds two spaces, asking for 2 drops the "5".
    EXPECT_EQ(p.dialog_get_text(extrapolation_dialog::new_initial_x, 5), "0,5  ");
    EXPECT_EQ(p.dialog_get_text(extrapolation_dialog::new_initial_x, 2), "0,");
    p.dialog_release();
    p.dialog_init(settings_dialog::id);
    p.dialog_script.push_back({0, {}, {{settings_dialog::error_bars, true}}, dialog_ok});
    EXPECT_EQ(p.dialog_run_modal(), dialog_ok);
    EXPECT_TRUE(p.dialog_get_logical(settings_dialog::error_bars));
}

TEST(ScriptedPlatform, MessageBoxesWindowFontsAndIdleExit) {
    ScriptedPlatform p(1024, 768);
    p.message_box_script.push_back(message_box_yes);
    EXPECT_EQ(p.show_message_box("q", "Attention", MessageBoxType::yes_no_exclamation), message_box_yes);
    // The single scripted yes is used up, so a yes/no box falls back to no, and the ok box below
    // to ok.
    EXPECT_EQ(p.show_message_box("q", "Attention", MessageBoxType::yes_no_exclamation), message_box_no);
    EXPECT_EQ(p.show_message_box("m", "Attention", MessageBoxType::ok_exclamation), message_box_ok);
    ASSERT_EQ(p.messages.size(), 3u);
    EXPECT_EQ(p.messages[2].caption, "Attention");

    WindowConfig config;
    EXPECT_TRUE(p.set_window_config(config));
    // The call writes the size in effect back into the config, here the one given to the
    // constructor.
    EXPECT_EQ(config.x_pixels, 1024);
    EXPECT_EQ(config.y_pixels, 768);
    p.refused_widths = {superzoom_canvas.width};
    WindowConfig superzoom;
    superzoom.x_pixels = superzoom_canvas.width;
    superzoom.y_pixels = superzoom_canvas.height;
    // A refused width returns false, and the request is overwritten with the 1024 still in effect.
    EXPECT_FALSE(p.set_window_config(superzoom));
    EXPECT_EQ(superzoom.x_pixels, 1024);

    EXPECT_GE(p.set_font("t'ARIAL'h16"), 0);
    EXPECT_EQ(p.set_font("t'Tahoma'h16"), -1);

    p.idle_sleeps_before_exit = 2;
    p.sleep_ms(100);
    p.sleep_ms(100);
    EXPECT_THROW(p.sleep_ms(100), ProgramExit);
    // The sleep that throws is counted as well: 3 x 100 ms.
    EXPECT_EQ(p.slept_ms, 300);
}

TEST(ScriptedPlatform, RendersWhatWasDrawnIntoAPicture) {
    qt_test::application();
    TempDir dir;
    ScriptedPlatform p(small_canvas.width, small_canvas.height);
    p.enable_rendering();
    WindowConfig config;
    p.set_window_config(config);
    p.set_background_rgb(white_rgb);
    p.clear_screen();
    p.set_color_index(0);
    p.move_to(160, 424);
    p.draw_line_to(160, 431);
    ASSERT_TRUE(p.save_png((dir.path() / "graph.png").string()));
    const QImage image(QString::fromStdString((dir.path() / "graph.png").string()));
    EXPECT_EQ(image.size(), QSize(small_canvas.width, small_canvas.height));
    // Both end points are drawn, so y 424 to 431 gives 431 - 424 + 1 = 8 black pixels. The exact
    // count also fails if anything else in the picture is black.
    EXPECT_EQ(qt_test::pixels_of(image, 0x000000).size(), 8u);
}

}  // namespace
}  // namespace curvola
