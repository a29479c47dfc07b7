/*
 * Checks the reading of a curve request, which is two end values followed by a point count. Each
 * test feeds text from memory to the reader under the name INIFIM.D, and that name must come back
 * in the errors. Bad text and unusable counts are reported through the same exception type and
 * told apart by their kind.
 */
#include <gtest/gtest.h>

#include "curves/curve_grid.h"
#include "runtime/program_exit.h"

namespace curvola {
namespace {

// The 99 behind the two ends must be dropped: the count is a separate read that starts on the next
// line, so it finds 41.
TEST(CurveRequest, ReadsTheEndsThenTheCountFromAFreshLine) {
    // The request as the graph builder writes it: two single-precision values, then the count.
    TextReader reader = TextReader::from_string("  0.0000000E+00  1.000000     99\r\n          41\r\n", "INIFIM.D");
    CurveRequest request;
    read_curve_request(reader, request);
    EXPECT_EQ(request.first_x, 0.0);
    EXPECT_EQ(request.last_x, 1.0);
    EXPECT_EQ(request.curve_point_count, 41);
}

TEST(CurveRequest, RefusesWhatCannotBeBuilt) {
    struct Case {
        const char* text;
        FileErrorKind kind;
    };
    // With a lone 0 the search for the second end runs on past the line and meets the end of the
    // file. 41.0 fails because a count may not have a decimal point, while 1, 0, -5 and 501 are
    // well-formed integers outside the accepted range.
    const Case cases[] = {
        {"", FileErrorKind::end_of_file},
        {"0 1\r\n", FileErrorKind::end_of_file},
        {"0\r\n", FileErrorKind::end_of_file},
        {"0 1\r\n41.0\r\n", FileErrorKind::conversion_error},
        {"0 1\r\n1\r\n", FileErrorKind::out_of_storage},
        {"0 1\r\n0\r\n", FileErrorKind::out_of_storage},
        {"0 1\r\n-5\r\n", FileErrorKind::out_of_storage},
        {"0 1\r\n501\r\n", FileErrorKind::out_of_storage},
    };
    for (const Case& c : cases) {
        TextReader reader = TextReader::from_string(c.text, "INIFIM.D");
        CurveRequest request;
        try {
            read_curve_request(reader, request);
            ADD_FAILURE() << "accepted " << c.text;
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.text;
            EXPECT_EQ(e.file(), "INIFIM.D") << c.text;
        }
    }
    // Two is the smallest count accepted, just above the refused 1; it leaves one step between the
    // ends.
    TextReader reader = TextReader::from_string("0 1\r\n2\r\n", "INIFIM.D");
    CurveRequest request;
    EXPECT_NO_THROW(read_curve_request(reader, request));
}

}  // namespace
}  // namespace curvola
