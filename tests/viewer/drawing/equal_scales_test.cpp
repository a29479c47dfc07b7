/*
 * Checks when the viewer offers to give both axes the same scale, what the message says and what
 * each answer does to the scales. The tests write a pair of scales straight into graph memory and
 * call ask_equal_scales, with the button presses scripted beforehand. Two pieces of state link
 * successive calls on one viewer: the flag that the question has been asked, and the answer kept
 * with the scaling.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/support/viewer_scene.h"
#include "viewer/drawing/axis_scaling.h"
#include "viewer/viewer.h"
#include "viewer/drawing/drawing.h"

namespace curvola {
namespace {

// Starts with the point that ends the first line, so the cases below give that line without it.
const std::string question_tail =
    ".\n\n     Do you want to impose the same value for both?"
    "\n\n     Suggestion: answer yes just for contour of maps.";

TEST(EqualScales, MessageText) {
    struct Case {
        float x, y;
        std::string first_line;
    } cases[] = {
        {179.5f, 359, "The x and y scales are:   179.5000    and    359.0000"},
        // The exponent field leaves no blank before "and".
        {0.05f, 0.2f, "The x and y scales are:  5.0000001E-02and   0.2000000"},
        // A positional field of a whole number ends in a point.
        {1000000, 3000000, "The x and y scales are:   1000000.    and    3000000."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first_line);
        // The whole text is compared, so the blanks around the numbers count too.
        EXPECT_EQ(equal_scales_message(c.x, c.y), c.first_line + question_tail);
    }
}

// Each build overwrites both scales, as a redraw would, while the asked flag and the stored answer
// survive from one build to the next.
struct Asking : ViewerScene {
    // One build or redraw with these scales as the axis scaling left them.
    void build(float x_scale, float y_scale) {
        viewer.graph_memory.scaling.x.scale = x_scale;
        viewer.graph_memory.scaling.y.scale = y_scale;
        ask_equal_scales(viewer);
    }
    const ScalingState& scaling() const { return viewer.graph_memory.scaling; }
};

TEST(EqualScales, WhenTheQuestionIsAsked) {
    // The question needs axes set to 1 : 1, no earlier question, unequal scales and a ratio of at
    // most 5: 1 and 5 still ask, 1 and 5.01 do not.
    struct Case {
        const char* name;
        bool axes_equal, asked_before;
        float x, y;
        int answer;  // the button pressed, when asked
        bool asked;
        float x_after, y_after;
    } cases[] = {
        {"ratio 2, Yes", true, false, 179.5f, 359, message_box_yes, true, 179.5f, 179.5f},
        {"ratio 2, No", true, false, 179.5f, 359, message_box_no, true, 179.5f, 359},
        {"x the larger, Yes", true, false, 359, 179.5f, message_box_yes, true, 179.5f, 179.5f},
        {"ratio exactly 5", true, false, 1, 5, message_box_no, true, 1, 5},
        {"ratio 5.01", true, false, 1, 5.01f, message_box_yes, false, 1, 5.01f},
        {"equal scales", true, false, 3, 3, message_box_yes, false, 3, 3},
        {"axes not 1 : 1", false, false, 179.5f, 359, message_box_yes, false, 179.5f, 359},
        {"asked earlier in the run", true, true, 179.5f, 359, message_box_yes, false, 179.5f, 359},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Asking a;
        a.viewer.axes_equal_option = c.axes_equal;
        // Only the flag is set here, not a stored Yes, so the case asked earlier keeps 179.5 and
        // 359 as they are.
        a.viewer.scale_question_asked = c.asked_before;
        // An answer is scripted even where no question is expected; a question asked by mistake
        // then shows up in the messages and, after Yes, in the scales.
        a.platform.message_box_script = {c.answer};
        a.build(c.x, c.y);
        // The scales from before the question are recorded in every case, also when nothing is
        // asked.
        EXPECT_EQ(a.scaling().x_scale_before_question, c.x);
        EXPECT_EQ(a.scaling().y_scale_before_question, c.y);
        EXPECT_EQ(a.scaling().x.scale, c.x_after);
        EXPECT_EQ(a.scaling().y.scale, c.y_after);
        if (c.asked) {
            EXPECT_EQ(a.platform.calls_of("beep"), (std::vector<PlatformCall>{{"beep", {400, 100}, ""}}));
            ASSERT_EQ(a.platform.messages.size(), 1u);
            EXPECT_EQ(a.platform.messages[0].caption, "Attention");
            EXPECT_EQ(a.platform.messages[0].type, MessageBoxType::yes_no_exclamation);
            EXPECT_EQ(a.platform.messages[0].text, equal_scales_message(c.x, c.y));
            EXPECT_EQ(a.platform.shell_requests, 1);
            EXPECT_TRUE(a.viewer.scale_question_asked);
            EXPECT_EQ(a.scaling().scale_question_answer,
                      c.answer == message_box_yes ? ScaleQuestionAnswer::yes : ScaleQuestionAnswer::no);
        } else {
            EXPECT_TRUE(a.platform.calls_of("beep").empty());
            EXPECT_TRUE(a.platform.messages.empty());
            // When nothing is asked the flag stays as it was, so equal scales or a ratio above 5
            // do not use up the one question of the run.
            EXPECT_EQ(a.viewer.scale_question_asked, c.asked_before);
        }
    }
}

TEST(EqualScales, YesHoldsForLaterRedrawsWithoutAsking) {
    Asking a;
    a.viewer.axes_equal_option = true;
    a.platform.message_box_script = {message_box_yes};
    a.build(179.5f, 359);
    a.build(300, 600);  // a zoom: new scales for the larger canvas
    EXPECT_EQ(a.platform.messages.size(), 1u);
    EXPECT_EQ(a.platform.calls_of("beep").size(), 1u);
    // The stored Yes takes the smaller of the new scales, min(300, 600) = 300, and not the 179.5
    // agreed on before. The unreduced 600 remains available as the scale before the question.
    EXPECT_EQ(a.scaling().x.scale, 300.0f);
    EXPECT_EQ(a.scaling().y.scale, 300.0f);
    EXPECT_EQ(a.scaling().y_scale_before_question, 600.0f);
}

TEST(EqualScales, NoIsNeverAskedAgain) {
    Asking a;
    a.viewer.axes_equal_option = true;
    // The Yes in second place is there to expose a repeated question: it would bring y down from
    // 600 to 300 and add a second message.
    a.platform.message_box_script = {message_box_no, message_box_yes};
    a.build(179.5f, 359);
    a.build(300, 600);
    EXPECT_EQ(a.platform.messages.size(), 1u);
    EXPECT_EQ(a.scaling().x.scale, 300.0f);
    EXPECT_EQ(a.scaling().y.scale, 600.0f);
}

}  // namespace
}  // namespace curvola
