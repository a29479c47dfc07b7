#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runtime/fixed_text.h"
#include "tests/support/viewer_scene.h"
#include "viewer/captions/captions.h"

namespace curvola {
namespace {

const std::string q = "\"";

// --- the default layout ------------------------------------------------------

struct DefaultCase {
    const char* name;
    std::string legend_text;
    std::string function_text;
    // Picks the sixth default line: " Histogram" gives "Frequency" where " 0 0" gives "Y axis
    // (Uy)". The leading blank is part of the text.
    std::string npa_text_trimmed;
    std::vector<std::string> lines;
};

// Five of the default lines start with a blank before the opening quote, while the legend text and
// the function line start with the quote itself. The comparison is byte for byte, so that
// difference has to be kept.
TEST(WriteDefaultCaptions, WritesTheSevenDefaultLines) {
    const std::string fit = "A=0.1500E+01;  B=-.2000E+01;  C=0.0000E+00";
    const std::string formula = "  y = a + b*x + c*x^2";
    const DefaultCase cases[] = {
        {"three-parameter fit", fit, formula, " 0 0",
         {" \"Title\"", " \" \"", " \"Legend\"", q + fit + q, " \"X axis (Ux)\"",
          " \"Y axis (Uy)\"", q + padded_to(formula, 150) + q}},
        {"histogram without results.txt", "", "", " Histogram",
         {" \"Title\"", " \" \"", " \"Legend\"", "\"\"", " \"X axis (Ux)\"", " \"Frequency\"",
          q + std::string(150, ' ') + q}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        // An existing file must be replaced as a whole: an append, or leftovers of the old line,
        // would break the exact comparison below.
        scene.dir.write("NOMES", "old line\r\n");
        GraphMemory& memory = scene.viewer.graph_memory;
        memory.captions.legend_text = c.legend_text;
        memory.function_description.function_text = c.function_text;
        memory.function_description.npa_text_trimmed = c.npa_text_trimmed;

        write_default_captions(scene.viewer);

        EXPECT_EQ(scene.captions_file(), crlf_file(c.lines));
        // The function line is padded even when it is empty: 150 characters plus the two quotes
        // make 152.
        EXPECT_EQ(lines_of(scene.captions_file()).at(6).size(), 152u);
    }
}

TEST(WriteDefaultCaptions, ReadsBackAsTheDefaults) {
    ViewerScene scene;
    GraphMemory& memory = scene.viewer.graph_memory;
    memory.captions.legend_text = "A=0.1500E+01";
    memory.function_description.function_text = "y = a*x";
    write_default_captions(scene.viewer);
    // Overwritten after the write, so that the expected legend text can only come from the file.
    memory.captions.legend_text = "stale";

    EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::ok);
    const Captions& c = memory.captions;
    // Held without the blanks that pad them in the file.
    EXPECT_EQ(c.title_line_1, "Title");
    // The file holds a single blank between the quotes here; trimming turns it into an empty
    // caption.
    EXPECT_EQ(c.title_line_2, "");
    EXPECT_EQ(c.legend_line_1, "Legend");
    EXPECT_EQ(c.legend_text, "A=0.1500E+01");
    EXPECT_EQ(c.x_axis_title, "X axis (Ux)");
    EXPECT_EQ(c.y_axis_title, "Y axis (Uy)");
    EXPECT_EQ(c.function_line, "y = a*x");
}

// --- the edited layout -------------------------------------------------------

struct EditedCase {
    const char* name;
    // A pointer to member lets one table row name the caption that is set before the write and
    // checked after the read.
    std::string Captions::*field;
    std::string caption;
    int line;                 // 1 to 7
    std::string written;      // the line in the file
    std::string read_back;    // the caption after reading it back
};

// The expected widths follow from the order of the steps: the caption is first cut or padded to
// 112 characters (150 for the function line), then a leading blank is dropped, then quotes are
// doubled. So " Title" leaves 111 characters between the outer quotes, and a text with two quotes
// in it leaves 112 + 2 = 114.
TEST(WriteEditedCaptions, CutsQuotesAndDropsOneLeadingBlank) {
    const std::string long_title(150, 'T');
    std::string long_function(256, 'f');
    // Index 149 is the 150th character, the last one kept, so a cut one place too early would lose
    // the 'z' and show up.
    long_function[149] = 'z';
    const EditedCase cases[] = {
        {"plain title", &Captions::title_line_1, "Title", 1,
         q + padded_to("Title", 112) + q, "Title"},
        {"one leading blank goes", &Captions::title_line_1, " Title", 1,
         q + padded_to("Title", 111) + q, "Title"},
        {"of two leading blanks one stays", &Captions::legend_line_1, "  Legend", 3,
         q + padded_to(" Legend", 111) + q, " Legend"},
        {"150 characters keep 112", &Captions::title_line_2, long_title, 2,
         q + long_title.substr(0, 112) + q, long_title.substr(0, 112)},
        {"y title padded from 80 to 112", &Captions::y_axis_title, "Y axis (Uy)", 6,
         q + padded_to("Y axis (Uy)", 112) + q, "Y axis (Uy)"},
        {"256-character function line keeps 150", &Captions::function_line, long_function, 7,
         q + long_function.substr(0, 150) + q, long_function.substr(0, 150)},
        {"function line with a leading blank", &Captions::function_line, " y = a*x", 7,
         q + padded_to("y = a*x", 149) + q, "y = a*x"},
        // A double quote is written doubled, so the caption comes back whole.
        {"a double quote", &Captions::x_axis_title, "Time \"s\" elapsed", 5,
         q + padded_to("Time \"\"s\"\" elapsed", 114) + q, "Time \"s\" elapsed"},
        {"two adjacent double quotes", &Captions::x_axis_title, "a\"\"b", 5,
         q + padded_to("a\"\"\"\"b", 114) + q, "a\"\"b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        Captions& captions = scene.viewer.graph_memory.captions;
        captions.*c.field = c.caption;

        write_edited_captions(scene.viewer);

        const auto lines = lines_of(scene.captions_file());
        // An assertion, because the indexing below needs all seven lines; a failure ends the whole
        // test, remaining cases included.
        ASSERT_EQ(lines.size(), 7u);
        EXPECT_EQ(lines[static_cast<std::size_t>(c.line - 1)], c.written);
        // The other captions are all blank: 112 (150) blanks less the one left out.
        for (int i = 0; i < 7; ++i) {
            if (i == c.line - 1) continue;
            EXPECT_EQ(lines[static_cast<std::size_t>(i)], q + std::string(i == 6 ? 149 : 111, ' ') + q)
                << "line " << i + 1;
        }
        // Cleared before reading, otherwise the text set above could pass for the one read back.
        captions = Captions{};
        EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::ok);
        EXPECT_EQ(captions.*c.field, c.read_back);
    }
}

// --- reading -----------------------------------------------------------------

TEST(ReadCaptions, SixLinesFillSixCaptionsAndFail) {
    ViewerScene scene;
    Captions& captions = scene.viewer.graph_memory.captions;
    captions.function_line = "kept";
    scene.write_captions_file({"\"one\"", "\"two\"", "\"three\"", "\"four\"", "\"five\"", "\"six\""});

    // The seventh line is missing, so the function line cannot be read and the status is a
    // failure, yet the six captions before it have already been stored. A caller that gets
    // read_failed may therefore hold a mix of new and old captions.
    EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::read_failed);
    EXPECT_EQ(captions.title_line_1, "one");
    EXPECT_EQ(captions.legend_text, "four");
    EXPECT_EQ(captions.y_axis_title, "six");
    EXPECT_EQ(captions.function_line, "kept");
}

// A quoted text too long to read fails alone: its caption keeps its text, the
// captions after it are read, and the outcome is the function line's.
TEST(ReadCaptions, TooLongTextKeepsItsCaptionAndTheRestIsRead) {
    ViewerScene scene;
    Captions& captions = scene.viewer.graph_memory.captions;
    captions.legend_line_1 = "kept";
    scene.write_captions_file({"\"one\"", "\"two\"", q + std::string(2050, 'x') + q, "\"four\"", "\"five\"",
                     "\"six\"", "\"seven\""});

    EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::ok);
    EXPECT_EQ(captions.title_line_2, "two");
    EXPECT_EQ(captions.legend_line_1, "kept");
    EXPECT_EQ(captions.legend_text, "four");
    // The seventh line still lands in the function line, which shows that the overlong text uses
    // up exactly one line and does not shift the ones after it.
    EXPECT_EQ(captions.function_line, "seven");
}

