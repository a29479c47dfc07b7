/*
 * Runs the viewer inside the Qt application, on the platform it supplies.
 */
#include "platform/qt/qt_platform.h"
#include "viewer/viewer.h"

int main(int argc, char** argv) {
    return curvola::run_qt_application(argc, argv, [](curvola::Platform& platform) {
        curvola::Viewer viewer(platform);
        viewer.viewer_main();
    });
}
