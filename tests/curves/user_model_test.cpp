#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "curves/builtin_models.h"
#include "curves/model_library.h"
#include "platform/runtime/program_exit.h"
#include "tests/support/math_error_recorder.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

// "iteste.npa" with the formula from column 9 of its third entry.
void write_formula(const TempDir& dir, const std::string& first_eight, const std::string& formula) {
    dir.write("iteste.npa", "1\r\n0\r\n" + first_eight + formula + "\r\n");
}

double evaluate_once(ModelLibrary& models, std::int32_t model, double x, const ModelParameters& p) {
    const std::array<double, 1> xs = {x};
    std::array<double, 1> y{};
    models.evaluate_model_curve(1, model, p, y, xs);
    return y[0];
}

TEST(UserModel, CompiledOnceForTheRun) {
    TempDir dir;
    write_formula(dir, "   Y  = ", "a*exp(b*x)+c");
    ModelLibrary models;
    const ModelParameters p = {2.0, -0.5, 1.0};
    const std::array<double, 2> x = {0.0, 2.0};
    std::array<double, 2> y{};
    models.evaluate_model_curve(2, 0, p, y, x);
    EXPECT_EQ(y[0], 3.0);
    EXPECT_DOUBLE_EQ(y[1], 2.0 * std::exp(-1.0) + 1.0);
    std::filesystem::remove(dir.path() / "iteste.npa");
    EXPECT_DOUBLE_EQ(evaluate_once(models, 0, 2.0, p), 2.0 * std::exp(-1.0) + 1.0);
}