// Each caption keeps as much of its line as its field holds: 180 characters,
// 80 for the y-axis title, 256 for the function line; blanks at the cut go.
TEST(ReadCaptions, CutsEachCaptionToItsFieldLength) {
    // 178 + 3 + 120 = 301 characters, longer than any field. A cut at 180 falls inside the three
    // blanks, leaving two at the end to be trimmed, hence 178 letters.
    const std::string long_text = std::string(178, 'a') + "   " + std::string(120, 'b');
    ViewerScene scene;
    scene.write_captions_file(std::vector<std::string>(7, q + long_text + q));

    EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::ok);
    const Captions& c = scene.viewer.graph_memory.captions;
    for (const std::string* text : {&c.title_line_1, &c.title_line_2, &c.legend_line_1, &c.legend_text,
                                    &c.x_axis_title})
        EXPECT_EQ(*text, std::string(178, 'a'));
    EXPECT_EQ(c.y_axis_title, std::string(80, 'a'));
    // The cut at 256 ends among the b's, so nothing is trimmed and the three blanks in the middle
    // stay.
    EXPECT_EQ(c.function_line, long_text.substr(0, 256));
}

// Without quotes a value ends at the first blank, so "Big title" yields "Big" and the rest of that
// line does not count as an error.
TEST(ReadCaptions, UnquotedLineGivesItsFirstWord) {
    ViewerScene scene;
    scene.write_captions_file({"Big title", "\"\"", "\"\"", "\"\"", "\"\"", "\"\"", "\"f\""});
    EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::ok);
    EXPECT_EQ(scene.viewer.graph_memory.captions.title_line_1, "Big");
}

