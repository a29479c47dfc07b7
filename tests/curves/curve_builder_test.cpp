#include "curves/curve_builder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <thread>
#include <vector>

#include "runtime/checked_math.h"
#include "runtime/program_exit.h"
#include "tests/curves/fit_fixtures.h"
#include "tests/support/math_error_recorder.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

const char* const curve_files[] = {"GRAFIC3.DAT", "GRAF2SUP.DAT", "GRAF2INF.DAT", "Predict_sup.dat",
                                   "Predict_inf.dat"};

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// A directory with the fit of y = 2x + 1 at 40 abscissae, a request of 41
// curve points from 0 to 1, and the five curve files holding "old".
class CurveBuild : public ::testing::Test {
public:
    void SetUp() override {
        dados.n = 40;  // nu = 39: band factor 2
        for (int i = 1; i <= 40; ++i) dados.x.push_back(0.25 * i);
        dados.k = 2;
        dados.starting = {1.0, 2.0};
        dados.model_number = 6;  // A.X + B
        dir.write("DADOS.DAD", fixtures::dados_text(dados));
        dir.write("SOAIS.DAD", "2.0 1.0\r\n0.01 0.0\r\n0.0 0.04\r\n0.5\r\n");
        dir.write("inifim.d", "  0.0000000E+00  1.000000    \r\n          41\r\n");
        for (const char* name : curve_files) dir.write(name, "old\r\n");
    }
    void write_dados() { dir.write("DADOS.DAD", fixtures::dados_text(dados)); }
    void expect_old(const char* name) { EXPECT_EQ(dir.read(name), "old\r\n") << name; }
    void expect_new(const char* name) { EXPECT_NE(dir.read(name), "old\r\n") << name; }

    TempDir dir;
    fixtures::Dados dados;
    CurveBuilder builder;
};

TEST_F(CurveBuild, WritesTheSixFiles) {
    builder.build_curve_files();
    struct Layout {
        const char* file;
        std::size_t length;
        const char* first;
        const char* last;
    };
    // y = 2x + 1; confidence width 2 sqrt(0.01 x^2 + 0.04); prediction adds (2 x 0.5)^2.
    const Layout layouts[] = {
        {"GRAFIC3.DAT", 42, "0.0000000E+00 0.1000000E+01  <--   1 (X,Y)",
         "0.1000000E+01 0.3000000E+01  <--  41 (X,Y)"},
        {"GRAF2SUP.DAT", 51, "0.0000000E+00 0.1400000E+01  <--   1 (X,Y+f*SIGMAY)",
         "0.1000000E+01 0.3447214E+01  <--  41 (X,Y+f*SIGMAY)"},
        {"GRAF2INF.DAT", 51, "0.0000000E+00 0.6000000E+00  <--   1 (X,Y-f*SIGMAY)",
         "0.1000000E+01 0.2552786E+01  <--  41 (X,Y-f*SIGMAY)"},
        {"Predict_sup.dat", 23, "0.00000E+00 0.20770E+01", "0.10000E+01 0.40954E+01"},
        {"Predict_inf.dat", 23, "0.00000E+00 -.77033E-01", "0.10000E+01 0.19046E+01"},
    };
    for (const Layout& layout : layouts) {
        const std::vector<std::string> lines = lines_of(dir.read(layout.file));
        ASSERT_EQ(lines.size(), 41u) << layout.file;
        for (const std::string& line : lines) EXPECT_EQ(line.size(), layout.length) << layout.file << ": " << line;
        EXPECT_EQ(lines.front(), layout.first) << layout.file;
        EXPECT_EQ(lines.back(), layout.last) << layout.file;
    }
    EXPECT_EQ(dir.read("AVS"), "  1\r\n");
    EXPECT_TRUE(dir.exists("inifim.d"));  // the graph builder deletes it, not the curve builder
}

