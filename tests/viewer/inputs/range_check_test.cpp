/*
 * Runs the graph range check over a table of input files and tests whether it ends the program.
 * Each row writes its files into a new scene, calls the check and catches the exit exception it
 * may throw. The scene's platform records then show the message, its caption and the shell
 * request, or their absence.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "runtime/program_exit.h"
#include "tests/support/viewer_scene.h"
#include "viewer/inputs/inputs.h"

namespace curvola {
namespace {

// A file left out of the map is not written, which is how a row tests a missing one.
struct RangeCase {
    const char* name;
    std::map<std::string, std::string> files;
    bool out_of_range;
};

TEST(RangeCheck, ValuesAtTheLimitEndTheProgram) {
    const std::string data = crlf_file({"1 1", "2 2"});
    const std::string curve = crlf_file({"1 1", "2 2"});
    // The limit itself counts as outside: an ordinate of 9.9e24 passes, while 1.0e25 ends the
    // program. Rows with bad values behind an unreadable line expect no exit.
    const RangeCase cases[] = {
        {"in range", {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", curve}}, false},
        {"ordinate 1.0e25", {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", crlf_file({"1 1", "2 1.0e25"})}}, true},
        {"ordinate -1.0e25", {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", crlf_file({"1 -1.0e25", "2 2"})}}, true},
        {"ordinate 9.9e24", {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", crlf_file({"1 9.9e24", "2 -9.9e24"})}}, false},
        {"abscissa 1.0e25", {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", crlf_file({"1.0e25 1"})}}, true},
        {"band abscissa -2.0e25",
         {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", curve}, {"GRAF2SUP.DAT", crlf_file({"-2.0e25 1"})}},
         true},
        {"lower band ordinate 2.0e25",
         {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", curve}, {"GRAF2INF.DAT", crlf_file({"1 1", "2 2.0e25"})}},
         true},
        {"only the prediction band beyond",
         {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", curve}, {"Predict_sup.dat", crlf_file({"2.0e25 2.0e25"})}},
         false},
        {"after an unreadable line", {{"GRAFIC1.DAT", data}, {"GRAFIC3.DAT", crlf_file({"1 1", "x", "2 1e30"})}},
         false},
        {"no curve point: the first data point counts",
         {{"GRAFIC1.DAT", crlf_file({"3.0e25 1"})}, {"GRAFIC3.DAT", ""}},
         true},
        {"empty data file", {{"GRAFIC1.DAT", ""}, {"GRAFIC3.DAT", crlf_file({"1 1.0e30"})}}, false},
        {"data file starting with a heading",
         {{"GRAFIC1.DAT", crlf_file({"x y", "1 1"})}, {"GRAFIC3.DAT", crlf_file({"1 1.0e30"})}},
         false},
        {"no data file", {{"GRAFIC3.DAT", crlf_file({"1 1.0e30"})}}, false},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each row, since the counts of messages and shell requests below are
        // absolute.
        ViewerScene s;
        s.memory.graph_options.opt_upper_band = false;  // bands switched off take part all the same
        for (const auto& [name, content] : c.files) s.dir.write(name, content);
        // Marks a normal return; 0 would not do, as it is the status of the expected exit.
        int status = -1;
        try {
            check_graph_range(s.viewer);
        } catch (const ProgramExit& exit) {
            status = exit.status;
        }
        // Expected on both outcomes, so it stands outside the branches.
        EXPECT_EQ(s.platform.exit_mode, exit_mode_no_persist);
        if (c.out_of_range) {
            EXPECT_EQ(status, 0);
            // Stops the test here on a mismatch, because the next lines index the first message.
            ASSERT_EQ(s.platform.messages.size(), 1u);
            EXPECT_EQ(s.platform.messages[0].text,
                      "Values out of the range from -1.0e+25 up to 1.0e+25. Modify the initial conditions and "
                      "try again!");
            EXPECT_EQ(s.platform.messages[0].caption, "Attention");
            EXPECT_EQ(s.platform.shell_requests, 1);
        } else {
            EXPECT_EQ(status, -1);
            EXPECT_TRUE(s.platform.messages.empty());
        }
        // The check is expected to leave a data file behind where none existed.
        if (!c.files.count("GRAFIC1.DAT")) {
            EXPECT_TRUE(s.dir.exists("GRAFIC1.DAT"));
        }
    }
}

}  // namespace
}  // namespace curvola
