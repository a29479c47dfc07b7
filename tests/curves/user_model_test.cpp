/*
 * Checks the user's own formula from the file to the curve: which columns are read, when it is
 * compiled, and how errors end the evaluation. Each case writes iteste.npa in a temporary
 * directory and uses a new library object, because a library keeps its compiled formula and would
 * ignore a later file. A formula that does not compile ends the program through ProgramExit, and
 * so can a mathematical error while the curve is being computed. At the end the formula path is
 * compared with the built-in models, which compute the same functions independently of it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "curves/builtin_models.h"
#include "curves/model_library.h"
#include "runtime/program_exit.h"
#include "tests/formula/model_formulas.h"
#include "tests/support/math_error_recorder.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

// "iteste.npa" with the formula from column 9 of its third entry.
void write_formula(const TempDir& dir, const std::string& first_eight, const std::string& formula) {
    // first_eight must be exactly eight characters long, otherwise the formula does not start at
    // column 9.
    dir.write("iteste.npa", "1\r\n0\r\n" + first_eight + formula + "\r\n");
}

// Takes the library by reference so that repeated calls share one compiled formula.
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
    // With the file gone, another read would find nothing and throw, so the next call succeeds
    // only by using the formula compiled before.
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
    // With X1 equal to x, the first two cases give 2 * 3 + 3 = 9. 8 + 246 characters put the b at
    // column 255, where it still counts. In the last case the blanks fill columns 10 to 255, so +a
    // is cut off and the result is 5, not 7.
    const Case cases[] = {
        {"capital letters", "Y(X) =  ", "A*X+X1", 9.0},
        {"columns 1 to 8 ignored", "x+1000  ", "a*x+x1", 9.0},
        {"parameters beyond the fit", "        ", "g+d", 7.0},
        {"read whole to column 255", "        ", std::string(246, ' ') + "b", 5.0},
        {"nothing read past column 255", "        ", "b" + std::string(246, ' ') + "+a", 5.0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        write_formula(dir, c.first_eight, c.formula);
        ModelLibrary models;
        EXPECT_EQ(evaluate_once(models, 0, 3.0, ModelParameters{2.0, 5.0, 0, 0, 0, 0, 7.0}), c.expected) << c.what;
    }
}

TEST(UserModel, FormulaThatDoesNotCompileEndsSilently) {
    // The second line is just the eight ignored columns, and the third ends before column 9, so
    // both leave an empty formula. The first one lacks an operand after the plus.
    for (const std::string line : {"   Y  = x+", "   Y  = ", "short"}) {
        TempDir dir;
        dir.write("iteste.npa", "1 0\r\n" + line + "\r\n");
        ModelLibrary models;
        try {
            evaluate_once(models, 0, 1.0, ModelParameters{});
            ADD_FAILURE() << line;
        } catch (const ProgramExit& e) {
            // A formula error counts as a normal end with status 0, unlike a file that cannot be
            // read, which raises RuntimeFileError.
            EXPECT_EQ(e.status, 0) << line;
        }
        EXPECT_FALSE(models.user_function_compiled());
    }
}

TEST(UserModel, UnknownModelNumberUsesTheUserFormula) {
    TempDir dir;
    write_formula(dir, "        ", "a*x");
    ModelLibrary models;
    // Neither 209 nor -1 belongs to a built-in model, so both take the user's a*x: 2 * 3 = 6 and 2
    // * 4 = 8.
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
        // In this mode the recorder notes the error and then ends the program by ProgramExit, so
        // the evaluation stops in the middle of the curve. It must exist before the curve is
        // evaluated.
        MathErrorRecorder recorder(MathErrorRecorder::AfterReport::end_program);
        EXPECT_THROW(models.evaluate_model_curve(3, 0, ModelParameters{2.0, 0.5, 1.0}, y, c.x),
                     ProgramExit);
        // Exactly one entry is expected: nothing is reported at the first point, and the third is
        // never reached.
        EXPECT_EQ(recorder.errors, (std::vector<std::pair<std::string, int>>{{c.function, c.kind}}));
        EXPECT_NE(y[0], 7.0);  // the point before it is written
        EXPECT_EQ(y[1], 7.0);
        EXPECT_EQ(y[2], 7.0);
    }
}

TEST(UserModel, AgreesWithEveryBuiltinModel) {
    // Fails the build when a model is added without its formula, so the loop below cannot miss
    // one.
    static_assert(std::size(model_formulas) == builtin_model_count);
    const ModelParameters p = {2.1, 0.35, 1.7, 0.45, 0.8, 1.3, 0.9, 0.55, 0.65, 0.75};
    for (const ModelFormula& w : model_formulas) {
        TempDir dir;
        write_formula(dir, "        ", w.formula);
        ModelLibrary models;
        int compared = 0;
        for (double x : {0.6, 1.7, 2.3}) {
            MathErrorRecorder recorder;
            const double builtin = builtin_model_value(w.model, x, p);
            // Points where the built-in model itself has no usable value cannot serve as a
            // reference and are skipped.
            if (!std::isfinite(builtin) || !recorder.errors.empty()) continue;
            const double user = evaluate_once(models, 0, x, p);
            // The tolerance scales with the value, since the models differ in size.
            EXPECT_NEAR(user, builtin, 1e-12 * std::fabs(builtin))
                << "model " << w.model << " (" << w.formula << ") at X = " << x;
            ++compared;
        }
        // Without this check, a model whose three points were all skipped would pass without being
        // compared.
        EXPECT_GT(compared, 0) << "model " << w.model;
    }
}

}  // namespace
}  // namespace curvola
