/*
 * Checks the reading of the two files around a fit: the input with its counts, starting values and
 * options, and the result with fitted values, covariances and residual sigma. The result is read
 * into the data left by the input, because the parameter count decides how many numbers to expect
 * and the starting values may have to survive. Input texts mostly come from one fixture, which a
 * test alters in a single place to provoke one outcome. Errors are checked by kind, so that
 * running out of text, bad numbers and counts too large stay distinct.
 */
#include "curves/fit_files.h"

#include <gtest/gtest.h>

#include "runtime/program_exit.h"
#include "tests/curves/fit_fixtures.h"

namespace curvola {
namespace {

// Reads from memory; the name given here is the one that a RuntimeFileError reports. Exceptions
// pass through to the calling test.
FitData read_input(const std::string& text) {
    TextReader reader = TextReader::from_string(text, "DADOS.DAD");
    FitData fit;
    read_fit_input(reader, fit);
    return fit;
}

TEST(FitInput, ReadsCountsStartingValuesAndOptions) {
    fixtures::Dados d;
    d.angle_in_degrees = 1;
    d.model_number = 62;
    const FitData fit = read_input(fixtures::dados_text(d));
    EXPECT_EQ(fit.data_point_count, 3);
    EXPECT_EQ(fit.variable_count, 1);
    EXPECT_EQ(fit.parameter_count, 2);
    EXPECT_EQ(fit.model_parameters, (ModelParameters{1.5, -0.25}));
    EXPECT_EQ(fit.angle_in_degrees, 1);
    EXPECT_EQ(fit.model_number, 62);
}

TEST(FitInput, RowsOverSeveralLinesReadAlike) {
    std::string text = fixtures::dados_text({});
    // The data row over three lines with a blank line between, and a starting
    // row with a number more than the read needs.
    const std::string row = "1.000000 2.000000 3.000000\r\n";
    // The fixture writes this same row four times, and find stops at the first, so only the
    // independent variable is spread over lines.
    text.replace(text.find(row), row.size(), "1.0\r\n\r\n2.0,\r\n 3.0\r\n");
    const std::string start = "1.500000 -0.250000\r\n";
    // The D exponent must read like an E exponent, and the 99 must be skipped with the rest of its
    // line.
    text.replace(text.find(start), start.size(), "1.5\r\n-0.25D0 99\r\n");
    const FitData fit = read_input(text);
    EXPECT_EQ(fit.model_parameters, (ModelParameters{1.5, -0.25}));
    // The model number is the last option, so reading the fixture's 6 shows that the reader stayed
    // in step through all the altered rows.
    EXPECT_EQ(fit.model_number, 6);
}

TEST(FitInput, ItemNineteenByModel) {
    struct Case {
        std::int32_t model;
        std::string item19;
        bool reads;
    };
    // Models 11 and 13 need one more number after the options, and model 12 needs two, on one line
    // or on two. Model 6 needs none, so text that is no number does no harm there.
    const Case cases[] = {
        {11, "1.0\r\n", true},        {13, "  2.5\r\n", true},   {12, "1.0 2.0\r\n", true},
        {12, "1.0\r\n2.0\r\n", true}, {12, "1.0\r\n", false},    {11, "", false},
        {13, "x\r\n", false},         {6, "", true},             {6, "not read\r\n", true},
    };
    for (const Case& c : cases) {
        fixtures::Dados d;
        d.model_number = c.model;
        d.item19 = c.item19;
        if (c.reads) {
            EXPECT_EQ(read_input(fixtures::dados_text(d)).model_number, c.model) << c.model << " " << c.item19;
        } else {
            EXPECT_THROW(read_input(fixtures::dados_text(d)), RuntimeFileError) << c.model << " " << c.item19;
        }
    }
}

TEST(FitInput, CountsBeyondTheStorageAreRefused) {
    struct Case {
        std::int32_t n, m, k;
        const char* value;
    };
    // Both neighbours of m = 1 are refused, so exactly one independent variable is accepted. The
    // parameter count is refused at 11 and at -1.
    const Case cases[] = {
        {501, 1, 2, "501"}, {-1, 1, 2, "-1"}, {3, 2, 2, "2"}, {3, 0, 2, "0"}, {3, 1, 11, "11"}, {3, 1, -1, "-1"},
    };
    for (const Case& c : cases) {
        fixtures::Dados d;
        d.n = c.n;
        d.m = c.m;
        d.k = c.k;
        try {
            read_input(fixtures::dados_text(d));
            ADD_FAILURE() << "accepted n " << c.n << " m " << c.m << " k " << c.k;
        } catch (const RuntimeFileError& e) {
            // The rows still hold three values whatever n says. Getting this kind, and not a read
            // error, means the count is checked before the rows are read.
            EXPECT_EQ(e.kind(), FileErrorKind::out_of_storage);
            EXPECT_EQ(e.file(), "DADOS.DAD");
            EXPECT_NE(e.detail().find(c.value), std::string::npos) << e.detail();
        }
    }
}

// Replaces the first match only. A missing match is recorded as a failure, since the case would
// otherwise run on an unaltered file; the text is then returned as it was.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(FitInput, ShortOrMalformedFiles) {
    struct Case {
        const char* what;
        std::string text;
        FileErrorKind kind;
    };
    const std::string full = fixtures::dados_text({});
    // The last "6" before a line end is the model number, so cutting there leaves out just the
    // final option. The altered 12-character field keeps its length, which places the stray letter
    // inside the columns that are read.
    const Case cases[] = {
        {"empty", "", FileErrorKind::end_of_file},
        {"ends in the options", full.substr(0, full.rfind("6\r\n")), FileErrorKind::end_of_file},
        {"letters for n", " t\r\n\r\n\r\n\r\nten\r\n", FileErrorKind::conversion_error},
        {"decimal point in n", " t\r\n\r\n\r\n\r\n3.0\r\n", FileErrorKind::conversion_error},
        {"malformed exponent in a starting value", replaced(full, "1.500000 ", "1.5E+ "),
         FileErrorKind::conversion_error},
        {"letters in the 12-character field", replaced(full, "  0.100E-09", "  0.1x0E-09"),
         FileErrorKind::conversion_error},
    };
    for (const Case& c : cases) {
        try {
            read_input(c.text);
            ADD_FAILURE() << c.what;
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.what;
        }
    }
}

// Takes the fit by value, so the caller's input stays as it was and the returned copy shows what
// the result file changed or left alone.
FitData read_result(const std::string& text, FitData fit) {
    TextReader reader = TextReader::from_string(text, "SOAIS.DAD");
    read_fit_result(reader, fit);
    return fit;
}

FitData two_parameter_input() {
    FitData fit;
    fit.parameter_count = 2;
    fit.model_parameters = {1.5, -0.25};
    return fit;
}

TEST(FitResult, FittedValuesCovarianceAndSigma) {
    // The second matrix row is split over two lines, which must read the same as one line.
    const FitData fit = read_result("2.5 -0.125\r\n0.04 0.001\r\n0.001\r\n0.09\r\n0.3\r\n", two_parameter_input());
    EXPECT_EQ(fit.model_parameters, (ModelParameters{2.5, -0.125}));
    EXPECT_EQ(fit.parameter_covariance[0][0], 0.04);
    EXPECT_EQ(fit.parameter_covariance[0][1], 0.001);
    EXPECT_EQ(fit.parameter_covariance[1][0], 0.001);
    EXPECT_EQ(fit.parameter_covariance[1][1], 0.09);
    EXPECT_EQ(fit.residual_sigma, 0.3f);
}

// The marker is 1.0E32 rounded to single precision. When it stands first, the result holds no fit:
// the starting values stay, covariance and sigma remain zero, and no matrix is expected after it.
TEST(FitResult, MarkerFirstKeepsTheStartingValues) {
    const FitData fit = read_result("1.0000000331813535E+32 0\r\n", two_parameter_input());
    EXPECT_EQ(fit.model_parameters, (ModelParameters{1.5, -0.25}));
    EXPECT_EQ(fit.parameter_covariance, ParameterCovariance{});
    EXPECT_EQ(fit.residual_sigma, 0.0f);
}

TEST(FitResult, ShortFiles) {
    struct Case {
        const char* what;
        const char* text;
    };
    // A marker alone is not enough, because both parameter values are read before it can take
    // effect. The last case has a complete matrix, so only the sigma is missing.
    const Case cases[] = {
        // 1.0E32 is not the marker, so a covariance matrix must follow.
        {"1.0E32 is a value", "1.0E32 0\r\n"},
        {"marker with one value", "1.0000000331813535E+32\r\n"},
        {"no residual sigma", "2.5 -0.125\r\n0.04 0.001\r\n0.001 0.09\r\n"},
    };
    for (const Case& c : cases) {
        try {
            read_result(c.text, two_parameter_input());
            ADD_FAILURE() << c.what;
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.kind(), FileErrorKind::end_of_file) << c.what;
            EXPECT_EQ(e.file(), "SOAIS.DAD") << c.what;
        }
    }
}

}  // namespace
}  // namespace curvola