TEST_F(CurveBuild, AngleRuleWritesDegrees) {
    dados.angle_in_degrees = 1;
    dados.model_number = 61;  // A.sin(B.X)
    write_dados();
    dir.write("SOAIS.DAD", "1.0000000331813535E+32 0\r\n");
    dir.write("inifim.d", "0 180\r\n41\r\n");
    builder.build_curve_files();
    const std::vector<std::string> lines = lines_of(dir.read("GRAFIC3.DAT"));
    ASSERT_EQ(lines.size(), 41u);
    EXPECT_EQ(lines[1].substr(0, 27), "0.4500000E+01 0.1564345E+00");  // sin(2 x 4.5 degrees)
    EXPECT_EQ(lines[39].substr(0, 13), "0.1755000E+03");
    EXPECT_EQ(lines[40].substr(0, 13), "0.1800000E+03");
    // No result: every band coincides with the curve.
    EXPECT_EQ(lines_of(dir.read("GRAF2SUP.DAT"))[1].substr(0, 27), lines[1].substr(0, 27));
    EXPECT_EQ(lines_of(dir.read("Predict_inf.dat"))[1], "0.45000E+01 0.15643E+00");
}

// A table of cases, each run in a fresh CurveBuild directory and named by its
// `name` (letters and digits) in the test's name and in its printed parameter.
template <typename Case>
class CurveBuildCases : public CurveBuild, public ::testing::WithParamInterface<Case> {};

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

struct EarlyFailure {
    const char* name;
    const char* file;
    const char* content;  // nullptr: the file is removed
    FileErrorKind kind;
    const char* created = nullptr;  // a file the failed build leaves, created empty
};
void PrintTo(const EarlyFailure& c, std::ostream* os) { *os << c.name; }

class CurveBuildFailsBeforeTheFirstWrite : public CurveBuildCases<EarlyFailure> {};

TEST_P(CurveBuildFailsBeforeTheFirstWrite, AndChangesNothing) {
    const EarlyFailure& c = GetParam();
    if (c.content) {
        dir.write(c.file, c.content);
    } else {
        std::filesystem::remove(dir.path() / c.file);
    }
    try {
        builder.build_curve_files();
        ADD_FAILURE() << "the build succeeded";
    } catch (const RuntimeFileError& e) {
        EXPECT_EQ(e.kind(), c.kind);
    }
    for (const char* name : curve_files) expect_old(name);
    EXPECT_FALSE(dir.exists("AVS"));
    if (c.created) {
        EXPECT_TRUE(dir.exists(c.created));
        EXPECT_EQ(dir.read(c.created), "");
    }
}

const EarlyFailure early_failures[] = {
    {"NoDadosDad", "DADOS.DAD", nullptr, FileErrorKind::file_not_found},
    {"NoSoaisDad", "SOAIS.DAD", nullptr, FileErrorKind::file_not_found},
    {"ShortSoaisDad", "SOAIS.DAD", "2.0 1.0\r\n0.01 0.0\r\n", FileErrorKind::end_of_file},
    {"OneCurvePoint", "inifim.d", "0 1\r\n1\r\n", FileErrorKind::out_of_storage},
    {"TooManyCurvePoints", "inifim.d", "0 1\r\n501\r\n", FileErrorKind::out_of_storage},
    // A missing request is created empty, and stays.
    {"NoRequest", "inifim.d", nullptr, FileErrorKind::end_of_file, "INIFIM.D"},
};
INSTANTIATE_TEST_SUITE_P(Failures, CurveBuildFailsBeforeTheFirstWrite, ::testing::ValuesIn(early_failures),
                         CaseName{});

struct FailureUpToTheFirstWrite {
    const char* name;
    void (*prepare)(CurveBuild& scene);
    const char* failing_file;  // nullptr: a math error ends the build
    FileErrorKind kind;
};
void PrintTo(const FailureUpToTheFirstWrite& c, std::ostream* os) { *os << c.name; }

class CurveBuildFailsUpToTheFirstWrite : public CurveBuildCases<FailureUpToTheFirstWrite> {};

TEST_P(CurveBuildFailsUpToTheFirstWrite, AndKeepsEveryCurveFile) {
    const FailureUpToTheFirstWrite& c = GetParam();
    c.prepare(*this);
    MathErrorRecorder hook(MathErrorRecorder::AfterReport::end_program);
    if (c.failing_file) {
        try {
            builder.build_curve_files();
            ADD_FAILURE() << "the build succeeded";
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.file(), c.failing_file);
            EXPECT_EQ(e.kind(), c.kind);
        }
    } else {
        EXPECT_THROW(builder.build_curve_files(), ProgramExit);
    }
    for (const char* name : curve_files) {
        if (!std::filesystem::is_directory(dir.path() / name)) expect_old(name);
    }
    EXPECT_FALSE(dir.exists("AVS"));
}

