/*
 * Checks the Qt dialogs that are built from resource templates, and the icons they show. A table
 * of expected values, kept apart from the templates themselves, drives three tests: one reads the
 * template data, one compares the built widgets with it, and two more of the suite's runs go
 * through a modal loop to see which id closes the dialog. Each dialog goes through dialog_init,
 * setting of values, dialog_run_modal where user input is needed, reading back and dialog_release,
 * in that order. Since dialog_run_modal blocks, the simulated user is armed with when_modal
 * beforehand and acts from inside the dialog's event loop. Plain tests at the end cover an unknown
 * template and the icon pictures.
 */
#include <algorithm>
#include <set>

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/qt/qt_platform_impl.h"
#include "platform/qt/template_dialog.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"
#include "tests/platform/qt/qt_test_support.h"
#include "tests/platform/qt/window_fixture.h"

namespace curvola {
namespace {

// What one template must contain. The key and closing tests also lean on the order of ids: the
// first must be an edit box or a check box, and OK and Cancel must come last.
struct TemplateCase {
    int id;
    const char* caption;
    // In template units, not pixels; the build test converts them with x_pixels and y_pixels
    // before comparing.
    int width, height;
    std::vector<int> ids;  // controls with an id, in template (tab) order
    const char* icon;      // nullptr: none
};

// GoogleTest accepts only letters, digits and underscores here and needs a different name for each
// case, so the ids in the table must be distinct and not negative.
std::string case_name(const testing::TestParamInfo<TemplateCase>& info) {
    return "template_" + std::to_string(info.param.id);
}

// GoogleTest finds this through the argument's namespace, so it has to stay beside TemplateCase;
// without it a failing case is printed as raw bytes.
void PrintTo(const TemplateCase& c, std::ostream* os) { *os << "template " << c.id; }

class DialogTemplateTest : public qt_test::WindowTest, public testing::WithParamInterface<TemplateCase> {};

// A new row runs through every DialogTemplateTest, so it must also meet the needs of the key test:
// at least two enabled stops ahead of OK and Cancel.
const TemplateCase template_cases[] = {
    {caption_dialog::id, "Quoral - 2D Graph (Caption)", 301, 135,
     {caption_dialog::title_line_1, caption_dialog::title_line_2, caption_dialog::legend_line_1,
      caption_dialog::legend_text, caption_dialog::x_axis_title, caption_dialog::y_axis_title,
      caption_dialog::function_line, dialog_ok, dialog_cancel},
     nullptr},
    {settings_dialog::id, "Quoral - 2D Graph (Settings)", 247, 151,
     {settings_dialog::error_bars, settings_dialog::bands, settings_dialog::grid, settings_dialog::extrapolate,
      settings_dialog::different_colors, settings_dialog::axes_equal, dialog_ok, dialog_cancel},
     "CHILDICON"},
    {extrapolation_dialog::id, "Quoral - 2D Graph (Extrapolation)", 267, 118,
     {extrapolation_dialog::old_initial_x, extrapolation_dialog::old_final_x, extrapolation_dialog::new_initial_x,
      extrapolation_dialog::new_final_x, extrapolation_dialog::point_count, dialog_ok, dialog_cancel},
     "CHILDICON"},
    {options_dialog::id, "Quoral - Tools: 2D Graph (Options)", 187, 104,
     {options_dialog::grid, options_dialog::function_colors, options_dialog::axes_equal, dialog_ok, dialog_cancel},
     "FRAMEICON"},
};

TEST_P(DialogTemplateTest, TemplateHoldsItsControlsInOrder) {
    const TemplateCase& c = GetParam();
    const DialogTemplate* t = find_dialog_template(c.id);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->caption, c.caption);
    EXPECT_EQ(t->width, c.width);
    EXPECT_EQ(t->height, c.height);
    std::vector<int> ids;
    int icons = 0;
    for (const DialogControl& control : t->controls) {
        // An id of -1 marks a control the program never addresses, so it takes no part in the
        // order check.
        if (control.id != -1) ids.push_back(control.id);
        if (control.kind == ControlKind::icon) {
            ++icons;
            EXPECT_EQ(control.text, c.icon);
        }
    }
    EXPECT_EQ(ids, c.ids);
    // The loop compares an icon's name only when it meets an icon; this count catches one that is
    // missing or doubled.
    EXPECT_EQ(icons, c.icon ? 1 : 0);
}

TEST_P(DialogTemplateTest, BuildsWithItsControlsAndReadsBack) {
    const TemplateCase& c = GetParam();
    // Stops the test on failure, because what follows uses the open dialog through a pointer.
    ASSERT_TRUE(p.dialog_init(c.id));
    TemplateDialog* dialog = platform.open_dialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), c.caption);
    EXPECT_EQ(dialog->size(), QSize(dialog->x_pixels(c.width), dialog->y_pixels(c.height)));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
    const DialogTemplate* t = find_dialog_template(c.id);
    for (const DialogControl& control : t->controls) {
        if (control.id == -1) continue;
        QWidget* widget = dialog->control(control.id);
        ASSERT_NE(widget, nullptr) << control.id;
        EXPECT_EQ(widget->pos(), QPoint(dialog->x_pixels(control.x), dialog->y_pixels(control.y))) << control.id;
        // Height must match exactly, while width is only a lower bound in the checks below.
        EXPECT_EQ(widget->height(), dialog->y_pixels(control.height)) << control.id;
        // Wider only where the text needs it.
        EXPECT_GE(widget->width(), dialog->x_pixels(control.width)) << control.id;
        // Anything narrower than the size hint would cut off the check box's caption.
        if (control.kind == ControlKind::check_box) {
            EXPECT_GE(widget->width(), widget->sizeHint().width()) << control.id;
        }
        switch (control.kind) {
            case ControlKind::edit_box:
                p.dialog_set_text(control.id, " X i =    1.000000    ");
                // The text set has 22 characters, so asking for 25 adds three blanks and asking
                // for 6 cuts it to " X i =". The result has exactly the length asked for.
                EXPECT_EQ(p.dialog_get_text(control.id, 25), " X i =    1.000000       ") << control.id;
                EXPECT_EQ(p.dialog_get_text(control.id, 6), " X i =") << control.id;
                p.dialog_set_logical(control.id, DialogLogical::enabled, false);
                EXPECT_FALSE(widget->isEnabled()) << control.id;
                break;
            case ControlKind::check_box:
                EXPECT_EQ(dynamic_cast<QCheckBox*>(widget)->text().toStdString(), control.text);
                // Setting both states in turn shows that each call takes effect, whatever state
                // the box began in.
                p.dialog_set_logical(control.id, DialogLogical::state, true);
                EXPECT_TRUE(p.dialog_get_logical(control.id)) << control.id;
                p.dialog_set_logical(control.id, DialogLogical::state, false);
                EXPECT_FALSE(p.dialog_get_logical(control.id)) << control.id;
                p.dialog_set_logical(control.id, DialogLogical::enabled, false);
                EXPECT_FALSE(widget->isEnabled()) << control.id;
                break;
            case ControlKind::push_button: {
                auto* button = dynamic_cast<QPushButton*>(widget);
                ASSERT_NE(button, nullptr);
                EXPECT_EQ(button->text().toStdString(), control.text);
                // QDialog clicks a default or auto-default button on Enter by itself, and Qt makes
                // buttons in a dialog auto-default unless told otherwise. Both must be off for
                // Enter to follow the rules tested in KeysReplaceTheTextAndCloseWithTheRightId.
                EXPECT_FALSE(button->isDefault() || button->autoDefault()) << control.id;
                break;
            }
            default:
                break;
        }
    }
    // A frame's top line runs through the middle of its title, so boxes placed below the title sit inside it.
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        const QImage picture = box->grab().toImage();
        const QRgb window = box->palette().color(QPalette::Window).rgb();
        // Near the right edge, so that the scan down meets the frame's line and not the letters of
        // a title at the left.
        const int column = picture.width() - 4;
        // Ends as the first row that differs from the background. If no line is drawn it ends as
        // the picture's height, which fails the comparison.
        int line = 0;
        while (line < picture.height() && picture.pixel(column, line) == window) ++line;
        // With a font 16 pixels high the line is expected at row 8; a box without a title has it
        // at row 0.
        const int expected = box->title().isEmpty() ? 0 : QFontMetrics(box->font()).height() / 2;
        EXPECT_EQ(line, expected) << box->title().toStdString();
    }
    // Text labels have a null pixmap and are passed over, so this turns true only for a picture of
    // 32 by 32.
    bool icon_shown = false;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->pixmap().isNull()) icon_shown = label->pixmap().size() == QSize(32, 32);
    EXPECT_EQ(icon_shown, c.icon != nullptr);
    // The dialog pointer must not be used after this; open_dialog giving null shows that the
    // platform has let go of it.
    p.dialog_release();
    EXPECT_EQ(platform.open_dialog(), nullptr);
}

