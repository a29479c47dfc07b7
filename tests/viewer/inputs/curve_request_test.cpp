/*
 * Follows an extrapolation request from the dialog boxes to the finished curve file, and tests the
 * small helpers for the request file, the done marker and the decimal comma by themselves. Dialog
 * answers are queued before request_curve_files runs, and each showing takes the next one. A
 * refused request brings a message and a second showing; an accepted or default one goes to the
 * curve builder, which writes GRAFIC3.DAT. The request file inifim.d and the marker avs must be
 * gone when the call returns.
 */
#include "viewer/inputs/curve_request.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>

#include "runtime/numbers.h"
#include "tests/support/viewer_scene.h"
#include "viewer/inputs/inputs.h"

namespace curvola {
namespace {

// The boxes of the extrapolation dialog.
namespace box = extrapolation_dialog;

const std::filesystem::path ten_points = source_path("tests/viewer/inputs/fixtures/ten-points");

// Data abscissae 1 to 10 in a directory that holds a fit the curve builder can use.
struct ExtrapolationScene : ViewerScene {
    // The fit files are needed because request_curve_files runs the curve builder, which would end
    // the program without them.
    ExtrapolationScene() : ViewerScene(ten_points) {
        begin_full_build();
        set_data_x({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
        memory.graph_options.opt_extrapolate = true;
    }
    // Queues the answer to one showing. Boxes that are not in texts keep what the dialog put
    // there, so a case types just the values it is about.
    void answer(std::map<int, std::string> texts, int press = dialog_ok) {
        platform.dialog_script.push_back({extrapolation_dialog::id, std::move(texts), {}, press});
    }
    std::vector<std::string> message_texts() const {
        std::vector<std::string> out;
        for (const ShownMessage& m : platform.messages) out.push_back(m.text);
        return out;
    }
};

TEST(CurveRequest, FirstShowingOfTheExtrapolationDialog) {
    ExtrapolationScene s;
    s.answer({}, dialog_cancel);
    request_curve_files(s.viewer);

    // Cancel ends the asking, so there is exactly one showing to look at.
    ASSERT_EQ(s.platform.dialogs.size(), 1u);
    const ShownDialog& shown = s.platform.dialogs[0];
    EXPECT_EQ(shown.template_id, extrapolation_dialog::id);
    // The proposed new interval equals the old one, from the first abscissa to the last. The map
    // is compared as a whole, blanks included, so a missing or additional box text fails too.
    const std::map<int, std::string> texts = {
        {box::old_initial_x, " X i =    1.000000    "},
        {box::old_final_x, " X f =    10.00000    "},
        {box::new_initial_x, "   1.000000    "},
        {box::new_final_x, "   10.00000    "},
        {box::point_count, "         250"},
    };
    EXPECT_EQ(shown.texts, texts);
    // The boxes of the old interval are for display and are disabled; no other box has its enabled
    // state set.
    const std::map<int, bool> enabled = {{box::old_initial_x, false}, {box::old_final_x, false}};
    EXPECT_EQ(shown.enabled, enabled);
}

TEST(CurveRequest, CancelGivesTheDefaultRequest) {
    ExtrapolationScene s;
    s.answer({}, dialog_cancel);
    request_curve_files(s.viewer);
    // Cancel switches extrapolation off but still yields a curve, over the data's own interval and
    // with 41 points instead of the 250 the dialog proposed.
    EXPECT_FALSE(s.memory.graph_options.opt_extrapolate);
    EXPECT_EQ(s.memory.extrapolation_request.new_initial_x, 1.0f);
    EXPECT_EQ(s.memory.extrapolation_request.new_final_x, 10.0f);
    EXPECT_EQ(s.memory.extrapolation_request.new_point_count, 41);
    EXPECT_TRUE(s.platform.messages.empty());
    EXPECT_FALSE(s.dir.exists("inifim.d"));
    EXPECT_FALSE(s.dir.exists("avs"));
    EXPECT_TRUE(s.dir.exists("GRAFIC3.DAT"));
    // The wait text, drawn in the first font of the chain.
    const std::vector<PlatformCall> wait = {{"set_font", {}, "t'Arial'h43"},
                                            {"set_color_index", {0}, ""},
                                            {"move_to", {10, 10}, ""},
                                            {"draw_text", {}, "Wait. Reading data!"}};
    // Font, colour and position must be set before the text is drawn, and nothing else may be
    // drawn.
    EXPECT_EQ(s.platform.drawing_calls(), wait);
}

// One typed request and its outcome. The three numbers are the values as read from the boxes; a
// box that cannot be read counts as blank_field_real or blank_field_integer.
struct DialogCase {
    const char* name;
    std::map<int, std::string> typed;
    const char* message;  // nullptr: accepted
    float initial_x;
    float final_x;
    std::int32_t point_count;
};

TEST(CurveRequest, ChecksOfTheTypedRequest) {
    // The message texts are compared exactly, including the blank at their end.
    const char* check_2 = "The new initial value must be SMALLER than or EQUAL to the old initial value ! ";
    const char* check_3 = "The new final value must be GREATER than or EQUAL to the old final value ! ";
    const char* check_5 = "The number of points must be GREATER than or EQUAL to 41 ! ";
    const char* check_6 = "The number of points must be SMALLER than or EQUAL to 500 ! ";
    // The limits themselves are accepted: the data's own interval, 41 points and 500 points. A
    // comma in a real box becomes a decimal point, so "1,5" reads 1.5 and fails against the first
    // abscissa, 1. In the point count a comma ends the number, so "2,50" reads 2 and fails the
    // minimum, while "41.0" is not an integer and cannot be read at all.
    const DialogCase cases[] = {
        {"decimal comma", {{box::new_initial_x, "0,5"}}, nullptr, 0.5f, 10.0f, 250},
        {"the data's own interval, 41 points", {{box::point_count, "41"}}, nullptr, 1.0f, 10.0f, 41},
        {"500 points", {{box::new_final_x, "12.5"}, {box::point_count, "500"}}, nullptr, 1.0f, 12.5f, 500},
        {"blank box", {{box::new_initial_x, ""}}, "Error reading value! ", blank_field_real, 10.0f, 250},
        {"not a number", {{box::new_final_x, "ten"}}, "Error reading value! ", 1.0f, blank_field_real, 250},
        {"NaN typed", {{box::new_initial_x, "nan"}}, "Error reading value! ", blank_field_real, 10.0f, 250},
        {"beyond single precision", {{box::new_final_x, "1e39"}}, "Error reading value! ", 1.0f, blank_field_real,
         250},
        {"point count with a decimal point", {{box::point_count, "41.0"}}, "Error reading value! ", 1.0f, 10.0f,
         blank_field_integer},
        {"initial above the data", {{box::new_initial_x, "1,5"}}, check_2, 1.5f, 10.0f, 250},
        {"final below the data", {{box::new_final_x, "9.99"}}, check_3, 1.0f, 9.99f, 250},
        {"2,50 reads 2", {{box::point_count, "2,50"}}, check_5, 1.0f, 10.0f, 2},
        {"40 points", {{box::point_count, "40"}}, check_5, 1.0f, 10.0f, 40},
        {"501 points", {{box::point_count, "501"}}, check_6, 1.0f, 10.0f, 501},
    };
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        ExtrapolationScene s;
        s.answer(c.typed);
        s.answer({}, dialog_cancel);  // the dialog shown again after a message
        request_curve_files(s.viewer);
        if (c.message) {
            ASSERT_EQ(s.message_texts(), std::vector<std::string>{c.message});
            EXPECT_EQ(s.platform.messages[0].caption, "Attention");
            EXPECT_EQ(s.platform.messages[0].type, MessageBoxType::ok_exclamation);
            ASSERT_EQ(s.platform.dialogs.size(), 2u);
            // The second showing holds the values as read; a failed box is empty.
            const std::map<int, std::string>& again = s.platform.dialogs[1].texts;
            // A box that got no text in the second showing has no entry in the map. It is reported
            // as nullopt, which matches what the blank values are turned into below.
            auto shown = [&](int id) { return again.count(id) ? std::optional(again.at(id)) : std::nullopt; };
            auto real_text = [](float v) {
                // The comparison by == works because blank_field_real is an ordinary number; a NaN
                // would never equal itself.
                return v == blank_field_real ? std::nullopt : std::optional(format_free_real(v));
            };
            EXPECT_EQ(shown(box::new_initial_x), real_text(c.initial_x));
            EXPECT_EQ(shown(box::new_final_x), real_text(c.final_x));
            EXPECT_EQ(shown(box::point_count), c.point_count == blank_field_integer
                                       ? std::nullopt
                                       : std::optional(format_free_integer(c.point_count)));
            EXPECT_EQ(s.memory.extrapolation_request.new_point_count, 41);  // the default request after Cancel
            EXPECT_EQ(s.platform.shell_requests, 3);    // after each closing and after the message
        } else {
            EXPECT_TRUE(s.platform.messages.empty());
            // The queued Cancel must stay unused: a valid request is accepted at the first
            // showing.
            EXPECT_EQ(s.platform.dialogs.size(), 1u);
            EXPECT_TRUE(s.memory.graph_options.opt_extrapolate);
            EXPECT_EQ(s.memory.extrapolation_request.new_initial_x, c.initial_x);
            EXPECT_EQ(s.memory.extrapolation_request.new_final_x, c.final_x);
            EXPECT_EQ(s.memory.extrapolation_request.new_point_count, c.point_count);
            EXPECT_FALSE(s.dir.exists("inifim.d"));
            EXPECT_FALSE(s.dir.exists("avs"));
            EXPECT_EQ(s.platform.shell_requests, 1);
            // The curve builder took the request: one line per curve point.
            const std::string curve = s.dir.read("GRAFIC3.DAT");
            EXPECT_EQ(std::count(curve.begin(), curve.end(), '\n'), c.point_count);
        }
    }
}

TEST(CurveRequest, ReversedDataFailTheIntervalCheck) {
    ExtrapolationScene s;
    // The initial value is the first abscissa and the final value the last, not the smallest and
    // largest. Left untouched they are 10 and 1, which agree with the old limits, so just the
    // comparison of final with initial can refuse them.
    s.set_data_x({10, 5, 1});
    s.answer({});
    s.answer({}, dialog_cancel);
    request_curve_files(s.viewer);
    ASSERT_EQ(s.message_texts(),
              std::vector<std::string>{"The final value must be GREATER than the initial value ! "});
}

TEST(CurveRequest, DefaultRequestWithOneOrNoDataPoint) {
    {
        // Extrapolation is not switched on here, so no dialog appears. A single point gives an
        // interval of zero length, 3.5 to 3.5, which the default request accepts and still asks
        // for 41 points.
        ViewerScene s(ten_points);
        s.begin_full_build();
        s.set_data_x({3.5f});
        request_curve_files(s.viewer);
        EXPECT_TRUE(s.platform.dialogs.empty());
        EXPECT_EQ(s.memory.extrapolation_request.new_initial_x, 3.5f);
        EXPECT_EQ(s.memory.extrapolation_request.new_final_x, 3.5f);
        EXPECT_EQ(s.memory.extrapolation_request.new_point_count, 41);
    }
    // A count of 0 means no points and -1 a data file that could not be opened. Both return before
    // the wait text is drawn and before a request is written.
    for (std::int32_t count : {0, -1}) {
        SCOPED_TRACE(count);
        ViewerScene s;  // no fit files: calling the curve builder would end the program
        s.memory.data_points.graph_point_count = count;
        EXPECT_NO_THROW(request_curve_files(s.viewer));
        EXPECT_FALSE(s.dir.exists("inifim.d"));
        EXPECT_TRUE(s.platform.calls.empty());
    }
}

TEST(CurveRequest, RequestFileCharacters) {
    TempDir dir;
    // The function takes no directory and the file is then found in dir, so the TempDir must exist
    // before this call.
    write_curve_request(1.0f, 10.0f, 41);
    // The two reals are written as the dialog shows them, with nothing between: four blanks after
    // 1.000000 and three before 10.00000 make the seven seen here. The count is right-aligned in
    // 12 characters.
    EXPECT_EQ(dir.read("inifim.d"), "   1.000000       10.00000    \r\n          41\r\n");
}

// The marker counts as read when it holds an integer. Whatever the result, the request file and
// the marker are removed, so that neither is left for the next request.
TEST(CurveRequest, DoneMarker) {
    const struct {
        const char* name;
        const char* content;  // nullptr: no marker
        bool read;
    } cases[] = {
        {"written by the curve builder", "  1\r\n", true},
        {"no integer", "done\r\n", false},
        {"empty", "", false},
        {"missing", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("inifim.d", "   1.000000       10.00000    \r\n          41\r\n");
        if (c.content) dir.write("AVS", c.content);
        EXPECT_EQ(read_done_marker(), c.read);
        EXPECT_FALSE(dir.exists("inifim.d"));
        EXPECT_FALSE(dir.exists("AVS"));
        // Both spellings are checked, so that on a file system that tells case apart no marker
        // remains under the other name.
        EXPECT_FALSE(dir.exists("avs"));
    }
}

TEST(CurveRequest, DecimalCommaToPoint) {
    const struct {
        std::string in, out;
    } cases[] = {
        {",", "."},
        {"1,5,2", "1.5.2"},
        {"0,5   ", "0.5   "},
        {"    ", "    "},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The function changes its argument in place, so each case works on a copy. Every comma is
        // replaced, even where the result is no number, and blanks and length stay as they are.
        std::string text = c.in;
        decimal_comma_to_point(text);
        EXPECT_EQ(text, c.out) << "'" << c.in << "'";
    }
}

}  // namespace
}  // namespace curvola
