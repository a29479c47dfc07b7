/*
 * Checks how a math failure ends the program: a message is built from the function name, its
 * length and the kind of error, shown in one box, and the program then ends with status 0. The
 * first test covers the text alone, the second the report through a viewer. The third goes through
 * the hook that start_up() installs and that must go away with the viewer.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/checked_math.h"
#include "tests/support/viewer_scene.h"
#include "viewer/frame/math_error_report.h"

namespace curvola {
namespace {

TEST(MathErrorReport, Messages) {
    struct Case {
        const char* name;
        // Bounds the name: 5 cuts "log10   " to "log10", 0 and -4 leave it empty, and 99 still
        // stops at the end of "acos".
        int name_length;
        // Kinds 5 and 6 share one text; 0, 7 and -1 leave only the first sentence, without the
        // function name.
        int kind;
        const char* message;
    } cases[] = {
        {"log", 3, 1, "A error has occurred!  Function - log - \n       Error:  Argument domain"},
        {"log10   ", 5, 2, "A error has occurred!  Function - log10 - \n       Error:  Argument singularity"},
        {"exp", 3, 3, "A error has occurred!  Function - exp - \n       Error:  Overflow range"},
        {"exp", 3, 4, "A error has occurred!  Function - exp - \n       Error:  Underflow range"},
        {"sin", 3, 5, "A error has occurred!  Function - sin - \n       Error:  Loss of precision"},
        {"sin", 3, 6, "A error has occurred!  Function - sin - \n       Error:  Loss of precision"},
        {"sqrt", 0, 1, "A error has occurred!  Function -  - \n       Error:  Argument domain"},
        {"sqrt", -4, 1, "A error has occurred!  Function -  - \n       Error:  Argument domain"},
        {"acos", 99, 1, "A error has occurred!  Function - acos - \n       Error:  Argument domain"},
        {"log", 3, 0, "A error has occurred!"},
        {"log", 3, 7, "A error has occurred!"},
        {"log", 3, -1, "A error has occurred!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " length " + std::to_string(c.name_length) + " kind " +
                     std::to_string(c.kind));
        EXPECT_EQ(math_error_message(c.name, c.name_length, c.kind), c.message);
    }
}

TEST(MathErrorReport, ShowsTheMessageThenEndsWithStatusZero) {
    // 9 is no known kind, yet the box is shown and the program ends just the same.
    for (int kind : {1, 6, 9}) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        ViewerScene scene;
        EXPECT_EQ(exit_status_of([&] { report_math_error(scene.viewer, "sinh", kind); }), 0);
        ASSERT_EQ(scene.platform.messages.size(), 1u);
        EXPECT_EQ(scene.platform.messages[0].text, math_error_message("sinh", 4, kind));
        EXPECT_EQ(scene.platform.messages[0].caption, "Attention");
        EXPECT_EQ(scene.platform.messages[0].type, MessageBoxType::ok_exclamation);
    }
}

TEST(MathErrorReport, StartUpInstallsTheHookForTheViewersLifetime) {
    {
        // The inner block destroys the viewer before the last check.
        ViewerScene scene;
        scene.viewer.start_up();
        // The call names no viewer, so only the installed hook can lead the failure to this scene.
        EXPECT_EQ(exit_status_of([] { (void)checked_log(-1.0); }), 0);
        ASSERT_EQ(scene.platform.messages.size(), 1u);
        EXPECT_EQ(scene.platform.messages[0].text,
                  "A error has occurred!  Function - log - \n       Error:  Argument domain");
    }
    // The viewer is gone: no hook is left to call it.
    EXPECT_EQ(exit_status_of([] { (void)checked_log(-1.0); }), std::nullopt);
}

}  // namespace
}  // namespace curvola
