#include "platform/qt/qt_platform.h"

#include <csignal>
#include <optional>
#include <string>
#include <utility>

#include <QApplication>

#include "platform/qt/message_box.h"
#include "platform/qt/qt_platform_impl.h"
#include "runtime/text_file.h"

namespace curvola {

void show_already_running_notice(const std::string& directory) {
    show_notice(QMessageBox::Warning, QStringLiteral("Attention"),
                QStringLiteral("Curvola is already running in the directory\n%1\nThis one ends now.")
                    .arg(QString::fromLocal8Bit(directory.c_str())),
                nullptr);
}

int run_qt_application(int argc, char** argv, std::function<void(Platform&)> entry) {
    // A file that grows past the user's size limit then fails its write with
    // "File too large" in the run-time error, instead of ending the program unseen.
    std::signal(SIGXFSZ, SIG_IGN);

    // Two programs in one directory would read each other's half of the
    // files they share; the second one leaves before it touches any. The lock
    // lasts as long as the program. It lies on the start directory itself,
    // opened once here: the program returns to that directory and reaches
    // its captions file through the same opening, whatever its name.
    HeldDirectory start_directory = HeldDirectory::current();
    const DirectoryLock lock = DirectoryLock::acquire(start_directory);
    const std::string directory = get_current_dir();
    if (lock.state() == DirectoryLock::State::taken) {
        QApplication application(argc, argv);
        show_already_running_notice(directory);
        return 1;
    }

    // The program's first steps need neither the window nor the application
    // object, so they run while both are made. The platform goes before the
    // application object does.
    std::optional<QApplication> application;
    QtPlatform platform(std::move(start_directory));
    platform.start(std::move(entry));
    application.emplace(argc, argv);
    // The platform ends the program itself, whichever window closes.
    application->setQuitOnLastWindowClosed(false);
    return platform.run();
}

}  // namespace curvola
