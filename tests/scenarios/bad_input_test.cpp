// Bad input in the directory or the formula: whatever the files hold, a build
// ends in a named outcome, never in a crash, and the user's files are either
// untouched or complete.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "curves/model_library.h"
#include "formula/formula.h"
#include "runtime/fixed_text.h"
#include "tests/support/viewer_scene.h"
#include "tests/support/without_rights.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;

// The loop in EachRowEndsInItsOutcome judges the first two after the menu action has come back or
// the program has ended, and runtime_error where the exception is caught.
enum class Outcome {
    drawn,           // the graph is drawn and the caption editor opened
    range_message,   // "Values out of the range ..." and the end of the program, status 0
    runtime_error,   // a run-time file error naming `file`
};

// Filled in by position, so a row that gives a check must also give `file` (as "" when there is
// none), and one that gives a reason but no check passes nullptr between them. `check` runs after
// either kind of ending, a run-time error included.
struct Row {
    const char* name;
    const char* example;
    std::function<void(const TempDir&)> setup;
    Outcome outcome;
    const char* file = "";  // the file a run-time error names
    std::function<void(const ViewerScene&)> check = nullptr;
    // Compared whole with the error's detail, while `file` need only occur somewhere in the
    // error's file name. Left empty, the detail is not compared.
    const char* reason = "";  // the system's reason that a run-time error gives
};

// The seed is fixed and the standard defines the sequence of mt19937, so each run gets the same
// bytes. They lie from 0x80 to 0xFF (0x80 plus 0 to 127), above the digits and the line feed,
// which makes the whole text one unfinished line.
std::string garbage(std::size_t size) {
    std::mt19937 rng(5);
    std::string out(size, '\0');
    for (auto& c : out) c = static_cast<char>(0x80 + rng() % 0x80);  // no digit, no line end
    return out;
}

// Works whether or not the name exists: remove does nothing for a missing file, and
// create_directory needs the name to be free of a plain file.
void make_directory(const TempDir& d, const char* name) {
    fs::remove(d.path() / name);
    fs::create_directory(d.path() / name);
}

// DADOS.DAD of the decay example with one count replaced (line 5: n, 6: m, 7: k).
std::function<void(const TempDir&)> dados_count(int line, const std::string& value) {
    // Both values are captured by copy, because `value` may refer to a temporary that is gone when
    // the returned function is called.
    return [line, value](const TempDir& d) {
        std::istringstream in(d.read("DADOS.DAD"));
        std::string out, text;
        for (int i = 1; std::getline(in, text); ++i) out += (i == line ? value + "\r" : text) + "\n";
        d.write("DADOS.DAD", out);
    };
}

// One line that a build would not leave behind by itself: finding it again byte for byte shows
// that a file was not written, and a file that was written has the line count of the new curve
// instead.
const std::string sentinel = "0.1000000E+01 0.1000000E+01  <--   1 (X,Y)\r\n";

// Must run in the setup of a row that is checked by curves_untouched, which compares with the
// sentinel and not with what the example held. It comes before the row's own damage to the
// directory.
void with_sentinel_curves(const TempDir& d) {
    for (const char* name : {"GRAFIC3.DAT", "GRAF2SUP.DAT", "GRAF2INF.DAT", "Predict_sup.dat",
                             "Predict_inf.dat"})
        d.write(name, sentinel);
}

// For builds that must fail before their first write: all five curves still hold the sentinel, and
// AVS, which a build would add, is absent.
void curves_untouched(const ViewerScene& s) {
    for (const char* name : {"GRAFIC3.DAT", "GRAF2SUP.DAT", "GRAF2INF.DAT", "Predict_sup.dat",
                             "Predict_inf.dat"})
        EXPECT_EQ(s.dir.read(name), sentinel) << name;
    EXPECT_FALSE(s.dir.exists("AVS"));
}

// Completeness is relative: the two bands and the two predictions must have as many lines as the
// fitted curve, so the check holds for whatever number of points the example asks for.
void curves_complete(const ViewerScene& s) {
    auto count = s.lines("GRAFIC3.DAT").size();
    for (const char* name : {"GRAF2SUP.DAT", "GRAF2INF.DAT", "Predict_sup.dat", "Predict_inf.dat"})
        EXPECT_EQ(s.lines(name).size(), count) << name;
}