TEST(UserModel, FormulaColumnsAndLetters) {
    struct Case {
        const char* what;
        std::string first_eight;
        std::string formula;
        double expected;  // at x = 3 with A = 2, B = 5, D to J zero but G = 7
    };
    const Case cases[] = {
        {"capital letters", "Y(X) =  ", "A*X+X1", 9.0},
        {"columns 1 to 8 ignored", "x+1000  ", "a*x+x1", 9.0},
        {"parameters beyond the fit", "        ", "g+d", 7.0},
        {"read whole to column 255", "        ", std::string(200, ' ') + "b", 5.0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_formula(dir, c.first_eight, c.formula);
        ModelLibrary models;
        EXPECT_EQ(evaluate_once(models, 0, 3.0, ModelParameters{2.0, 5.0, 0, 0, 0, 0, 7.0}), c.expected) << c.what;
    }
}

TEST(UserModel, FormulaThatDoesNotCompileEndsSilently) {
    for (const std::string line : {"   Y  = x+", "   Y  = ", "short"}) {
        TempDir dir;
        dir.write("iteste.npa", "1 0\r\n" + line + "\r\n");
        ModelLibrary models;
        try {
            evaluate_once(models, 0, 1.0, ModelParameters{});
            ADD_FAILURE() << line;
        } catch (const ProgramExit& e) {
            EXPECT_EQ(e.status, 0) << line;
        }
        EXPECT_FALSE(models.user_function_compiled());
    }
}

TEST(UserModel, UnknownModelNumberUsesTheUserFormula) {
    TempDir dir;
    write_formula(dir, "        ", "a*x");
    ModelLibrary models;
    EXPECT_EQ(evaluate_once(models, 209, 3.0, ModelParameters{2.0}), 6.0);
    EXPECT_EQ(evaluate_once(models, -1, 4.0, ModelParameters{2.0}), 8.0);
}

TEST(UserModel, MathErrorEndsTheCurveAtThatPoint) {
    struct Case {
        const char* formula;
        std::array<double, 3> x;
        const char* function;
        int kind;
    };
    const Case cases[] = {
        {"log(x)", {1.0, 0.0, 2.0}, "log", math_singularity},
        // -b/x is -infinity at x = 0, and exp(-infinity) = 0 lies below the normal range.
        {"a*exp(-b/x)+c", {-1.0, 0.0, 1.0}, "exp", math_underflow},
        {"a*exp(b/x)+c", {-1.0, 0.0, 1.0}, "exp", math_overflow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        TempDir dir;
        write_formula(dir, "        ", c.formula);
        ModelLibrary models;
        std::array<double, 3> y = {7.0, 7.0, 7.0};
        std::vector<std::pair<std::string, int>> reports;
        const MathErrorHook previous = set_math_error_hook([&](std::string_view name, int kind) {
            reports.emplace_back(std::string(name), kind);
            exit_program(1);
        });
        EXPECT_THROW(models.evaluate_model_curve(3, 0, ModelParameters{2.0, 0.5, 1.0}, y, c.x),
                     ProgramExit);
        set_math_error_hook(previous);
        EXPECT_EQ(reports, (std::vector<std::pair<std::string, int>>{{c.function, c.kind}}));
        EXPECT_NE(y[0], 7.0);  // the point before it is written
        EXPECT_EQ(y[1], 7.0);
        EXPECT_EQ(y[2], 7.0);
    }
}

// Each built-in model written in the formula language.
struct Written {
    int model;
    const char* formula;
};

constexpr Written written[] = {
    {1, "a"},
    {2, "a*x"},
    {3, "a*x^2"},
    {4, "a/x"},
    {5, "a/x^2"},
    {6, "a*x+b"},
    {7, "a*x^2+b"},
    {8, "a/x+b"},
    {9, "a/x^2+b"},
    {10, "a*(x)^(b)"},
    {11, "a*exp(b*x)"},
    {12, "a*(log(x))^(b)"},
    {13, "a*exp(b/x)"},
    {14, "a*x^3"},
    {15, "a*x^4"},
    {16, "1/(a*x+b)"},
    {17, "x/(b*x+a)"},
    {18, "a*(b)^(x)"},
    {19, "a*(b)^(1/x)"},
    {20, "a*(x)^(b*x)"},
    {21, "a*(x)^(b/x)"},
    {22, "b*log(x)+a"},
    {23, "1/(b*log(x)+a)"},
    {24, "a*x+b*x^2"},
    {25, "sqrt(a-(x-b)*(x-b))"},
    {26, "x/(b*x^2+a)"},
    {27, "a*(b)^(x)*(x)^(c)"},
    {28, "a*(b)^(1/x)*(x)^(c)"},
    {29, "a*exp((x-b)*(x-b)/c)"},
    {30, "a*exp((log(x)-b)*(log(x)-b)/c)"},
    {31, "1/((x+b)*(x+b)*a+c)"},
    {32, "a*(x)^(b)*(1-x)^(c)"},
    {33, "b/x+a+c/x^2"},
    {34, "a*x+b*x^2+c*x^3"},
    {35, "b*x+a+c/x"},
    {36, "b*x+a+c*x^2"},
    {37, "a*(x/b)^(c)*exp(x/b)"},
    {38, "1/(b*x+a+c/x)"},
    {39, "sqrt(a-(x-c)*(x-c)*b)"},
    {40, "b*x+a+c/x^2"},
    {41, "b*x^2+a+c/x"},
    {42, "a*(x)^(c*x+b)"},
    {43, "a*(x)^(c/x+b)"},
    {44, "a*(x)^(c*log(x)+b)"},
    {45, "a*(x)^(b*x+c*x^2)"},
    {46, "a*exp(b*x+c*sqrt(x))"},
    {47, "a*exp(b/x+c*x)"},
    {48, "(a+x)/(c*x+b)"},
    {49, "(a+x)/(c*x^2+b)"},
    {50, "b*x+a+c*x^2+d*x^3"},
    {51, "b*x+a+c*x^2+d*x^3+e*x^4"},
    {52, "b*x+a+c*x^2+d*x^3+e*x^4+f*x^5"},
    {53, "b*x+a+c*x^2+d*x^3+e*x^4+f*x^5+g*x^6"},
    {54, "a*exp(b*x)+c*exp(d*x)"},
    {55, "a*(exp(b*x)-exp(c*x))"},
    {56, "a*(x)^(b)+c*(x)^(d)"},
    {57, "b*exp(c*x)+a"},
    {58, "a*(1-exp(b*x))"},
    {59, "a*cos(b*x)"},
    {60, "a*cos(b*x+c)"},
    {61, "a*sin(b*x)"},
    {62, "a*sin(b*x+c)"},
    {63, "a*tan(b*x)"},
    {64, "a*tan(b*x+c)"},
    {65, "a*acos(b*x)+c"},
    {66, "a*atan(b*x)+c"},
    {67, "a*asin(b*x)+c"},
    {68, "a*tan(b*x+c)+d"},
    {69, "a*sin(b*x+c)+d"},
    {70, "a*cos(b*x+c)+d"},
    {71, "a*cos(d*x)+b*cos(2*d*x)+c*cos(3*d*x)"},
    {72, "a*cos(e*x+d)+b*cos(2*e*x+d)+c*cos(3*e*x+d)"},
    {73, "a*cos(e*x+d)+b*cos(2*e*x+d)+c*cos(3*e*x+d)+f"},
    {74, "a*(x)^(b)+c"},
    {75, "a*(x)^(b)+c*(x)^(d)+e"},
    {76, "a*exp(b*x)+c*exp(d*x)+e"},
    {77, "a*(x)^(b)+c*exp(d*x)"},
    {78, "a*(x)^(b)+c*exp(d*x)+e"},
    {79, "a*(x)^(b)*(c-x)^(d)"},
    {80, "a*exp(b*exp(c*x))"},
    {81, "a/(b*exp(c*x)+1)"},
    {82, "a/((x)^(c)+b)"},
    {83, "a/((b*(x)^(c)+1)*(b*(x)^(c)+1))"},
    {84, "(b*(x)^(c)+a)/((x)^(c)+d)"},
    {85, "(b*x+a)^(c)"},
    {86, "(b*sqrt(x)+a)^(c)"},
    {87, "1/(b*(x)^(c)+a)"},
    {88, "1/(b*exp(c*x)+a)^(d)"},
    {89, "a*exp(b/x)+c"},
    {90, "1/(a*x+b)+c"},
    {91, "x/(b*x+a)+c"},
    {92, "a*(x)^(b)*(c-x)^(d)+e"},
    {93, "a*exp(b*exp(c*x))+d"},
    {94, "a/(b*exp(c*x)+1)+d"},
    {95, "exp(b/x+a+c*log(x))"},
    {96, "a/((b*(x)^(c)+1)*(b*(x)^(c)+1))+d"},
    {97, "(b*(x)^(c)+a)/((x)^(c)+d)+e"},
    {98, "(b*x+a)^(c)+d"},
    {99, "(b*sqrt(x)+a)^(c)+d"},
    {100, "1/(b*(x)^(c)+a)+d"},
    {101, "1/(b*exp(c*x)+a)^(d)+e"},
    {102, "a*exp(b*(x)^(c))"},
    {103, "a*exp(b*(x)^(c))+d"},
    {104, "(b*x+a)/(c*x+1+d*x^2)"},
    {105, "a*(x)^(b*(x)^(c))"},
    {106, "x/(b*x+a+c*sqrt(x))"},
    {107, "1/(b*x^2+a)^(c)"},
    {108, "a*(log(x))^(b)+c"},
    {109, "a*log(x+b)"},
    {110, "a*log(x+b)+c"},
    {111, "a*(x)^(b)+c*exp(d/x)"},
    {112, "a/x+b*(x)^(c)"},
    {113, "a/x+b*exp(c/x)"},
    {114, "a/x+b*exp(c*x)"},
    {115, "a*x*exp(b*x)"},
    {116, "a*exp(b*x)/x"},
    {117, "a*exp(b/x)/x"},
    {118, "a*(x)^(b*(x)^(c))+d"},
    {119, "x/(b*x+a+c*sqrt(x))+d"},
    {120, "1/(b*x^2+a)^(c)+d"},
    {121, "a*(x)^(b)*log(x)"},
    {122, "a*(x)^(b)/log(x)"},
    {123, "a*(x)^(b)*log(x+c)"},
    {124, "a*(x)^(b)+c*exp(d/x)+e"},
    {125, "a/x+b*(x)^(c)+d"},
    {126, "a/x+b*exp(c/x)+d"},
    {127, "a/x+b*exp(c*x)+d"},
    {128, "a*(b)^(x)+c"},
    {129, "a*(b)^(1/x)+c"},
    {130, "a*(x)^(b*x)+c"},
    {131, "a*(x)^(b/x)+c"},
    {132, "1/(b*log(x)+a)+c"},
    {133, "a*(log(x+b))^(c)"},
    {134, "a*(log(x+b))^(c)+d"},
    {135, "a*(b)^(x)*(x)^(c)+d"},
    {136, "a*(b)^(1/x)*(x)^(c)+d"},
    {137, "a*exp((log(x)-b)*(log(x)-b)/c)+d"},
    {138, "1/((x+b)*(x+b)*a+c)+d"},
    {139, "a*(x/b)^(c)*exp(x/b)+d"},
    {140, "a*exp((x-b)*(x-b)/c)+d"},
    {141, "1/(b*x+a+c/x)+d"},
    {142, "a*(x)^(c*x+b)+d"},
    {143, "a*(x)^(c/x+b)+d"},
    {144, "a*(x)^(c*log(x)+b)+d"},
    {145, "a*(x)^(b*x+c*x^2)+d"},
    {146, "a*exp(b*x+c*sqrt(x))+d"},
    {147, "a*exp(b/x+c*x)+d"},
    {148, "d*x+(a+x)/(c*x+b)"},
    {149, "(a+x)/(c*x^2+b)+d"},
    {150, "a*sinh(b*x)"},
    {151, "a*cosh(b*x)"},
    {152, "sqrt(a-(x-b)*(x-b))+c"},
    {153, "sqrt(a-(x-c)*(x-c)*b)+d"},
    {154, "a*cosh(b*x)+c"},
    {155, "a*sinh(b*x)"},
    {156, "d*x+sqrt(a-(x-c)*(x-c)*b)"},
    {157, "c*x+a*(x)^(b/x)"},
    {158, "1/(b*log(x)+a)+c*x"},
    {159, "a*(log(x+b))^(c)+d*x"},
    {160, "a*(log(x+b))^(c)+d*x^2"},
    {161, "d*x+a*(b)^(x)*(x)^(c)"},
    {162, "d*x+a*(b)^(1/x)*(x)^(c)"},
    {163, "d*x+a*exp((log(x)-b)*(log(x)-b)/c)"},
    {164, "d*x+1/((x+b)*(x+b)*a+c)"},
    {165, "d*x+a*(x/b)^(c)*exp(x/b)"},
    {166, "d*x+a*exp((x-b)*(x-b)/c)"},
    {167, "d*x+1/(b*x+a+c/x)"},
    {168, "d*x+a*(x)^(c*x+b)"},
    {169, "d*x+a*(x)^(c/x+b)"},
    {170, "d*x+a*(x)^(c*log(x)+b)"},
    {171, "d*x+a*(x)^(b*x+c*x^2)"},
    {172, "d*x+a*exp(b*x+c*sqrt(x))"},
    {173, "d*x+a*exp(b/x+c*x)"},
    {174, "d*x^2+(a+x)/(c*x+b)"},
    {175, "d*x+(a+x)/(c*x^2+b)"},
    {176, "a*sinh(b*x)+c*x"},
    {177, "a*cosh(b*x)+c*x"},
    {178, "c*x+sqrt(a-(x-b)*(x-b))"},
    {179, "d*x^3+sqrt(a-(x-c)*(x-c)*b)"},
    {180, "a*cosh(b*x)+c*x^2"},
    {181, "a*sinh(b*x)+c*x^2"},
    {182, "d*x^2+sqrt(a-(x-c)*(x-c)*b)"},
    {183, "c*log(x)+a*(x)^(b/x)"},
    {184, "1/(b*log(x)+a)+c*log(x)"},
    {185, "a*(log(x+b))^(c)+d*log(x)"},
    {186, "a*(log(x+b))^(c)+log(x)*log(x)*d"},
    {187, "d*log(x)+a*(b)^(x)*(x)^(c)"},
    {188, "d*log(x)+a*(b)^(1/x)*(x)^(c)"},
    {189, "d*log(x)+a*exp((log(x)-b)*(log(x)-b)/c)"},
    {190, "d*log(x)+1/((x+b)*(x+b)*a+c)"},
    {191, "d*log(x)+a*(x/b)^(c)*exp(x/b)"},
    {192, "d*log(x)+a*exp((x-b)*(x-b)/c)"},
    {193, "d*log(x)+1/(b*x+a+c/x)"},
    {194, "d*log(x)+a*(x)^(c*x+b)"},
    {195, "d*log(x)+a*(x)^(c/x+b)"},
    {196, "d*log(x)+a*(x)^(c*log(x)+b)"},
    {197, "d*log(x)+a*(x)^(b*x+c*x^2)"},
    {198, "d*log(x)+a*exp(b*x+c*sqrt(x))"},
    {199, "d*log(x)+a*exp(b/x+c*x)"},
    {200, "(a+x)/(c*x+b)+log(x)*log(x)*d"},
    {201, "d*log(x)+(a+x)/(c*x^2+b)"},
    {202, "a*sinh(b*x)+c*log(x)"},
    {203, "a*cosh(b*x)+c*log(x)"},
    {204, "c*log(x)+sqrt(a-(x-b)*(x-b))"},
    {205, "d*log(x)+sqrt(a-(x-c)*(x-c)*b)"},
    {206, "a*cosh(b*x)+log(x)*log(x)*c"},
    {207, "a*sinh(b*x)+log(x)*log(x)*c"},
    {208, "sqrt(a-(x-c)*(x-c)*b)+log(x)*log(x)*d"},
};

TEST(UserModel, AgreesWithEveryBuiltinModel) {
    static_assert(std::size(written) == builtin_model_count);
    const ModelParameters p = {2.1, 0.35, 1.7, 0.45, 0.8, 1.3, 0.9, 0.55, 0.65, 0.75};
    for (const Written& w : written) {
        TempDir dir;
        write_formula(dir, "        ", w.formula);
        ModelLibrary models;
        int compared = 0;
        for (double x : {0.6, 1.7, 2.3}) {
            MathErrorRecorder recorder;
            const double builtin = builtin_model_value(w.model, x, p);
            if (!std::isfinite(builtin) || !recorder.errors.empty()) continue;
            const double user = evaluate_once(models, 0, x, p);
            EXPECT_NEAR(user, builtin, 1e-12 * std::fabs(builtin))
                << "model " << w.model << " (" << w.formula << ") at X = " << x;
            ++compared;
        }
        EXPECT_GT(compared, 0) << "model " << w.model;
    }
}

}  // namespace
}  // namespace curvola