// OK gives 1; Cancel and the Esc key give 2.
TEST_P(DialogTemplateTest, ClosingIdIsTheButtonPressed) {
    const TemplateCase& c = GetParam();
    const struct {
        const char* how;
        int expected;
    } closings[] = {{"ok", dialog_ok}, {"cancel", dialog_cancel}, {"escape", dialog_cancel}};
    for (const auto& closing : closings) {
        ASSERT_TRUE(p.dialog_init(c.id));
        // In an edit box this differs from what is typed later, so reading "0,5 " back proves that
        // the typed text arrived.
        p.dialog_set_text(c.ids.front(), "old");
        const std::string how = closing.how;
        // Must be armed before dialog_run_modal, which does not return until the dialog closes.
        // The timer waits for the modal dialog and then runs this once; the lambda holds its own
        // copies of how and first.
        qt_test::when_modal<TemplateDialog>([how, first = c.ids.front()](TemplateDialog* dialog) {
            // Type into the first control as a user would.
            if (auto* edit = dynamic_cast<QLineEdit*>(dialog->control(first))) edit->setText("0,5");
            // A click toggles, so the final check for true relies on the box being unchecked after
            // each dialog_init.
            if (auto* box = dynamic_cast<QCheckBox*>(dialog->control(first))) box->click();
            if (how == "ok") dynamic_cast<QPushButton*>(dialog->control(dialog_ok))->click();
            if (how == "cancel") dynamic_cast<QPushButton*>(dialog->control(dialog_cancel))->click();
            if (how == "escape") {
                // sendEvent delivers at once and does not take ownership, so the event can live on
                // the stack.
                QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QCoreApplication::sendEvent(dialog, &escape);
            }
        });
        EXPECT_EQ(p.dialog_run_modal(), closing.expected) << closing.how;
        // Both lookups must give the same template, since begin and end have to belong to one
        // container. The result is dereferenced unchecked, which relies on the first id being in
        // the template.
        const DialogControl& first = *std::find_if(
            find_dialog_template(c.id)->controls.begin(), find_dialog_template(c.id)->controls.end(),
            [&](const DialogControl& control) { return control.id == c.ids.front(); });
        if (first.kind == ControlKind::edit_box) {
            // Values stay readable between the end of the modal run and dialog_release, after
            // Cancel and Esc too: the platform does not restore the old ones.
            EXPECT_EQ(p.dialog_get_text(c.ids.front(), 4), "0,5 ") << closing.how;
        } else {
            EXPECT_TRUE(p.dialog_get_logical(c.ids.front())) << closing.how;
        }
        p.dialog_release();
    }
}

