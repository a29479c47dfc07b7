/*
 * Tests the readers of "x y" point files and the check for whether a file holds a point.
 * read_points_retrying goes on after unreadable lines, up to a limit, where
 * read_points_first_failure stops at the first. Both store points from index 1 and return their
 * number, or -1 if the file cannot be opened. Files are named without a directory, so the TempDir
 * must be made before they are read.
 */
#include "viewer/inputs/point_files.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/program_exit.h"
#include "tests/support/viewer_scene.h"

namespace curvola {
namespace {

std::string text_lines(int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += "not a point\r\n";
    return out;
}

// One file content with the count that each of the two readings must return for it.
struct ReadingCase {
    const char* name;
    std::string content;
    std::int32_t retrying_count;
    std::int32_t first_failure_count;
    std::vector<std::array<float, 2>> first_points;  // the leading points both readings give
};

TEST(PointFiles, RetryingAndFirstFailureReadings) {
    const std::string good3 = crlf_file({"1 10", "2 20", "3 30"});
    const std::string good2 = crlf_file({"4 40", "5 50"});
    // A point takes two numbers, from the next line if need be, and the rest of the line is
    // dropped. "1" followed by "2" gives (1, 2). A comma separates numbers, so "1,5 2,5" gives (1,
    // 5) and not (1.5, 2.5). With 10 bad lines the retrying reading gets 3 + 2 = 5 points; with 11
    // it stops at 3.
    const ReadingCase cases[] = {
        {"trailing text", crlf_file({"0.1000000E+01 0.2000000E+01  <--   1 (X,Y)", "3,4 extra"}), 2, 2,
         {{1, 2}, {3, 4}}},
        {"one number takes y from the next line", crlf_file({"1", "2", "3 4"}), 2, 2, {{1, 2}, {3, 4}}},
        {"10 unreadable lines passed over", good3 + text_lines(10) + good2, 5, 3, {{1, 10}, {2, 20}, {3, 30}}},
        {"11 unreadable lines end it", good3 + text_lines(11) + good2, 3, 3, {{1, 10}, {2, 20}, {3, 30}}},
        {"empty file", "", 0, 0, {}},
        {"decimal comma", crlf_file({"1,5 2,5"}), 1, 1, {{1, 5}}},
        {"D exponent and blank lines", crlf_file({"", "1.5D1 -2E-1"}), 1, 1, {{15, -0.2f}}},
    };
    for (const ReadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        dir.write("points.dat", c.content);
        // Entry 0 is unused, so 501 entries hold at most 500 points.
        std::array<float, 501> x{}, y{};
        EXPECT_EQ(read_points_retrying<float>("points.dat", x, y), c.retrying_count);
        for (std::size_t k = 0; k < c.first_points.size(); ++k) {
            EXPECT_EQ(x[k + 1], c.first_points[k][0]) << "point " << k + 1;
            EXPECT_EQ(y[k + 1], c.first_points[k][1]) << "point " << k + 1;
        }
        std::array<double, 501> xd{}, yd{};
        EXPECT_EQ(read_points_first_failure<double>("points.dat", xd, yd), c.first_failure_count);
    }
}

TEST(PointFiles, MissingFileIsCreatedEmptyAndADirectoryCannotBeOpened) {
    TempDir dir;
    std::array<double, 501> x{}, y{};
    // A missing file is no error: it is created and gives 0 points.
    EXPECT_EQ(read_points_retrying<double>("GRAFIC1.DAT", x, y), 0);
    EXPECT_TRUE(dir.exists("GRAFIC1.DAT"));

    std::filesystem::create_directory(dir.path() / "GRAFIC3.DAT");
    EXPECT_EQ(read_points_retrying<double>("GRAFIC3.DAT", x, y), -1);
    EXPECT_EQ(read_points_first_failure<double>("GRAFIC3.DAT", x, y), -1);
    // With true as the last argument a failed opening throws instead of returning -1.
    EXPECT_THROW(read_points_first_failure<double>("GRAFIC3.DAT", x, y, true), RuntimeFileError);
}

TEST(PointFiles, NamesMatchWithoutRegardToCase) {
    TempDir dir;
    dir.write("Predict_sup.dat", crlf_file({"1 2"}));
    std::array<float, 501> x{}, y{};
    EXPECT_EQ(read_points_retrying<float>("PREDICT_SUP.DAT", x, y), 1);
}

TEST(PointFiles, AtMost500PointsAreRead) {
    TempDir dir;
    std::string content;
    // One line more than the arrays can take: a point 501 would be stored past their end, so the
    // reading must stop at 500.
    for (int k = 1; k <= 501; ++k) content += std::to_string(k) + " 1\r\n";
    dir.write("long.dat", content);
    std::array<float, 501> x{}, y{};
    EXPECT_EQ(read_points_retrying<float>("long.dat", x, y), 500);
    EXPECT_EQ(x[500], 500.0f);
    EXPECT_EQ(read_points_first_failure<float>("long.dat", x, y), 500);
}

TEST(PointFiles, PresenceReading) {
    const struct {
        const char* name;
        const char* content;  // nullptr: no file
        bool present;
    } cases[] = {
        {"absent", nullptr, false},
        {"empty", "", false},
        {"one point", "1 2\r\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        if (c.content) dir.write("graf2sup.dat", c.content);
        EXPECT_EQ(read_presence("graf2sup.dat"), c.present);
        // Unlike the point readings, the presence check leaves a missing file missing.
        EXPECT_EQ(dir.exists("graf2sup.dat"), c.content != nullptr);
    }
    TempDir dir;
    // The limit is the same as for the retrying reading: a point after 10 unreadable lines is
    // found, one after 11 is not.
    dir.write("a.dat", text_lines(10) + "1 2\r\n");
    dir.write("b.dat", text_lines(11) + "1 2\r\n");
    EXPECT_TRUE(read_presence("a.dat"));
    EXPECT_FALSE(read_presence("b.dat"));
}

}  // namespace
}  // namespace curvola
