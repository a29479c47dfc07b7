#pragma once
// The program's plain message boxes: a text shown as it is, with one OK button.
#include <QMessageBox>
#include <QString>

namespace curvola {

inline void show_notice(QMessageBox::Icon icon, const QString& caption, const QString& text, QWidget* parent) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace curvola