// Each row gets a fresh copy of its example, so the rows do not depend on their order and a setup
// may damage its directory freely.
const Row rows[] = {
    // The data file.
    {"empty data file", "decay-fit", [](const TempDir& d) { d.write("GRAFIC1.DAT", ""); },
     Outcome::drawn, "", [](const ViewerScene& s) { EXPECT_EQ(s.dialog_ids().front(), options_dialog::id); }},
    {"missing data file", "decay-fit", [](const TempDir& d) { fs::remove(d.path() / "GRAFIC1.DAT"); },
     Outcome::drawn, "",
     [](const ViewerScene& s) { EXPECT_TRUE(s.dir.exists("GRAFIC1.DAT")); }},
    {"data file is a directory", "decay-fit", [](const TempDir& d) { make_directory(d, "GRAFIC1.DAT"); },
     Outcome::drawn, "",
     [](const ViewerScene& s) { EXPECT_EQ(s.viewer.graph_memory.data_points.graph_point_count, -1); }},
    {"binary garbage as data", "decay-fit", [](const TempDir& d) { d.write("GRAFIC1.DAT", garbage(4096)); },
     Outcome::drawn, "",
     [](const ViewerScene& s) { EXPECT_EQ(s.viewer.graph_memory.data_points.graph_point_count, 0); }},
    {"a 10-megabyte single line", "decay-fit",
     [](const TempDir& d) { d.write("GRAFIC1.DAT", std::string(10 << 20, 'x')); }, Outcome::drawn, "",
     [](const ViewerScene& s) { EXPECT_EQ(s.viewer.graph_memory.data_points.graph_point_count, 0); }},
    {"600 points are cut at 500", "decay-fit",
     [](const TempDir& d) {
         // x is the number of the point, so a stored x tells which line it came from; y only
         // cycles through 0 to 6.
         std::string lines;
         for (int i = 1; i <= 600; ++i) lines += std::to_string(i) + " " + std::to_string(i % 7) + "\r\n";
         d.write("GRAFIC1.DAT", lines);
     },
     Outcome::drawn, "",
     [](const ViewerScene& s) {
         // Points 501 to 600 are dropped and the first 500 kept. The arrays count from 1 here:
         // index 500 holds the 500th point, whose x is 500, a value that a float holds exactly.
         EXPECT_EQ(s.viewer.graph_memory.data_points.graph_point_count, 500);
         EXPECT_EQ(s.viewer.graph_memory.data_points.data_x[500], 500.0f);
     }},
    {"CR LF and LF mixed", "decay-fit",
     [](const TempDir& d) { d.write("GRAFIC1.DAT", "0.5 4.0\r\n1.0 3.5\n1.5 3.0\r\n2.0 2.4\n"); },
     Outcome::drawn, "",
     [](const ViewerScene& s) { EXPECT_EQ(s.viewer.graph_memory.data_points.graph_point_count, 4); }},
    {"NaN, Infinity and 1e400 in the data", "decay-fit",
     [](const TempDir& d) {
         // The odd values stand in both columns: NaN and 1e400 as y, Infinity as x. 1e400 is
         // beyond the largest double, about 1.8e308, so it cannot be read as an ordinary number.
         d.write("GRAFIC1.DAT", "0.5 4.0\r\n1.0 NaN\r\nInfinity 3.0\r\n1.5 1e400\r\n2.0 2.4\r\n");
     },
     // The range check looks at the curves, which come from the fit: the points
     // are drawn on an axis that reaches them.
     Outcome::drawn, "", curves_complete},
    // The curve files of a function graph.
    {"Infinity in a prepared curve", "function-graph",
     [](const TempDir& d) { d.write("GRAFIC3.DAT", "0 0\r\n1 Infinity\r\n2 1\r\n"); },
     Outcome::range_message},
    {"1e400 in a prepared curve", "function-graph",
     [](const TempDir& d) { d.write("GRAFIC3.DAT", "0 0\r\n1 1e400\r\n2 1\r\n"); },
     Outcome::range_message},
    {"NaN in a prepared curve", "function-graph",
     [](const TempDir& d) { d.write("GRAFIC3.DAT", "0 0\r\n1 NaN\r\n2 1\r\n"); }, Outcome::drawn},
    {"a prepared curve is a directory", "function-graph",
     [](const TempDir& d) { make_directory(d, "graf_5.dat"); }, Outcome::runtime_error, "graf_5.dat", nullptr,
     "Is a directory"},
    {"iteste.npa is a directory", "function-graph",
     [](const TempDir& d) { make_directory(d, "iteste.npa"); }, Outcome::runtime_error, "iteste.npa", nullptr,
     "Is a directory"},
    // The fit's files.
    {"missing DADOS.DAD", "decay-fit",
     [](const TempDir& d) { with_sentinel_curves(d); fs::remove(d.path() / "DADOS.DAD"); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"empty DADOS.DAD", "decay-fit",
     [](const TempDir& d) { with_sentinel_curves(d); d.write("DADOS.DAD", ""); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"DADOS.DAD is a directory", "decay-fit",
     [](const TempDir& d) { with_sentinel_curves(d); make_directory(d, "DADOS.DAD"); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched, "Is a directory"},
    {"binary garbage as DADOS.DAD", "decay-fit",
     [](const TempDir& d) { with_sentinel_curves(d); d.write("DADOS.DAD", garbage(2000)); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"n = 501", "decay-fit", [](const TempDir& d) { with_sentinel_curves(d); dados_count(5, "501")(d); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"n negative", "decay-fit", [](const TempDir& d) { with_sentinel_curves(d); dados_count(5, "-3")(d); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"m = 2", "decay-fit", [](const TempDir& d) { with_sentinel_curves(d); dados_count(6, "2")(d); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"k = 11", "decay-fit", [](const TempDir& d) { with_sentinel_curves(d); dados_count(7, "11")(d); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"k negative", "decay-fit", [](const TempDir& d) { with_sentinel_curves(d); dados_count(7, "-1")(d); },
     Outcome::runtime_error, "DADOS.DAD", curves_untouched},
    {"missing SOAIS.DAD", "decay-fit",
     [](const TempDir& d) { with_sentinel_curves(d); fs::remove(d.path() / "SOAIS.DAD"); },
     Outcome::runtime_error, "SOAIS.DAD", curves_untouched},
    {"SOAIS.DAD short by one number", "decay-fit",
     [](const TempDir& d) {
         with_sentinel_curves(d);
         std::string text = d.read("SOAIS.DAD");
         // Cuts off the last line. The search starts at size - 2 to pass over the final line feed
         // and stops at the one before it, which is kept: "a\r\nb\r\n" has 6 characters, the
         // search from index 4 finds index 2, and "a\r\n" remains. This relies on the file ending
         // in a line feed.
         d.write("SOAIS.DAD", text.substr(0, text.rfind('\n', text.size() - 2) + 1));
     },
     Outcome::runtime_error, "SOAIS.DAD", curves_untouched},
    // Entries the writers meet.
    {"a second spelling of a prediction file", "decay-fit",
     [](const TempDir& d) {
         // Two separate files where the file system tells upper from lower case. Both start as the
         // sentinel, so the one the build chose can be told by its content.
         d.write("Predict_sup.dat", sentinel);
         d.write("PREDICT_SUP.DAT", sentinel);
     },
     Outcome::drawn, "",
     [](const ViewerScene& s) {
         // The builder writes and the graph reads the first in byte order.
         EXPECT_EQ(resolve_file_name("Predict_sup.dat"), "PREDICT_SUP.DAT");
         // Upper-case letters come before lower-case ones in byte order ('R' is 0x52, 'r' is
         // 0x72), so PREDICT_SUP.DAT gets the curve and the other spelling must stay as it was.
         EXPECT_EQ(s.lines("PREDICT_SUP.DAT").size(), s.lines("GRAFIC3.DAT").size());
         EXPECT_EQ(s.dir.read("Predict_sup.dat"), sentinel);
     }},
    {"new files left by killed writes", "decay-fit",
     [](const TempDir& d) {
         // A leftover is named with a dot, the target's name and ".curvola-new". One name is in
         // lower case, so a leftover under another spelling of its target has to go as well.
         for (const char* name : {".GRAFIC3.DAT.curvola-new", ".graf2sup.dat.curvola-new",
                                  ".GRAF2INF.DAT.curvola-new", ".Predict_sup.dat.curvola-new",
                                  ".AVS.curvola-new", ".inifim.d.curvola-new", ".NOMES.curvola-new"})
             d.write(name, "half");
     },
     Outcome::drawn, "",
     [](const ViewerScene& s) {
         // Looks at the whole directory and not just at the names put there, so a new file that
         // this build itself left behind is found too.
         for (const auto& entry : fs::directory_iterator(s.dir.path()))
             EXPECT_EQ(entry.path().filename().string().find("curvola-new"), std::string::npos) << entry.path();
         curves_complete(s);
     }},
    {"a curve file is a symbolic link", "decay-fit",
     [](const TempDir& d) {
         fs::create_directory(d.path() / "store");
         d.write("store/upper band", sentinel);
         // The link's text is relative and counts from the directory that holds the link. The
         // target's name has a space in it, which has to survive when the link is followed.
         fs::create_symlink("store/upper band", d.path() / "GRAF2SUP.DAT");
     },
     Outcome::drawn, "",
     [](const ViewerScene& s) {
         // is_symlink looks at the link and does not follow it. Renaming a new file onto
         // GRAF2SUP.DAT would put a plain file in the link's place; the curve has to arrive in the
         // target instead.
         EXPECT_TRUE(fs::is_symlink(s.dir.path() / "GRAF2SUP.DAT"));
         EXPECT_EQ(s.lines("store/upper band").size(), s.lines("GRAFIC3.DAT").size());
     }},
    {"a curve file is a link to a link in another directory", "decay-fit",
     [](const TempDir& d) {
         fs::create_directory(d.path() / "store");
         d.write("store/band.dat", sentinel);
         // A decoy: the second link also says "band.dat", but it stands in store, so it means
         // store/band.dat. A writer that resolved it from the start directory would overwrite this
         // file.
         d.write("band.dat", sentinel);
         // This link may be made before store/middle exists, since a symbolic link is only text
         // until it is followed.
         fs::create_symlink("store/middle", d.path() / "GRAF2SUP.DAT");
         fs::create_symlink("band.dat", d.path() / "store/middle");
     },
     Outcome::drawn, "",
     [](const ViewerScene& s) {
         EXPECT_TRUE(fs::is_symlink(s.dir.path() / "GRAF2SUP.DAT"));
         EXPECT_TRUE(fs::is_symlink(s.dir.path() / "store/middle"));
         EXPECT_EQ(s.lines("store/band.dat").size(), s.lines("GRAFIC3.DAT").size());
         EXPECT_EQ(s.dir.read("band.dat"), sentinel);
     }},
    {"NOMES is a symbolic link", "decay-fit",
     [](const TempDir& d) {
         fs::create_directory(d.path() / "store");
         // The link points to a file that does not exist yet, so the captions have to be created
         // at its far end. Seven lines are expected there, as in the NOMES of the last test.
         fs::create_symlink("store/captions", d.path() / "NOMES");
     },
     Outcome::drawn, "",
     [](const ViewerScene& s) {
         EXPECT_TRUE(fs::is_symlink(s.dir.path() / "NOMES"));
         EXPECT_EQ(s.lines("store/captions").size(), 7u);
     }},
    {"the fitted curve is a directory", "decay-fit", [](const TempDir& d) { make_directory(d, "GRAFIC3.DAT"); },
     Outcome::runtime_error, "GRAFIC3.DAT", nullptr, "Is a directory"},
    {"a directory named like the fitted curve's new file", "decay-fit",
     [](const TempDir& d) {
         with_sentinel_curves(d);
         make_directory(d, ".GRAFIC3.DAT.curvola-new");
     },
     Outcome::runtime_error, "GRAFIC3.DAT",
     [](const ViewerScene& s) {
         // The name needed for the new file is taken, so the write fails before the old curve is
         // changed, and the directory in the way is not removed to make room.
         EXPECT_EQ(s.dir.read("GRAFIC3.DAT"), sentinel);
         EXPECT_TRUE(fs::is_directory(s.dir.path() / ".GRAFIC3.DAT.curvola-new"));
     },
     "File exists"},
    // Inputs that are not files are refused without being read (a FIFO would block, a device never end).
    {"the fit's data is a FIFO", "decay-fit",
     [](const TempDir& d) {
         fs::remove(d.path() / "DADOS.DAD");
         // The FIFO has the lower-case spelling, so the file is found whatever its case, while the
         // error is still expected to say DADOS.DAD.
         ASSERT_EQ(::mkfifo((d.path() / "dados.dad").c_str(), 0600), 0);
     },
     Outcome::runtime_error, "DADOS.DAD", nullptr, "not a regular file"},
    {"the fit's sums are a device", "decay-fit",
     [](const TempDir& d) {
         fs::remove(d.path() / "SOAIS.DAD");
         // The test for a regular file has to follow the link, since it is the target that is a
         // device; reading /dev/zero would never reach an end of file.
         fs::create_symlink("/dev/zero", d.path() / "SOAIS.DAD");
     },
     Outcome::runtime_error, "SOAIS.DAD", nullptr, "not a regular file"},
    {"the fit's data is a directory", "decay-fit", [](const TempDir& d) { make_directory(d, "DADOS.DAD"); },
     Outcome::runtime_error, "DADOS.DAD", nullptr, "Is a directory"},
    // The formula.
    {"120 nested parentheses", "user-formula",
     [](const TempDir& d) {
         // The formula line comes to 251 characters before its line end: 8 up to the blank after
         // "=", 120 + 1 + 120 for the nest, and 2 for "*a".
         d.write("iteste.npa", "1 0\r\n   Y  = " + std::string(120, '(') + "x" + std::string(120, ')') +
                                   "*a\r\n");
     },
     Outcome::drawn, "", curves_complete},
};

// The rows share one test, so SCOPED_TRACE puts the row's name on each failure. A row's setup
// comes before start(), because start-up is part of what must cope with the bad files, and the try
// block covers both start-up and the menu action.
TEST(BadInput, EachRowEndsInItsOutcome) {
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ViewerScene s(example_dir(row.example));
        row.setup(s.dir);
        int status = action_returned;
        try {
            s.start();
            // Any dialog: its OK, with the options unchecked.
            for (int i = 0; i < 4; ++i) s.platform.dialog_script.push_back({0, {}, {}, dialog_ok});
            status = s.choose(graph_menu, graph_item::graph_2d);
        } catch (const ProgramExit& e) {
            // The end of the program arrives as an exception. Its status takes the place of the
            // action's, and the switch below judges both in the same way.
            status = e.status;
        } catch (const RuntimeFileError& e) {
            // A run-time error in a row that expects something else fails here, with the error's
            // own text. The file name and the reason are compared in any case, to show what went
            // wrong.
            EXPECT_EQ(row.outcome, Outcome::runtime_error) << e.what();
            EXPECT_NE(e.file().find(row.file), std::string::npos) << e.what();
            if (*row.reason) {
                EXPECT_EQ(e.detail(), row.reason) << e.what();
            }
            if (row.check) row.check(s);
            // Passes over the switch, where the runtime_error case means that no error came.
            continue;
        }
        switch (row.outcome) {
            case Outcome::drawn:
                EXPECT_EQ(status, action_returned);
                EXPECT_EQ(s.viewer.build_mode, BuildMode::caption_editor_only);
                // back() on an empty list is undefined, so a run that showed no dialog gives 0 and
                // fails by comparison with the caption dialog's id.
                EXPECT_EQ(s.platform.dialogs.empty() ? 0 : s.platform.dialogs.back().template_id,
                          caption_dialog::id);
                break;
            case Outcome::range_message:
                EXPECT_EQ(status, 0);
                // An assertion and not an expectation, because the next line reads the last
                // message. Its failure ends the whole test, the remaining rows included.
                ASSERT_FALSE(s.platform.messages.empty());
                EXPECT_EQ(s.platform.messages.back().text,
                          "Values out of the range from -1.0e+25 up to 1.0e+25. Modify its units and try again!");
                break;
            case Outcome::runtime_error:
                ADD_FAILURE() << "no run-time error; status " << status;
                break;
        }
        if (row.check) row.check(s);
    }
}

// The curve builder refuses a request it cannot hold; the viewer never writes one.
TEST(BadInput, ARequestOfOneOr501PointsIsRefused) {
    // Three counts too small and one just above the limit of 500. The builder is called directly,
    // without a viewer that would write its own request over this one.
    for (const char* count : {"1", "501", "0", "-5"}) {
        SCOPED_TRACE(count);
        TempDir dir;
        dir.copy_from(example_dir("decay-fit"));
        with_sentinel_curves(dir);
        // The first line keeps the same two numbers for each case and only the count on the second
        // changes, so a refusal can be laid to the count.
        dir.write("inifim.d", std::string("   1.000000       10.00000    \r\n") + count + "\r\n");
        CurveBuilder builder;
        try {
            builder.build_curve_files();
            ADD_FAILURE() << "built " << count << " points";
        } catch (const RuntimeFileError& e) {
            std::string file = e.file();
            // The error may give the name in either case, so it is lowered before the search.
            // tolower is undefined for negative values other than EOF, hence the step through
            // unsigned char.
            for (auto& c : file) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_NE(file.find("inifim.d"), std::string::npos) << e.what();
        }
        for (const char* name : {"GRAFIC3.DAT", "Predict_sup.dat"}) EXPECT_EQ(dir.read(name), sentinel);
        EXPECT_FALSE(dir.exists("AVS"));
    }
}

// Every byte value in a formula compiles or is refused; evaluating what compiles is safe.
TEST(BadInput, EveryByteValueInAFormula) {
    const std::vector<std::string> names = padded_model_variable_names();
    const double values[12] = {1.5, 1.5, 2, 0.5, 1.5, 0.1, 0, 0, 0, 0, 0, 0};
    // The counter is an int so that it can reach 256 and end the loop; an unsigned char would wrap
    // from 255 to 0. With three patterns this makes 768 formulas.
    for (int b = 0; b < 256; ++b) {
        // The byte is tried at the end of a name inside a sum, alone at the start of the text, and
        // before a closing parenthesis, where ')' for instance gives the unbalanced "(x))".
        for (const std::string& pattern : {std::string("a*x#+b"), std::string("#"), std::string("(x#)")}) {
            std::string text = padded_to(pattern, 255);
            // Done after the padding, so the length stays 255 whatever the byte is; a zero byte is
            // an ordinary character in a std::string. Each pattern has a single '#', and for byte
            // 0x23 the text stays as it was.
            text[text.find('#')] = static_cast<char>(b);
            Formula formula;
            std::string status;
            formula.expr_compile(text, names, status);
            // Both answers are five characters long, "ok" being filled with blanks, and are
            // compared whole. `b` is an int, so a failure prints the byte's number and not a raw
            // character.
            ASSERT_TRUE(status == "ok   " || status == "error") << b;
            // The result is not looked at: the point is that evaluation comes back. A refused
            // formula is not evaluated.
            if (status == "ok   ") formula.expr_evaluate(values);
        }
    }
}

// Files the program may not write: the refusal needs a user whom the system
// refuses. That user may not be able to read the checkout, so the example is
// read first.
TEST(BadInput, AReadOnlyCurveFileEndsTheBuildAndKeepsTheFiles) {
    const FolderFiles example = files_in(example_dir("decay-fit"));
    // The body reports through `expect` and not through the test macros; what fails comes back as
    // text in outcome.failures, which must be empty at the end.
    const WithoutRights outcome = run_without_rights([&](Expectations& expect) {
        ViewerScene s;
        write_fixture(s.dir, example);
        with_sentinel_curves(s.dir);
        // Comes after the sentinel is written, which this mode would refuse. The directory stays
        // writable, and replacing a file by a rename needs rights on the directory only, so the
        // build has to heed the mode of the file itself.
        chmod((s.dir.path() / "GRAF2SUP.DAT").c_str(), 0444);
        s.start();
        // One answer is enough: the error is expected before the caption editor would open.
        s.platform.dialog_script = {{0, {}, {}, dialog_ok}};
        try {
            s.platform.choose(graph_menu, graph_item::graph_2d);
            expect.holds(false, "the build ends with a run-time error instead of writing over GRAF2SUP.DAT");
        } catch (const RuntimeFileError& e) {
            expect.holds(e.file().find("GRAF2SUP.DAT") != std::string::npos,
                         "the run-time error names GRAF2SUP.DAT, not " + e.file());
            expect.holds(e.detail() == "Permission denied",
                         "the run-time error gives the reason, not \"" + e.detail() + "\"");
        }
        expect.holds(s.dir.read("GRAF2SUP.DAT") == sentinel, "GRAF2SUP.DAT keeps its content");
        expect.holds(!s.dir.exists("AVS"), "no AVS is written");
    });
    // Where the body could not be run without rights, the test counts as skipped, with the reason,
    // and not as passed.
    if (outcome.skipped) GTEST_SKIP() << outcome.skip_reason;
    EXPECT_EQ(outcome.failures, "");
}

// Start-up runs while the directory can still be written, since it may create files there; only
// the menu action meets the closed directory.
TEST(BadInput, AStartDirectoryThatCannotBeWrittenStillDrawsTheGraph) {
    const FolderFiles example = files_in(example_dir("function-graph"));
    const WithoutRights outcome = run_without_rights([&](Expectations& expect) {
        ViewerScene s;
        write_fixture(s.dir, example);
        s.start();
        // 0555 lets the directory be read and entered, but no entry can be created, renamed or
        // removed in it.
        chmod(s.dir.path().c_str(), 0555);
        s.platform.dialog_script = {{0, {}, {}, dialog_ok}, {0, {}, {}, dialog_ok}};
        const int status = s.choose(graph_menu, graph_item::graph_2d);
        // Write permission is given back before the checks, so that the directory can be cleared
        // away afterwards.
        chmod(s.dir.path().c_str(), 0755);
        expect.holds(status == action_returned, "the action returns (status " + std::to_string(status) + ")");
        expect.holds(!s.dir.exists("NOMES"), "no NOMES is written");
        expect.holds(s.viewer.build_mode == BuildMode::caption_editor_only,
                     "build mode 1, not " + std::to_string(static_cast<int>(s.viewer.build_mode)));
        expect.holds(s.count("draw_line_to") > 20u,
                     "the graph is drawn (" + std::to_string(s.count("draw_line_to")) + " lines)");
        // The tick labels made their round trip in memory.
        const auto& label = s.viewer.graph_memory.scaling.x_tick_labels[0];
        // A label below zero has no zero before its point ("-.5" beside "0.5"), so both beginnings
        // are accepted.
        expect.holds(label.substr(0, 2) == "0." || label.substr(0, 2) == "-.",
                     "the first x tick label reads \"" + label + "\"");
        expect.holds(!s.dir.exists("maxmin") && !s.dir.exists("deltax"), "no maxmin or deltax is left");
    });
    if (outcome.skipped) GTEST_SKIP() << outcome.skip_reason;
    EXPECT_EQ(outcome.failures, "");
}

// A captions file that may be written in a directory that may not: the
// caption editor's OK still reaches it.
TEST(BadInput, ACaptionsFileInADirectoryThatCannotBeWrittenTakesTheEdit) {
    const FolderFiles example = files_in(example_dir("function-graph"));
    const WithoutRights outcome = run_without_rights([&](Expectations& expect) {
        ViewerScene s;
        write_fixture(s.dir, example);
        // Made before the directory is closed, with one line only, so the seven lines expected
        // later can only come from the caption editor.
        s.dir.write("NOMES", "\"old captions\"\r\n");
        s.start();
        // With this mode no new file can be put beside NOMES and renamed over it. Opening an
        // existing file for writing depends on the file's own mode, so writing in place remains
        // possible.
        chmod(s.dir.path().c_str(), 0555);
        // The first answer fits any dialog; the second is for the caption dialog alone and types a
        // new first title line before its OK.
        s.platform.dialog_script = {
            {0, {}, {}, dialog_ok},
            {caption_dialog::id, {{caption_dialog::title_line_1, "Edited in place"}}, {}, dialog_ok}};
        const int status = s.choose(graph_menu, graph_item::graph_2d);
        chmod(s.dir.path().c_str(), 0755);
        expect.holds(status == action_returned, "the action returns (status " + std::to_string(status) + ")");
        const std::vector<std::string> nomes = s.lines("NOMES");
        // The size is tested first, so nomes[0] is not read from an empty list. The 16 characters
        // are the opening quote and the 15 of the title; what follows the title in the line is
        // left open.
        expect.holds(nomes.size() == 7u && nomes[0].substr(0, 16) == "\"Edited in place",
                     "NOMES holds the edited captions");
        for (const auto& entry : fs::directory_iterator(s.dir.path()))
            expect.holds(entry.path().filename().string().find("curvola-new") == std::string::npos,
                         "no temporary is left: " + entry.path().filename().string());
    });
    if (outcome.skipped) GTEST_SKIP() << outcome.skip_reason;
    EXPECT_EQ(outcome.failures, "");
}

}  // namespace
}  // namespace curvola