// Keys as a user gives them: the dialog opens on its first tab stop with an
// edit box's text selected, so typing replaces it; Tab selects the next box's
// text; Enter (Return or the keypad's) is OK unless a button has the focus, and
// not with Ctrl or Shift held; Space presses a focused button.
TEST_P(DialogTemplateTest, KeysReplaceTheTextAndCloseWithTheRightId) {
    const TemplateCase& c = GetParam();
    const DialogTemplate& t = *find_dialog_template(c.id);
    // The extrapolation dialog shows its old values in disabled boxes, as the program does.
    const std::set<int> disabled =
        c.id == extrapolation_dialog::id
            ? std::set<int>{extrapolation_dialog::old_initial_x, extrapolation_dialog::old_final_x}
            : std::set<int>{};
    // With its two old values disabled, the extrapolation dialog is expected to open on
    // new_initial_x.
    std::vector<int> stops;  // enabled edit boxes, check boxes and buttons in tab order
    for (const DialogControl& control : t.controls)
        if (control.kind == ControlKind::edit_box || control.kind == ControlKind::check_box ||
            control.kind == ControlKind::push_button)
            if (!disabled.count(control.id)) stops.push_back(control.id);
    // Shift+Tab from the first stop wraps round to Cancel, and a second one reaches OK, so "BE"
    // gives Cancel and "BBS" gives OK. In "CX" and "HX" the Escape tells whether the Enter before
    // it was ignored: had that closed the dialog, the answer would be OK. "CHE" shows that a plain
    // Enter still works after both.
    const struct {
        const char* keys;  // T: Tab, B: Shift+Tab, E: Enter, K: keypad Enter, C: Ctrl+Enter,
                           // H: Shift+Enter, S: Space, X: Escape
        int expected;
    } rows[] = {{"E", dialog_ok},   {"TE", dialog_ok},  {"BE", dialog_cancel}, {"BS", dialog_cancel},
                {"BBS", dialog_ok}, {"BBE", dialog_ok}, {"X", dialog_cancel},  {"K", dialog_ok},
                {"CX", dialog_cancel}, {"HX", dialog_cancel}, {"CHE", dialog_ok}};
    for (const auto& row : rows) {
        ASSERT_TRUE(p.dialog_init(c.id));
        // The id in the text makes each box's content different, so the selected text also tells
        // which box it came from.
        for (const DialogControl& control : t.controls)
            if (control.kind == ControlKind::edit_box) p.dialog_set_text(control.id, "old " + std::to_string(control.id));
        // Done before the dialog runs, so that the opening focus already skips these boxes.
        for (int id : disabled) p.dialog_set_logical(id, DialogLogical::enabled, false);
        int focused_first = 0;
        QString selected_first, selected_after_tab;
        const std::string keys = row.keys;
        // Capturing by reference works because the lambda runs inside dialog_run_modal, while
        // these locals are still alive.
        qt_test::when_modal<TemplateDialog>([&, keys](TemplateDialog* dialog) {
            QWidget* focus = dialog->focusWidget();
            for (int id : c.ids)
                if (dialog->control(id) == focus) focused_first = id;
            if (auto* edit = qobject_cast<QLineEdit*>(focus)) {
                // Read before typing, which replaces the selection.
                selected_first = edit->selectedText();
                QTest::keyClicks(edit, "typed");
            }
            for (char key : keys) {
                // A key after the one that closed the dialog would answer it again.
                if (!dialog->isVisible()) break;
                // Asked afresh for each key, because Tab and Shift+Tab move the focus.
                QWidget* target = dialog->focusWidget();
                switch (key) {
                    case 'T': QTest::keyClick(target, Qt::Key_Tab); break;
                    case 'B': QTest::keyClick(target, Qt::Key_Tab, Qt::ShiftModifier); break;
                    case 'E': QTest::keyClick(target, Qt::Key_Return); break;
                    // Qt has separate codes for the keypad's Enter and for Return, and the keypad
                    // one carries a modifier, so a handler that accepted only unmodified keys
                    // would miss it.
                    case 'K': QTest::keyClick(target, Qt::Key_Enter, Qt::KeypadModifier); break;
                    case 'C': QTest::keyClick(target, Qt::Key_Return, Qt::ControlModifier); break;
                    case 'H': QTest::keyClick(target, Qt::Key_Return, Qt::ShiftModifier); break;
                    case 'S': QTest::keyClick(target, Qt::Key_Space); break;
                    case 'X': QTest::keyClick(target, Qt::Key_Escape); break;
                }
                if (key == 'T')
                    if (auto* edit = qobject_cast<QLineEdit*>(dialog->focusWidget())) selected_after_tab = edit->selectedText();
            }
        });
        EXPECT_EQ(p.dialog_run_modal(), row.expected) << row.keys;
        EXPECT_EQ(focused_first, stops.front()) << row.keys;
        const DialogControl& first = *std::find_if(t.controls.begin(), t.controls.end(),
                                                   [&](const DialogControl& d) { return d.id == stops.front(); });
        if (first.kind == ControlKind::edit_box) {
            EXPECT_EQ(selected_first.toStdString(), "old " + std::to_string(first.id)) << row.keys;
            // Five typed letters and one blank of padding. Had the old text not been selected,
            // some of it would remain: typing in front of it would give "typedo".
            EXPECT_EQ(p.dialog_get_text(first.id, 6), "typed ") << row.keys;
        }
        const int second = stops[1];
        // Only "TE" tabs forward, and only an edit box has text to select, so other rows and
        // dialogs whose second stop is a check box skip this.
        if (std::string(row.keys) == "TE" && find_if(t.controls.begin(), t.controls.end(), [&](const DialogControl& d) {
                                                 return d.id == second;
                                             })->kind == ControlKind::edit_box) {
            EXPECT_EQ(selected_after_tab.toStdString(), "old " + std::to_string(second)) << row.keys;
        }
        p.dialog_release();
    }
}

