// The free-form reader on memory buffers: rows over several lines, fresh
// lines per read, separators, number forms, the fixed field, whole lines and
// quoted texts, and hostile input.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "runtime/fixed_text.h"
#include "runtime/program_exit.h"
#include "runtime/text_file.h"

namespace curvola {
namespace {

// Feeds strings to TextReader::from_string and checks the status and the values of each kind of
// read. Most tests walk a table that pairs a text with the expected outcome, using a new reader
// for each row. Where several reads share a reader, their order matters: a read starts on a fresh
// line and uses up the lines it looked at, whether it succeeded or failed, so the next result also
// shows where the previous one stopped. The last test runs mixed sequences of reads over extreme
// inputs and drops their results.
constexpr double inf = std::numeric_limits<double>::infinity();

// One read call: how many values it asks for, the status it must return and, on success, the
// values. A failing step leaves the list empty.
struct RowStep {
    std::size_t count;
    ReadStatus status;
    std::vector<double> values;  // checked when the read succeeds
};

// The steps run in order on one reader. In the first case the read of five values takes 1 2, 3 and
// 4 5 from three lines and drops the 6; the next read starts on the following line and gets 7.
struct RowCase {
    const char* what;
    std::string content;
    std::vector<RowStep> steps;
};

const ReadStatus ok = ReadStatus::ok;
const ReadStatus bad = ReadStatus::conversion_error;
const ReadStatus eof = ReadStatus::end_of_file;

// Text after the last value needed is not examined, so "<--" does no harm once two values are
// taken, while the x in "1 x" fails a read of two. Numbers out of range are no failure: 1e400
// gives infinity and 1e-400 gives 0.
const RowCase row_cases[] = {
    // Reads that run over lines, and the fresh line of every read.
    {"a row over several lines, blank lines between", "1 2\n3\n\n   \n4 5 6\n7\n",
     {{5, ok, {1, 2, 3, 4, 5}}, {1, ok, {7}}, {1, eof, {}}}},
    {"values after those needed are ignored", "1 2 3\n4\n", {{2, ok, {1, 2}}, {1, ok, {4}}}},
    {"leading blank lines are passed over", "\n \t \n\n5\n", {{1, ok, {5}}}},
    {"LF and CR LF lines alike, last line without end", "1\r\n2\n3", {{1, ok, {1}}, {1, ok, {2}}, {1, ok, {3}}, {1, eof, {}}}},
    // Separators.
    {"a decimal comma reads as two values", "1,5 2,5\n", {{2, ok, {1, 5}}}},
    {"blanks around a comma belong to it", "1 , 2,3 ,\t4\n", {{4, ok, {1, 2, 3, 4}}}},
    {"a comma closing a line", "1,\n2\n", {{2, ok, {1, 2}}}},
    {"trailing text of a curve line", "0.1000000E+01 0.2718282E+01  <--   1 (X,Y)\r\n",
     {{2, ok, {1, 2.718282}}}},
    // Number forms.
    {"signs, points and both exponent letters", "2 -0.5 1.5E+03 2.5D-4 +7 .5 5. 1e2 1d-2 -3.E1\n",
     {{10, ok, {2, -0.5, 1500, 2.5e-4, 7, 0.5, 5, 100, 0.01, -30}}}},
    {"the forms of values that are not finite", "Infinity -Infinity +inf 1e400 -1e400 1e-400\n",
     {{6, ok, {inf, -inf, inf, inf, -inf, 0}}}},
    // Failures use up the lines they looked at.
    {"a failed read uses up its line", "1 x\n2 3\n", {{2, bad, {}}, {2, ok, {2, 3}}}},
    {"a failed read over two lines uses up both", "1\nx 9\n4 5\n", {{2, bad, {}}, {2, ok, {4, 5}}}},
    {"a short file ends in end of file", "1\n\n", {{2, eof, {}}, {1, eof, {}}}},
    {"an empty file", "", {{1, eof, {}}}},
    {"an empty value between two commas", "1,,2\n3 4\n", {{2, bad, {}}, {2, ok, {3, 4}}}},
    {"a comma opening the line", ",1 2\n", {{2, bad, {}}}},
    {"a repeat count", "3*1.5\n", {{1, bad, {}}}},
    {"a slash", "1 / 2\n", {{2, bad, {}}}},
    {"malformed numbers",
     "1.5E\n1.5E+\nE5\n1.2.3\n--1\n.\n+\n1.5e3x\n0x10\nnanx\n",
     {{1, bad, {}}, {1, bad, {}}, {1, bad, {}}, {1, bad, {}}, {1, bad, {}},
      {1, bad, {}}, {1, bad, {}}, {1, bad, {}}, {1, bad, {}}, {1, bad, {}}, {1, eof, {}}}},
};

TEST(FreeFormReading, RowsOfReals) {
    for (const RowCase& c : row_cases) {
        SCOPED_TRACE(c.what);
        // Runs every case once for double and once for float targets, each time with a new reader,
        // since the position cannot be shared between the passes.
        for (bool single : {false, true}) {
            TextReader reader = TextReader::from_string(c.content);
            for (std::size_t s = 0; s < c.steps.size(); ++s) {
                SCOPED_TRACE("read " + std::to_string(s + 1) + (single ? " (float)" : " (double)"));
                const RowStep& step = c.steps[s];
                // No row expects -99, so a target that a successful read left unwritten is
                // noticed.
                std::vector<double> values(step.count, -99);
                std::vector<float> floats(step.count, -99);
                const ReadStatus status = single ? reader.read_row(std::span<float>(floats))
                                                 : reader.read_row(std::span<double>(values));
                ASSERT_EQ(status, step.status);
                // Nothing is compared after an expected failure, but the loop goes on with the
                // same reader: the next step checks that reading recovers on the right line.
                if (status != ok) continue;
                for (std::size_t k = 0; k < step.count; ++k) {
                    if (single) {
                        // The table holds doubles, so the expected value is narrowed to the
                        // nearest float; an infinity stays an infinity.
                        EXPECT_EQ(floats[k], static_cast<float>(step.values[k])) << "value " << k;
                    } else {
                        EXPECT_EQ(values[k], step.values[k]) << "value " << k;
                    }
                }
            }
        }
    }
}

TEST(FreeFormReading, NanReadsAsNan) {
    TextReader reader = TextReader::from_string("NaN -nan\n");
    double a = 0;
    float b = 0;
    ASSERT_EQ(reader.read({a, b}), ok);
    // A NaN is unequal even to itself, so an equality check could never pass here.
    EXPECT_TRUE(std::isnan(a));
    EXPECT_TRUE(std::isnan(b));
}

TEST(FreeFormReading, FloatIsConvertedFromTheDecimalText) {
    // Just below the midpoint of two floats: through a double it would land on
    // the midpoint and round to the upper one.
    const char* text = "1.0000001788139343261718749\n";
    float direct = 0;
    ASSERT_EQ(TextReader::from_string(text).read({direct}), ok);
    // The float after 1.0, about 1.00000012. The bits are compared because neighbouring floats
    // look alike when printed with few digits.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(direct), 0x3F800001u);
    double wide = 0;
    ASSERT_EQ(TextReader::from_string(text).read({wide}), ok);
    // Doubles near 1 are about 2.2e-16 apart, so the text, some 1e-25 below the midpoint, becomes
    // the midpoint itself. Narrowing then breaks the tie towards the even last bit, which is
    // 0x3F800002 and not the nearer 0x3F800001.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(static_cast<float>(wide)), 0x3F800002u);
}

TEST(FreeFormReading, MixedTargetsAndValuesKeptOnFailure) {
    std::int32_t n = 0;
    float f = 0;
    double d = 0;
    TextReader reader = TextReader::from_string("3 0.1 0.1\n7 x\n");
    ASSERT_EQ(reader.read({n, f, d}), ok);
    EXPECT_EQ(n, 3);
    // The same text 0.1 is converted for each target's own type, so f holds the float nearest to
    // 0.1 and d the double.
    EXPECT_EQ(f, 0.1f);
    EXPECT_EQ(d, 0.1);
    // y starts at a value that is not in the text, to show that the target at which the read fails
    // is left alone.
    float x = 0, y = -1;
    EXPECT_EQ(reader.read({x, y}), bad);
    EXPECT_EQ(x, 7.0f);  // read before the failure
    EXPECT_EQ(y, -1.0f);
}

TEST(FreeFormReading, Integers) {
    struct Case {
        const char* content;
        ReadStatus status;
        std::int32_t value;
    };
    // An integer target takes only a sign and digits up to a separator: "2,50" gives 2, while
    // "1.0" and "1e3" are conversion errors. 2147483648, one more than the largest value, fails
    // instead of wrapping round.
    const Case cases[] = {
        {"250\n", ok, 250},
        {"  -7 trailing\n", ok, -7},
        {"+7\n", ok, 7},
        {"2,50\n", ok, 2},
        {"\n\n 5\n", ok, 5},
        {"2147483647\n", ok, 2147483647},
        {"-2147483648\n", ok, std::numeric_limits<std::int32_t>::min()},
        {"         250\n", ok, 250},
        {"1.0\n", bad, 0},
        {"5.\n", bad, 0},
        {"1e3\n", bad, 0},
        {"2147483648\n", bad, 0},
        {"abc\n", bad, 0},
        {"-\n", bad, 0},
        {"", eof, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        std::int32_t value = 0;
        EXPECT_EQ(TextReader::from_string(c.content).read({value}), c.status);
        if (c.status == ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(FreeFormReading, PassedOverLinesAndWholeLines) {
    using namespace std::string_literals;
    // The s suffix keeps the length of the literal; built from a plain pointer, the string would
    // stop at the zero byte after "last".
    TextReader reader = TextReader::from_string("title\r\n1 2 3\n\n4\nlast\0line\nend"s);
    std::string line;
    ASSERT_EQ(reader.read_line(line), ok);
    EXPECT_EQ(line, "title");
    EXPECT_EQ(reader.skip_line(), ok);  // the numbers of a passed-over line are not read
    EXPECT_EQ(reader.skip_line(), ok);  // nor is an empty line awaited: it is consumed whole
    std::int32_t n = 0;
    ASSERT_EQ(reader.read({n}), ok);
    EXPECT_EQ(n, 4);
    // The read of n used up the whole line "4", so this call gets the next line and not an empty
    // remainder.
    ASSERT_EQ(reader.read_line(line), ok);
    // Nine bytes: four letters, the zero byte and four letters.
    EXPECT_EQ(line, std::string("last\0line", 9));
    ASSERT_EQ(reader.read_line(line), ok);
    EXPECT_EQ(line, "end");
    EXPECT_TRUE(reader.at_end());
    EXPECT_EQ(reader.read_line(line), eof);
    EXPECT_EQ(reader.skip_line(), eof);
    // Reads at the end of the file leave the caller's string as it was.
    EXPECT_EQ(line, "end");
}

TEST(FreeFormReading, FixedField) {
    struct Case {
        const char* content;
        int width;
        ReadStatus status;
        float value;
    };
    // Only the first width characters count. Blanks inside the field are skipped, so "1 2 3" reads
    // as 123, and a blank field or an empty line reads as 0. In the second row the 99 lies past
    // column 12 and is ignored. A line shorter than the field is no error, but an empty file is
    // end of file.
    const Case cases[] = {
        // The item-12 field of twelve characters.
        {"  0.1234E+02 ignored rest\n", 12, ok, 12.34f},
        {"            99\n", 12, ok, 0.0f},
        {"\n", 12, ok, 0.0f},
        {"1 2 3\n", 12, ok, 123.0f},
        {"5\n", 12, ok, 5.0f},
        {"    -2.5D+01\n", 12, ok, -25.0f},
        {"  abc\n", 12, bad, 0.0f},
        {"", 12, eof, 0.0f},
        // The seven-character lines of the tick steps.
        {"0.4E+00\r\n", 7, ok, 0.4f},
        {"0.8E+01\r\n", 7, ok, 8.0f},
        {"0.1E+04\r\n", 7, ok, 1000.0f},
        {"0.1E-01\r\n", 7, ok, 0.01f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.content);
        // No successful row expects -1, so a blank field must really store 0 and cannot just leave
        // the target alone.
        float value = -1;
        EXPECT_EQ(TextReader::from_string(c.content).read_fixed_real(c.width, value), c.status);
        if (c.status == ok) {
            EXPECT_EQ(value, c.value);
        }
    }
}

TEST(TextReading, OneText) {
    struct Case {
        const char* what;
        std::string content;
        std::size_t length;
        ReadStatus status;
        std::string text;  // before padding; the previous text stays on failure
    };
    // The longest text accepted. The two rows that use it ask for 2100 characters, so the row with
    // one more character fails because of this limit and not because of the requested length; it
    // is refused, not cut.
    const std::string long_text(2049, 'x');
    const Case cases[] = {
        {"a default line with its blank", " \"Title\"\r\n", 180, ok, "Title"},
        {"a quoted single blank", " \" \"\r\n", 180, ok, ""},
        {"two quotes", "\"\"\r\n", 180, ok, ""},
        {"doubled quotes stand for one", "\"say \"\"hi\"\" now\"\n", 180, ok, "say \"hi\" now"},
        {"a quote inside ends the text", "\"abc\"def\"\n", 180, ok, "abc"},
        {"apostrophes", "'it''s \"here\"'\n", 180, ok, "it's \"here\""},
        {"unquoted: the first word", "two words\n", 180, ok, "two"},
        {"unquoted: ends at a comma", "word,next\n", 180, ok, "word"},
        {"unquoted: ends at a slash", "a/b\n", 180, ok, "a"},
        {"unquoted: ends at a tab", "a\tb\n", 180, ok, "a"},
        {"empty lines before the text", "\n\r\n  \n  \"x\"\n", 180, ok, "x"},
        {"a line end inside the quotes adds nothing", "\"line one\nline two\" rest\n", 180, ok,
         "line oneline two"},
        {"cut to its length", "\"abcdef\"\n", 3, ok, "abc"},
        {"2049 characters", "\"" + long_text + "\"\n", 2100, ok, long_text},
        {"more than 2049 characters", "\"" + long_text + "y\"\n", 2100, bad, "before"},
        {"end of file inside the quotes", "\"open\nstill open\n", 180, eof, "before"},
        {"end of file before the text", "\n  \n", 180, eof, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string text = "before";
        EXPECT_EQ(TextReader::from_string(c.content).read_text(text, c.length), c.status);
        // A successful read fills the text with blanks up to the length, which is why a quoted
        // single blank and two bare quotes compare alike. On failure the expected text is
        // "before", without padding.
        EXPECT_EQ(text, c.status == ok ? padded_to(c.text, c.length) : c.text);
    }
}

TEST(TextReading, SevenCaptionsInTurn) {
    const std::string function(150, 'f');
    const std::string content = " \"Title\"\r\n \" \"\r\n \"Legend\"\r\n\"A=0.1500E+01\"\r\n"
                                " \"X axis (Ux)\"\r\n \"Y axis (Uy)\"\r\n\"" +
                                std::string("y=a*x") + std::string(145, ' ') + "\"\r\n";
    TextReader reader = TextReader::from_string(content);
    // The length asked for varies from caption to caption. The last text is 150 characters in the
    // file, "y=a*x" and 145 blanks; padded to 256 it equals "y=a*x" padded directly.
    const std::size_t lengths[7] = {180, 180, 180, 180, 180, 80, 256};
    const char* expected[7] = {"Title", "", "Legend", "A=0.1500E+01", "X axis (Ux)", "Y axis (Uy)", "y=a*x"};
    for (int k = 0; k < 7; ++k) {
        std::string text;
        ASSERT_EQ(reader.read_text(text, lengths[k]), ok) << k;
        EXPECT_EQ(text, padded_to(expected[k], lengths[k])) << k;
    }
    std::string eighth = "kept";
    EXPECT_EQ(reader.read_text(eighth, 10), eof);
    EXPECT_EQ(eighth, "kept");
}

TEST(TextReading, RequireNamesTheFileAndTheKind) {
    // The second argument is the name that errors of this reader carry, as there is no file to
    // take it from.
    TextReader reader = TextReader::from_string("x\n", "DADOS.DAD");
    EXPECT_NO_THROW(reader.require(ok));
    try {
        // require returns quietly for ok and turns other statuses into an exception of the
        // matching kind; FAIL is reached only if it did not throw.
        reader.require(bad);
        FAIL();
    } catch (const RuntimeFileError& e) {
        EXPECT_EQ(e.kind(), FileErrorKind::conversion_error);
        EXPECT_EQ(e.file(), "DADOS.DAD");
        EXPECT_NE(std::string(e.what()).find("DADOS.DAD"), std::string::npos);
    }
    try {
        reader.require(eof);
        FAIL();
    } catch (const RuntimeFileError& e) {
        EXPECT_EQ(e.kind(), FileErrorKind::end_of_file);
    }
}

// Every reading on hostile buffers: no crash, and a status for each read.
TEST(TextReading, HostileInputNeverCrashes) {
    std::string bytes;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
    // Very long runs of one character, huge exponents, a quote that is never closed, zero bytes
    // and every byte value twice over. The string with zero bytes is given its length, since it
    // would otherwise end at the first of them.
    const std::string inputs[] = {
        std::string(10'000'000, '1') + "\n2\n",
        std::string(10'000'000, ' ') + "7",
        "1e" + std::string(1'000'000, '9') + " -1e-" + std::string(1'000'000, '9') + "\n",
        "\"" + std::string(1'000'000, 'q'),
        std::string("\0\0\0\n1\0 2\n", 10),
        bytes + bytes,
        std::string(100'000, '\n'),
        std::string(100'000, '\r'),
        std::string(100'000, ','),
    };
    for (const std::string& input : inputs) {
        SCOPED_TRACE("input of " + std::to_string(input.size()) + " bytes");
        // The plan shifts which kind of read comes first, so each kind meets the start of every
        // input. Plan 3 begins with the fixed field, then a text, a whole line and a skipped line,
        // and goes on with the rows.
        for (int plan = 0; plan < 7; ++plan) {
            TextReader reader = TextReader::from_string(input);
            float f[3];
            double d[2];
            std::int32_t n;
            std::string text;
            for (int step = 0; step < 8 && !reader.at_end(); ++step) {
                switch ((plan + step) % 7) {
                    case 0: (void)reader.read_row(std::span<float>(f)); break;
                    case 1: (void)reader.read_row(std::span<double>(d)); break;
                    case 2: (void)reader.read({n}); break;
                    case 3: (void)reader.read_fixed_real(12, f[0]); break;
                    case 4: (void)reader.read_text(text, 180); break;
                    case 5: (void)reader.read_line(text); break;
                    default: (void)reader.skip_line(); break;
                }
            }
        }
    }
    double huge = 0;
    // The run of ones is far beyond the range of a double, so it follows the same rule as 1e400 in
    // the table of rows: status ok and infinity.
    ASSERT_EQ(TextReader::from_string(inputs[0]).read({huge}), ok);
    EXPECT_EQ(huge, inf);  // ten million digits before the point
}

}  // namespace
}  // namespace curvola