const FailureUpToTheFirstWrite failures_up_to_the_first_write[] = {
    // Both fit files are opened before either is read.
    {"ShortDadosDadAndNoSoaisDad",
     [](CurveBuild& scene) {
         scene.dir.write("DADOS.DAD", " title\r\n");
         std::filesystem::remove(scene.dir.path() / "SOAIS.DAD");
     },
     "SOAIS.DAD", FileErrorKind::file_not_found},
    // The three files are opened before the fitted curve is written.
    {"ABandFileThatCannotBeOpened",
     [](CurveBuild& scene) {
         std::filesystem::remove(scene.dir.path() / "GRAF2INF.DAT");
         std::filesystem::create_directory(scene.dir.path() / "GRAF2INF.DAT");
     },
     "GRAF2INF.DAT", FileErrorKind::open_failed},
    // B.ln(X) + A on -1 to 0: the logarithm fails at the first point.
    {"MathErrorInTheFirstEvaluation",
     [](CurveBuild& scene) {
         scene.dados.model_number = 22;
         scene.write_dados();
         scene.dir.write("inifim.d", "-1 0\r\n41\r\n");
     },
     nullptr, FileErrorKind::end_of_file},
};
INSTANTIATE_TEST_SUITE_P(Failures, CurveBuildFailsUpToTheFirstWrite,
                         ::testing::ValuesIn(failures_up_to_the_first_write), CaseName{});

// What a curve file holds after a build that ended early.
enum class Left { written, old, empty, absent };

struct GradientFailure {
    const char* name;
    bool old_files;  // whether the five curve files hold "old" before the build
    Left curve, bands, predictions;
};
void PrintTo(const GradientFailure& c, std::ostream* os) { *os << c.name; }

class CurveBuildFailsInTheGradient : public CurveBuildCases<GradientFailure> {};

// sqrt(A - (X - B)^2) with A = 1, B = 0 on -1 to 0: the step of B leaves the
// domain at X = -1, after the fitted curve is written.
TEST_P(CurveBuildFailsInTheGradient, AfterTheFittedCurve) {
    const GradientFailure& c = GetParam();
    if (!c.old_files)
        for (const char* name : curve_files) std::filesystem::remove(dir.path() / name);
    dados.model_number = 25;
    dados.starting = {1.0, 0.0};
    write_dados();
    dir.write("SOAIS.DAD", "1.0000000331813535E+32 0\r\n");
    dir.write("inifim.d", "-1 0\r\n41\r\n");
    MathErrorRecorder hook(MathErrorRecorder::AfterReport::end_program);
    EXPECT_THROW(builder.build_curve_files(), ProgramExit);

    const std::pair<const char*, Left> files[] = {
        {"GRAFIC3.DAT", c.curve},         {"GRAF2SUP.DAT", c.bands},
        {"GRAF2INF.DAT", c.bands},        {"Predict_sup.dat", c.predictions},
        {"Predict_inf.dat", c.predictions},
    };
    std::vector<std::string> expected_names = {"DADOS.DAD", "SOAIS.DAD", "inifim.d"};
    for (const auto& [name, left] : files) {
        SCOPED_TRACE(name);
        if (left != Left::absent) expected_names.push_back(name);
        switch (left) {
        case Left::written: EXPECT_EQ(lines_of(dir.read(name)).size(), 41u); break;
        case Left::old: expect_old(name); break;
        case Left::empty: EXPECT_EQ(dir.read(name), ""); break;
        case Left::absent: EXPECT_FALSE(dir.exists(name)); break;
        }
    }
    // No marker, and nothing else.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::sort(expected_names.begin(), expected_names.end());
    EXPECT_EQ(names, expected_names);
}

const GradientFailure gradient_failures[] = {
    {"OverTheOldFiles", true, Left::written, Left::old, Left::old},
    {"InAFreshDirectory", false, Left::written, Left::empty, Left::absent},
};
INSTANTIATE_TEST_SUITE_P(MathErrors, CurveBuildFailsInTheGradient, ::testing::ValuesIn(gradient_failures),
                         CaseName{});

