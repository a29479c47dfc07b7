// The equal-scales question: offered once per run for axes 1 : 1.
#include <algorithm>

#include "platform/platform.h"
#include "runtime/fixed_text.h"
#include "runtime/numbers.h"
#include "viewer/drawing/axis_scaling.h"
#include "viewer/viewer.h"
#include "viewer/drawing/drawing.h"

namespace curvola {

namespace {
// Inclusive limit: scales of 100 and 20 give 5 and can be asked about, 120 and 20 give 6 and are
// not.
constexpr float max_ratio_asked = 5.0f;
}

std::string equal_scales_message(float x_scale, float y_scale) {
    const std::string scales = format_free_real(x_scale) + "and " + format_free_real(y_scale);
    return "The x and y scales are:" + std::string(without_trailing_blanks(scales)) +
           ".\n\n     Do you want to impose the same value for both?"
           "\n\n     Suggestion: answer yes just for contour of maps.";
}

void ask_equal_scales(Viewer& viewer) {
    ScalingState& s = viewer.graph_memory.scaling;
    // Saved on each call, asked or not, because the scales may be overwritten below.
    s.x_scale_before_question = s.x.scale;
    s.y_scale_before_question = s.y.scale;
    if (s.x.scale != s.y.scale) {
        const float ratio = std::max(s.x.scale, s.y.scale) / std::min(s.x.scale, s.y.scale);
        if (ratio <= max_ratio_asked && viewer.axes_equal_option && !viewer.scale_question_asked) {
            viewer.platform.beep(400, 100);
            const int button =
                viewer.platform.show_message_box(equal_scales_message(s.x.scale, s.y.scale),
                                                 "Attention", MessageBoxType::yes_no_exclamation);
            // A result other than message_box_yes counts as a No.
            s.scale_question_answer =
                button == message_box_yes ? ScaleQuestionAnswer::yes : ScaleQuestionAnswer::no;
            viewer.shell_open_tutorial();
            viewer.scale_question_asked = true;
        }
    }
    // A Yes holds for every later redraw of the run, without asking again.
    if (viewer.scale_question_asked && s.scale_question_answer == ScaleQuestionAnswer::yes) {
        // Both end at the smaller scale: from 40 and 25, x drops to 25 and the second line changes
        // nothing; from 25 and 40, only y drops. Taking the smaller means no point moves farther
        // from its axis origin.
        if (s.x.scale >= s.y.scale) s.x.scale = s.y.scale;
        if (s.y.scale >= s.x.scale) s.y.scale = s.x.scale;
    }
}

}  // namespace curvola