INSTANTIATE_TEST_SUITE_P(Templates, DialogTemplateTest, testing::ValuesIn(template_cases), case_name);

// Uses the same window fixture without a parameter, so its test runs once and not for each
// template.
class DialogTemplates : public qt_test::WindowTest {};

// After a refused dialog_init the other calls still answer: the run reports Cancel, text comes
// back as blanks of the length asked for, and a logical is false. A caller that ignores the
// refusal thus sees a cancelled dialog.
TEST_F(DialogTemplates, UnknownTemplateIsRefusedAndCancels) {
    EXPECT_EQ(find_dialog_template(103), nullptr);
    EXPECT_FALSE(p.dialog_init(103));
    EXPECT_EQ(p.dialog_run_modal(), dialog_cancel);
    EXPECT_EQ(p.dialog_get_text(1000, 3), "   ");
    EXPECT_FALSE(p.dialog_get_logical(1006));
}

TEST(Icons, ThirtyTwoSquareInSixteenColours) {
    // QPixmap needs an application object, and this test has no window fixture to provide one.
    qt_test::application();
    const struct {
        const char* name;
        std::vector<unsigned> colours;  // the background first
    } cases[] = {
        {"CHILDICON", {0x0000FF, 0xFF0000, 0x00FF00, 0xFFFFFF}},
        {"FRAMEICON", {0x0000FF, 0xFFFF00, 0xFF0000}},
    };
    for (const auto& c : cases) {
        const char* const* xpm = find_icon_xpm(c.name);
        ASSERT_NE(xpm, nullptr) << c.name;
        const QImage image = QPixmap(xpm).toImage();
        EXPECT_EQ(image.size(), QSize(32, 32)) << c.name;
        std::set<unsigned> used;
        // The mask drops the alpha byte so that pixels compare with the plain RGB values in the
        // table; the set then holds each colour once.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) used.insert(image.pixel(x, y) & 0xFFFFFFu);
        EXPECT_LE(used.size(), 16u) << c.name;
        for (unsigned colour : c.colours) EXPECT_TRUE(used.count(colour)) << c.name << " " << std::hex << colour;
        // The background must cover more than half of the 1024 pixels, so at least 513.
        EXPECT_GT(qt_test::pixels_of(image, c.colours[0]).size(), 32u * 32u / 2) << c.name;
    }
    EXPECT_EQ(find_icon_xpm("OTHER"), nullptr);
}

}  // namespace
}  // namespace curvola
