#include "platform/qt/qt_platform.h"

#include <csignal>
#include <optional>
#include <string>

#include <QApplication>

#include "platform/qt/message_box.h"
#include "platform/qt/qt_platform_impl.h"
#include "runtime/text_file.h"

namespace curvola {

int run_qt_application(int argc, char** argv, std::function<void(Platform&)> entry) {
    // A file that grows past the user's size limit then fails its write with
    // "File too large" in the run-time error, instead of ending the program unseen.
    std::signal(SIGXFSZ, SIG_IGN);

    // Two programs in one directory would read each other's half of the
    // files they share; the second one leaves before it touches any. The lock
    // lasts as long as the program.
    const std::string directory = get_current_dir();
    const DirectoryLock lock = DirectoryLock::acquire(directory);
    if (lock.state() == DirectoryLock::State::taken) {
        QApplication application(argc, argv);
        show_notice(QMessageBox::Critical, QStringLiteral("Curvola"),
                    QStringLiteral("Curvola is already running in the directory\n%1\nThis one ends now.")
                        .arg(QString::fromLocal8Bit(directory.c_str())),
                    nullptr);
        return 1;
    }

    // The program's first steps need neither the window nor the application
    // object, so they run while both are made. The platform goes before the
    // application object does.
    std::optional<QApplication> application;
    QtPlatform platform;
    platform.start(std::move(entry));
    application.emplace(argc, argv);
    // The platform ends the program itself, whichever window closes.
    application->setQuitOnLastWindowClosed(false);
    return platform.run();
}

}  // namespace curvola
