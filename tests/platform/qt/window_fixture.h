#pragma once
// The real window for a test: the application, the platform with its frame
// built, and the "PLOT" canvas at the size the test asks for.
#include <gtest/gtest.h>

#include "platform/qt/qt_platform_impl.h"
#include "tests/platform/qt/qt_test_support.h"
#include "viewer/canvas_sizes.h"

namespace curvola::qt_test {

class WindowTest : public testing::Test {
protected:
    // The canvas of `size`, as the viewer configures it; whether the window took it.
    bool use_canvas(CanvasSize size) {
        WindowConfig config = plot_config(size);
        return p.set_window_config(config);
    }

    QApplication& app = application();
    QtPlatform platform;
    Platform& p = platform;
};

}  // namespace curvola::qt_test
