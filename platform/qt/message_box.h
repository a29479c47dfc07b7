#pragma once
// The program's message boxes: a text shown as it is, a title bar with a close
// box that gives the box's Escape answer, and no other button on it.
#include <QMessageBox>
#include <QString>

#include "platform/qt/title_bar.h"

namespace curvola {

inline void prepare_message_box(QMessageBox& box) {
    box.setTextFormat(Qt::PlainText);
    set_dialog_title_bar(box, true);
}

// A notice with one OK button, run to its end.
inline void show_notice(QMessageBox::Icon icon, const QString& caption, const QString& text, QWidget* parent) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    prepare_message_box(box);
    box.exec();
}

}  // namespace curvola
