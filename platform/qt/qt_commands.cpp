// The frame's own commands on the canvas: print it, save it as a picture, copy it.
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <QPrintDialog>
#include <QSaveFile>

#include "platform/qt/message_box.h"
#include "platform/qt/qt_platform_impl.h"

namespace curvola {

void QtPlatform::report_failure(const QString& text) {
    show_notice(QMessageBox::Warning, QStringLiteral("Attention"), text, frame_.get());
}

QPrinter& QtPlatform::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void QtPlatform::print_canvas() {
    QPrintDialog dialog(&printer(), frame_.get());
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter;
    if (!painter.begin(&printer())) {
        report_failure(QStringLiteral("The window could not be printed."));
        return;
    }
    // The whole canvas, as large as the page allows without distortion.
    const QImage& image = canvas_.image();
    const QRect page = painter.viewport();
    const QSize size = image.size().scaled(page.size(), Qt::KeepAspectRatio);
    painter.setViewport(page.x(), page.y(), size.width(), size.height());
    painter.setWindow(image.rect());
    painter.drawImage(0, 0, image);
    painter.end();
}

void QtPlatform::save_canvas() {
    QFileDialog dialog(frame_.get(), QStringLiteral("Save As"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters(
        {QStringLiteral("Bitmap (*.bmp)"), QStringLiteral("PNG (*.png)"), QStringLiteral("JPEG (*.jpg *.jpeg)")});
    dialog.setDefaultSuffix(QStringLiteral("bmp"));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& filter) {
        dialog.setDefaultSuffix(filter.contains(QStringLiteral("png"))   ? QStringLiteral("png")
                                : filter.contains(QStringLiteral("jpg")) ? QStringLiteral("jpg")
                                                                          : QStringLiteral("bmp"));
    });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString name = dialog.selectedFiles().first();
    // The file holds the format its name says; a name without a suffix holds a bitmap.
    const QString suffix = QFileInfo(name).suffix().toLower();
    const QByteArray format = suffix.isEmpty() ? QByteArrayLiteral("bmp") : suffix.toLatin1();
    const QList<QByteArray> writable = QImageWriter::supportedImageFormats();
    if (!writable.contains(format)) {
        QStringList suffixes;
        for (const QByteArray& known : writable) suffixes << QStringLiteral(".") + QString::fromLatin1(known);
        report_failure(QStringLiteral("The file was not saved: a picture cannot be written as \".") + suffix +
                       QStringLiteral("\".\nName it with one of these suffixes: ") + suffixes.join(QStringLiteral(", ")) +
                       QStringLiteral("."));
        return;
    }
    // Written whole or not at all: a file that fails half-way keeps what it held.
    QSaveFile file(name);
    bool saved = file.open(QIODevice::WriteOnly);
    if (saved) {
        QImageWriter writer(&file, format);
        saved = writer.write(canvas_.image()) && file.commit();
    }
    if (!saved) report_failure(QStringLiteral("The file could not be saved: ") + name);
}

void QtPlatform::copy_canvas() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(canvas_.image());
}

}  // namespace curvola