// Reading has a side effect: a missing file is created empty. The open then succeeds and the first
// read fails, which is why the status is read_failed and not open_failed.
TEST(ReadCaptions, MissingFileIsCreatedEmptyAndFails) {
    ViewerScene scene;
    scene.viewer.graph_memory.captions.title_line_1 = "before";
    EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::read_failed);
    EXPECT_TRUE(scene.dir.exists("NOMES"));
    EXPECT_EQ(scene.captions_file(), "");
    EXPECT_EQ(scene.viewer.graph_memory.captions.title_line_1, "before");
}

// Both writers return quietly when the file cannot be opened; only the reader reports it, with
// open_failed.
TEST(CaptionsFile, UnreachableFileWritesNothingAndReadsNothing) {
    ViewerScene scene;
    scene.make_captions_unreachable();
    Captions& captions = scene.viewer.graph_memory.captions;
    captions.title_line_1 = "before";

    write_default_captions(scene.viewer);
    write_edited_captions(scene.viewer);
    EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::open_failed);
    EXPECT_EQ(captions.title_line_1, "before");
    // No substitute file may appear in the scene's own directory.
    EXPECT_FALSE(scene.dir.exists("NOMES"));
}

// The captions file is the one in the directory the platform holds, wherever
// the current directory is and whatever the start directory is called by now;
// only without a held directory is it the one at the captions path.
TEST(CaptionsFile, IsReachedThroughTheHeldStartDirectory) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        bool renamed;         // the start directory renamed, another one made under its old name
        bool held;            // the platform holds the start directory
        const char* written;  // the folder whose NOMES takes the captions
    } const cases[] = {
        {"current directory elsewhere", false, true, "start"},
        {"start directory renamed", true, true, "moved"},
        {"none held: the captions path", false, false, "start"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ViewerScene scene;
        // The bare folder names need the scene's directory to be the current one, since the NOMES
        // files are written below scene.dir. Each file starts with its folder's name as its only
        // line, so an untouched file can be recognised later.
        for (const char* folder : {"start", "elsewhere"}) {
            fs::create_directory(folder);
            scene.dir.write(std::string(folder) + "/NOMES", std::string("\"") + folder + "\"\r\n");
        }
        // Opened before the rename and before the current directory changes, because the relative
        // name "start" only means the right folder until then.
        scene.platform.held_start_directory = c.held ? HeldDirectory::open("start") : HeldDirectory();
        scene.viewer.captions_path = (scene.dir.path() / "start" / "NOMES").string();
        // The captions path still says "start", which now leads to the newly made folder, so a
        // lookup by name would hit the wrong file. The held directory follows the renamed one to
        // "moved".
        if (c.renamed) {
            fs::rename("start", "moved");
            fs::create_directory("start");
            scene.dir.write("start/NOMES", "\"other\"\r\n");
        }
        // This folder has a NOMES of its own, which a plain relative file name would open.
        fs::current_path("elsewhere");

        write_default_captions(scene.viewer);
        EXPECT_EQ(read_captions(scene.viewer), CaptionsStatus::ok);
        EXPECT_EQ(scene.viewer.graph_memory.captions.title_line_1, "Title");
        // Seven lines in place of the single one written during setup show that the defaults went
        // to this folder.
        EXPECT_EQ(scene.dir.lines(std::string(c.written) + "/NOMES").size(), 7u);
        EXPECT_EQ(scene.dir.read("elsewhere/NOMES"), "\"elsewhere\"\r\n");
        if (c.renamed) {
            EXPECT_EQ(scene.dir.read("start/NOMES"), "\"other\"\r\n");
        }
    }
}

}  // namespace
}  // namespace curvola
