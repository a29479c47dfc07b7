// The program as it starts for real, with a hand that answers its message
// boxes: the text of each box goes to standard output, then its first button
// is clicked. A test runs it as a process of its own.
//
//   program_with_answers viewer         the viewer ("entered" printed first)
//   program_with_answers write NAME N   writes N bytes into NAME and commits
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_platform.h"
#include "runtime/text_file.h"
#include "viewer/viewer.h"

namespace {

// Runs as soon as the application object exists, before any window is shown.
void answer_message_boxes() {
    auto* timer = new QTimer(QCoreApplication::instance());
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [] {
        auto* box = dynamic_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || box->buttons().isEmpty()) return;
        std::printf("message: %s\n", box->text().toStdString().c_str());
        std::fflush(stdout);
        box->buttons().front()->click();
    });
    timer->start();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(answer_message_boxes)

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "viewer") {
        return curvola::run_qt_application(argc, argv, [](curvola::Platform& platform) {
            std::printf("entered\n");
            std::fflush(stdout);
            curvola::Viewer viewer(platform);
            viewer.viewer_main();
        });
    }
    if (mode == "write" && argc == 4) {
        const std::string name = argv[2];
        const std::size_t size = std::strtoul(argv[3], nullptr, 10);
        return curvola::run_qt_application(argc, argv, [name, size](curvola::Platform& platform) {
            // As the viewer does: the window closes without asking when the program ends.
            platform.set_exit_mode(curvola::exit_mode_no_persist);
            curvola::TextWriter writer = curvola::TextWriter::open_or_throw(name);
            writer.write(std::string(size, 'x'));
            writer.commit_or_throw();
        });
    }
    std::fprintf(stderr, "usage: program_with_answers viewer | write NAME BYTES\n");
    return 64;
}
