#pragma once
// A modal dialog built at run time from one of the resource templates:
// controls placed from dialog units, texts with their mnemonics, ids.
#include <map>
#include <string>
#include <vector>

#include <QDialog>

class QKeyEvent;

namespace curvola {

struct DialogControl;
struct DialogTemplate;

class TemplateDialog : public QDialog {
public:
    TemplateDialog(const DialogTemplate& dialog_template, QWidget* parent);

    // Dialog units to pixels, from the dialog font's average character size.
    int x_pixels(int dialog_units) const;
    int y_pixels(int dialog_units) const;

    void set_text(int id, const std::string& text);
    std::string text(int id) const;
    void set_checked(int id, bool checked);
    bool checked(int id) const;
    void set_control_enabled(int id, bool enabled);
    // Runs modally; the id of the button that closed it, 2 for Esc.
    int run();

    QWidget* control(int id) const;
    int template_id() const { return template_id_; }

    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The widget of one control, on this dialog, not yet placed.
    QWidget* make_control(const DialogControl& control);
    // The first enabled control that Tab stops at, in template order.
    QWidget* first_tab_stop() const;

    int template_id_;
    int base_x_ = 6, base_y_ = 13;
    std::map<int, QWidget*> controls_;
    std::vector<QWidget*> tab_stops_;  // edit boxes, check boxes and buttons in template order
};

}  // namespace curvola
