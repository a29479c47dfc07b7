#include "platform/qt/template_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include "platform/qt/latin1.h"
#include "platform/qt/title_bar.h"
#include "resources/dialog_ids.h"
#include "resources/dialog_templates.h"
#include "resources/icons.h"

namespace curvola {

namespace {

// Dialog units: a quarter of the dialog font's average character width, an
// eighth of its height.
constexpr int dialog_units_per_char_width = 4, dialog_units_per_char_height = 8;
// An icon control holds an icon of this size, and a sunken frame's two pixels on each side.
constexpr int icon_size = 32, sunken_frame_width = 2;
// A group box's title starts this far in from the frame's left end, with this
// much room around its text.
constexpr int group_title_inset = 6, group_title_padding = 4;

// The template's face when installed, else the sans-serif face that ships here.
QFont dialog_font(const DialogTemplate& t) {
    QString face = latin1(t.font_face);
    if (!QFontDatabase::families().contains(face, Qt::CaseInsensitive)) face = QStringLiteral("Liberation Sans");
    QFont font(face);
    font.setPointSize(t.font_points > 0 ? t.font_points : 8);
    return font;
}

// A group box framed as the templates were laid out for: the frame's top line
// runs through the middle of the title, so boxes placed just below the title
// sit inside the frame rather than across its top.
class TemplateGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const QString text = title();
        const int top = text.isEmpty() ? 0 : metrics.height() / 2;
        const QRect frame = rect().adjusted(0, top, -1, -1);
        // An etched line: dark, with a light line one pixel inside and below.
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(palette().color(QPalette::Light));
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
        if (text.isEmpty()) return;
        const int width = metrics.horizontalAdvance(QString(text).remove(QLatin1Char('&'))) + group_title_padding;
        const QRect label(group_title_inset, 0, std::min(width, std::max(0, rect().width() - 2 * group_title_inset)),
                          metrics.height());
        painter.fillRect(label, palette().window());
        style()->drawItemText(&painter, label, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), text,
                              QPalette::WindowText);
    }
};

int mul_div(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    // Rounded to nearest, as dialog units are converted.
    return static_cast<int>((product >= 0 ? product + denominator / 2 : product - denominator / 2) / denominator);
}

}  // namespace

TemplateDialog::TemplateDialog(const DialogTemplate& t, QWidget* parent)
    : QDialog(parent), template_id_(t.id) {
    // A title bar without a system menu or close box.
    set_dialog_title_bar(*this, false);
    setWindowTitle(latin1(t.caption));
    setModal(true);
    const QFont font = dialog_font(t);
    setFont(font);
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    base_x_ = std::max(1, (letters / 26 + 1) / 2);
    base_y_ = std::max(1, metrics.height());
    setFixedSize(x_pixels(t.width), y_pixels(t.height));

    for (const DialogControl& c : t.controls) {
        QWidget* widget = make_control(c);
        if (!widget) continue;
        if (c.kind == ControlKind::icon) {
            // An icon control takes the icon's own size.
            const int side = icon_size + (c.sunken ? 2 * sunken_frame_width : 0);
            widget->setGeometry(x_pixels(c.x), y_pixels(c.y), side, side);
        } else {
            int width = x_pixels(c.width);
            // The substitute face runs wider than the template's: a text is never cut off.
            if (c.kind == ControlKind::check_box || c.kind == ControlKind::label)
                width = std::max(width, widget->sizeHint().width());
            widget->setGeometry(x_pixels(c.x), y_pixels(c.y), width, y_pixels(c.height));
        }
        widget->setEnabled(c.enabled);
        // Group boxes are frames drawn behind the controls they surround.
        if (c.kind == ControlKind::group_box) widget->lower();
        if (c.id != -1) controls_[c.id] = widget;
        if (c.kind == ControlKind::edit_box || c.kind == ControlKind::check_box || c.kind == ControlKind::push_button)
            tab_stops_.push_back(widget);
    }

    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget* TemplateDialog::make_control(const DialogControl& c) {
    const QString text = latin1(c.text);
    switch (c.kind) {
        case ControlKind::group_box: return new TemplateGroupBox(text, this);
        case ControlKind::label: {
            auto* label = new QLabel(text, this);
            label->setTextFormat(Qt::PlainText);
            return label;
        }
        case ControlKind::edit_box: {
            auto* edit = new QLineEdit(text, this);
            edit->setFrame(true);
            return edit;
        }
        case ControlKind::check_box: return new QCheckBox(text, this);
        case ControlKind::push_button: {
            auto* button = new QPushButton(text, this);
            // No button is the default; Enter is handled by the dialog itself.
            button->setAutoDefault(false);
            button->setDefault(false);
            const int id = c.id;
            QObject::connect(button, &QPushButton::clicked, this, [this, id] { done(id); });
            return button;
        }
        case ControlKind::icon: {
            auto* label = new QLabel(this);
            if (const char* const* xpm = find_icon_xpm(c.text.c_str())) label->setPixmap(QPixmap(xpm));
            if (c.sunken) label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            return label;
        }
    }
    return nullptr;
}

int TemplateDialog::x_pixels(int du) const { return mul_div(du, base_x_, dialog_units_per_char_width); }
int TemplateDialog::y_pixels(int du) const { return mul_div(du, base_y_, dialog_units_per_char_height); }

QWidget* TemplateDialog::control(int id) const {
    auto it = controls_.find(id);
    return it == controls_.end() ? nullptr : it->second;
}

void TemplateDialog::set_text(int id, const std::string& text) {
    QWidget* widget = control(id);
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        edit->setText(latin1(text));
        edit->setCursorPosition(0);
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        button->setText(latin1(text));
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        label->setText(latin1(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        group->setTitle(latin1(text));
    }
}

std::string TemplateDialog::text(int id) const {
    QWidget* widget = control(id);
    QString text;
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) text = edit->text();
    else if (auto* button = qobject_cast<QAbstractButton*>(widget)) text = button->text();
    else if (auto* label = qobject_cast<QLabel*>(widget)) text = label->text();
    else if (auto* group = qobject_cast<QGroupBox*>(widget)) text = group->title();
    return to_latin1(text);
}

void TemplateDialog::set_checked(int id, bool checked) {
    if (auto* box = qobject_cast<QCheckBox*>(control(id))) box->setChecked(checked);
}

bool TemplateDialog::checked(int id) const {
    auto* box = qobject_cast<QCheckBox*>(control(id));
    return box && box->isChecked();
}

void TemplateDialog::set_control_enabled(int id, bool enabled) {
    if (QWidget* widget = control(id)) widget->setEnabled(enabled);
}

QWidget* TemplateDialog::first_tab_stop() const {
    for (QWidget* widget : tab_stops_)
        if (widget->isEnabled()) return widget;
    return nullptr;
}

int TemplateDialog::run() {
    // The dialog opens with the focus on its first tab stop; typing replaces an edit box's text.
    if (QWidget* first = first_tab_stop()) {
        first->setFocus(Qt::TabFocusReason);
        if (auto* edit = qobject_cast<QLineEdit*>(first)) edit->selectAll();
    }
    return exec();
}

void TemplateDialog::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if (!enter || modifiers != Qt::NoModifier) {
        QDialog::keyPressEvent(event);
        return;
    }
    // No button is the default: Enter presses the focused button, and is OK anywhere else.
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button) button = qobject_cast<QPushButton*>(control(dialog_ok));
    if (button && button->isEnabled()) button->click();
    event->accept();
}

void TemplateDialog::reject() { done(dialog_cancel); }

}  // namespace curvola
