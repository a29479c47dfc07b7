// The frame's own commands on the canvas: print it, save it as a picture, copy it.
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QLineEdit>
#include <QPainter>
#include <QPrintDialog>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>

#include "platform/qt/frame_window.h"
#include "platform/qt/latin1.h"
#include "platform/qt/message_box.h"
#include "platform/qt/qt_platform_impl.h"

namespace curvola {

namespace {

// The pictures Save As writes: its entries in this order, the first the default.
struct PictureFormat {
    const char* label;
    const char* suffix;        // also the name of the format for the image writer
    const char* other_suffix;  // another suffix that names the format, or nullptr
};
constexpr PictureFormat picture_formats[] = {
    {"Bitmap", "bmp", nullptr},
    {"PNG", "png", nullptr},
    {"JPEG", "jpg", "jpeg"},
};

QString format_entry(const PictureFormat& format) {
    QString entry = latin1(format.label) + QStringLiteral(" (*.") + latin1(format.suffix);
    if (format.other_suffix) entry += QStringLiteral(" *.") + latin1(format.other_suffix);
    return entry + QLatin1Char(')');
}

const PictureFormat* format_of_entry(const QString& entry) {
    for (const PictureFormat& format : picture_formats)
        if (format_entry(format) == entry) return &format;
    return nullptr;
}

const PictureFormat* format_of_suffix(const QString& suffix) {
    for (const PictureFormat& format : picture_formats)
        if (suffix == QLatin1String(format.suffix) ||
            (format.other_suffix && suffix == QLatin1String(format.other_suffix)))
            return &format;
    return nullptr;
}

// Printing to a file offers the directory the program runs in, beside its
// graphs.
// Once the user has chosen a file, the printer keeps that one.
void offer_program_directory(QPrintDialog& dialog, const QPrinter& printer) {
    if (!printer.outputFileName().isEmpty()) return;
    auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!file) return;
    const QString proposed = QFileInfo(file->text()).fileName();
    file->setText(QDir::current().absolutePath() + QLatin1Char('/') + proposed);
}

}  // namespace

void QtPlatform::report_failure(const QString& text) {
    show_notice(QMessageBox::Warning, QStringLiteral("Attention"), text, frame_.get());
}

QPrinter& QtPlatform::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

// Qt's file dialog keeps its history and last folder in the user's Qt settings.
// The program keeps nothing between runs: its dialogs' settings go to a
// directory of the platform's, removed with it.
void QtPlatform::keep_dialog_settings_in_this_run() {
    if (dialog_settings_) return;
    dialog_settings_.emplace(QDir::tempPath() + QStringLiteral("/curvola-settings-XXXXXX"));
    // Where no such directory can be made, the settings go nowhere.
    const QString path = dialog_settings_->isValid() ? dialog_settings_->path() : QStringLiteral("/dev/null");
    for (QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        QSettings::setPath(format, QSettings::UserScope, path);
}

void QtPlatform::print_canvas() {
    keep_dialog_settings_in_this_run();
    QPrintDialog dialog(&printer(), frame_.get());
    set_dialog_title_bar(dialog, true);
    offer_program_directory(dialog, printer());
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
    keep_dialog_settings_in_this_run();
    QFileDialog dialog(frame_.get(), QStringLiteral("Save As"));
    set_dialog_title_bar(dialog, true);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList entries;
    for (const PictureFormat& format : picture_formats) entries << format_entry(format);
    dialog.setNameFilters(entries);
    // A name typed without a suffix takes the chosen entry's, before the dialog
    // asks whether to replace a file of that name.
    auto follow_entry = [&dialog](const QString& entry) {
        if (const PictureFormat* format = format_of_entry(entry)) dialog.setDefaultSuffix(latin1(format->suffix));
    };
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, follow_entry);
    dialog.selectNameFilter(entries.front());
    follow_entry(entries.front());
    for (;;) {
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
        QString name = dialog.selectedFiles().first();
        QString suffix = QFileInfo(name).suffix().toLower();
        if (suffix.isEmpty()) {
            if (const PictureFormat* chosen = format_of_entry(dialog.selectedNameFilter())) {
                suffix = latin1(chosen->suffix);
                name += QLatin1Char('.') + suffix;
            }
        }
        // The file holds the format its name says.
        const PictureFormat* format = format_of_suffix(suffix);
        if (!format) {
            QStringList known;
            for (const PictureFormat& f : picture_formats) {
                known << QStringLiteral(".") + latin1(f.suffix);
                if (f.other_suffix) known << QStringLiteral(".") + latin1(f.other_suffix);
            }
            report_failure(QStringLiteral("The file was not saved: a picture cannot be written as \".") + suffix +
                           QStringLiteral("\".\nName it with one of these suffixes: ") +
                           known.join(QStringLiteral(", ")) + QStringLiteral("."));
            // Back to Save As, with the name as it was typed.
            dialog.selectFile(QFileInfo(name).fileName());
            continue;
        }
        // Written whole or not at all: a file that fails half-way keeps what it held.
        QSaveFile file(name);
        bool saved = file.open(QIODevice::WriteOnly);
        if (saved) {
            QImageWriter writer(&file, format->suffix);
            saved = writer.write(canvas_.image()) && file.commit();
        }
        if (!saved) report_failure(QStringLiteral("The file could not be saved: ") + name);
        return;
    }
}

void QtPlatform::copy_canvas() {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setImage(canvas_.image());
}

}  // namespace curvola