struct InfiniteExponent {
    const char* name;
    std::int32_t model_number;
    const char* formula;  // for model 0
    std::vector<double> starting;
    int kind;
};
void PrintTo(const InfiniteExponent& c, std::ostream* os) { *os << c.name; }

class CurveBuildWithAnInfiniteExponent : public CurveBuildCases<InfiniteExponent> {};

// A request from -1 to 1 in 3 points puts the middle point at X = 0, where
// B/X is infinite: the exponential reports instead of writing an infinity.
TEST_P(CurveBuildWithAnInfiniteExponent, EndsWithItsReport) {
    const InfiniteExponent& c = GetParam();
    dados.model_number = c.model_number;
    dados.k = static_cast<std::int32_t>(c.starting.size());
    dados.starting = c.starting;
    dados.item19 = "0\r\n";  // the extra value that models 11 and 13 carry
    write_dados();
    // No result: the starting values are the parameters.
    dir.write("SOAIS.DAD", "1.0000000331813535E+32 0 0\r\n");
    dir.write("iteste.npa", std::string("1\r\n0\r\n        ") + c.formula + "\r\n");
    dir.write("inifim.d", "-1 1\r\n3\r\n");
    MathErrorRecorder recorder(MathErrorRecorder::AfterReport::end_program);
    EXPECT_THROW(builder.build_curve_files(), ProgramExit);
    EXPECT_EQ(recorder.errors, (std::vector<std::pair<std::string, int>>{{"exp", c.kind}}));
    for (const char* name : curve_files) expect_old(name);
    EXPECT_FALSE(dir.exists("AVS"));
}

const InfiniteExponent infinite_exponents[] = {
    {"UserFormulaAExpMinusBOverXPlusC", 0, "a*exp(-b/x)+c", {2.0, 0.5, 1.0}, math_underflow},
    {"UserFormulaAExpBOverXPlusC", 0, "a*exp(b/x)+c", {2.0, 0.5, 1.0}, math_overflow},
    {"Model13WithBMinus1", 13, "", {1.0, -1.0}, math_underflow},
    {"Model13WithB1", 13, "", {1.0, 1.0}, math_overflow},
};
INSTANTIATE_TEST_SUITE_P(Exponents, CurveBuildWithAnInfiniteExponent, ::testing::ValuesIn(infinite_exponents),
                         CaseName{});

// Builds killed at any moment, then one complete build: the directory holds
// the fit's files, the request and the six files the builder writes, and nothing else.
TEST_F(CurveBuild, KilledBuildsLeaveNothingAfterOneCompleteBuild) {
    std::mt19937 random(15);
    for (int round = 0; round < 30; ++round) {
        const pid_t child = ::fork();
        if (child == 0) {
            // Built until killed; a failed build ends the child, never returns into the test runner.
            try {
                for (;;) builder.build_curve_files();
            } catch (...) {
            }
            ::_exit(3);
        }
        ASSERT_GE(child, 0) << "fork failed";
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    builder.build_curve_files();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"AVS", "DADOS.DAD", "GRAF2INF.DAT", "GRAF2SUP.DAT", "GRAFIC3.DAT",
                                               "Predict_inf.dat", "Predict_sup.dat", "SOAIS.DAD", "inifim.d"}));
    EXPECT_EQ(lines_of(dir.read("Predict_inf.dat")).size(), 41u);
}

TEST_F(CurveBuild, UnwritablePredictionFileKeepsTheOldPrediction) {
    std::filesystem::remove(dir.path() / "Predict_sup.dat");
    std::filesystem::create_directory(dir.path() / "Predict_sup.dat");
    EXPECT_THROW(builder.build_curve_files(), RuntimeFileError);
    for (const char* name : {"GRAFIC3.DAT", "GRAF2SUP.DAT", "GRAF2INF.DAT"}) expect_new(name);
    expect_old("Predict_inf.dat");
    EXPECT_FALSE(dir.exists("AVS") && !std::filesystem::is_directory(dir.path() / "AVS"));
}

TEST_F(CurveBuild, UnwritableMarkerAfterAllCurveFiles) {
    std::filesystem::create_directory(dir.path() / "AVS");
    EXPECT_THROW(builder.build_curve_files(), RuntimeFileError);
    for (const char* name : curve_files) expect_new(name);
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "AVS"));
}

}  // namespace
}  // namespace curvola
