// The folded code against the plain postfix code: the same bits and the same
// math-error reports for every model formula and every formula of the fuzz corpus.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "formula/formula.h"
#include "tests/formula/formula_test_support.h"
#include "tests/formula/model_formulas.h"
#include "tests/support/math_error_recorder.h"

namespace curvola {
namespace {

struct Outcome {
    std::uint64_t bits;
    std::vector<std::pair<std::string, int>> reports;
};

Outcome evaluate(Formula& formula, const std::vector<double>& values) {
    MathErrorRecorder recorder;
    const double y = formula.expr_evaluate(values);
    return {std::bit_cast<std::uint64_t>(y), recorder.errors};
}

// Value vectors (x, x1, a to j) that reach both signs, zero, NaN and the ends
// of the range, with parameters that tell a left operand from a right one. NaNs
// of both signs tell a left NaN operand from a right one: which of the two a
// sum or product gives is the one thing that shows the order of its operands.
std::vector<std::vector<double>> value_sets() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> first = {2.1, 0.35, 1.7, 0.45, 0.8, 1.3, 0.9, 0.55, 0.65, 0.75};
    const std::vector<double> second = {-1.5, 3.0, -0.25, 7.0, -2.0, 0.5, 11.0, -0.1, 2.5, -4.0};
    const std::vector<double> nans = {-nan, nan, 0.5, -nan, 2.0, nan, -nan, 1.5, nan, -nan};
    std::vector<std::vector<double>> sets;
    for (double x : {-2.5, -1.0, -0.0, 0.0, 0.6, 1.7, 3.0, 1e10, -1e300, inf, nan, -nan}) {
        for (const auto* p : {&first, &second, &nans}) {
            std::vector<double> values = {x, x};
            values.insert(values.end(), p->begin(), p->end());
            sets.push_back(values);
        }
    }
    // The values the formula fuzz target evaluates with.
    sets.push_back({1.5, 1.5, 2.0, 0.5, 1.5, 0.1, -3.0, 0.0, 7.0, 1e300, -1e-300, 4.0});
    sets.push_back({nan, -nan, -nan, nan, 2.0, -nan, nan, 0.5, -nan, 1e300, nan, -0.0});
    return sets;
}

// Compiles `text` and compares the folded and the plain code at every value set.
void expect_folding_invisible(const std::string& text, const std::string& what) {
    Formula formula;
    if (compile_formula(formula, text).status != "ok   ") return;
    for (const std::vector<double>& values : value_sets()) {
        formula.set_folding(true);
        const Outcome folded = evaluate(formula, values);
        formula.set_folding(false);
        const Outcome plain = evaluate(formula, values);
        EXPECT_EQ(folded.bits, plain.bits)
            << what << " '" << text << "' at x = " << values[0] << ", a = " << values[2] << ": folded "
            << std::bit_cast<double>(folded.bits) << ", plain " << std::bit_cast<double>(plain.bits);
        EXPECT_EQ(folded.reports, plain.reports) << what << " '" << text << "' at x = " << values[0];
    }
}

TEST(FormulaFolding, ModelFormulasGiveTheSameBitsWithAndWithoutFolding) {
    for (const ModelFormula& m : model_formulas) {
        Formula formula;
        ASSERT_EQ(compile_formula(formula, m.formula).status, "ok   ") << m.formula;
        expect_folding_invisible(m.formula, "model " + std::to_string(m.model));
    }
}

TEST(FormulaFolding, CorpusFormulasGiveTheSameBitsWithAndWithoutFolding) {
    const std::filesystem::path corpus =
        std::filesystem::path(CURVOLA_SOURCE_DIR) / "tests" / "fuzz" / "corpus" / "formula";
    int compiled = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::string formula_text = text.str().substr(0, 255);  // as the fuzz target cuts it
        Formula formula;
        if (compile_formula(formula, formula_text).status == "ok   ") ++compiled;
        expect_folding_invisible(formula_text, entry.path().filename().string());
    }
    EXPECT_GT(compiled, 10);  // the corpus holds formulas that compile, not only refusals
}

TEST(FormulaFolding, OfTwoNaNOperandsTheLeftOneIsTheResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // x is a NaN with the sign bit clear, a one with the sign bit set.
    std::vector<double> values = {nan, nan, -nan};
    values.resize(12, 1.0);
    const struct {
        const char* text;
        bool negative;  // the sign of the NaN that comes out
    } cases[] = {
        {"x+a", false}, {"a+x", true}, {"x*a", false}, {"a*x", true},
        {"x-a", false}, {"a-x", true}, {"x/a", false}, {"a/x", true},
        {"(x+1)*a", false}, {"(a+1)*x", true}, {"x*(a+1)", false}, {"a*(x*1)", true},
    };
    for (const auto& c : cases) {
        Formula formula;
        ASSERT_EQ(compile_formula(formula, c.text).status, "ok   ") << c.text;
        for (bool folding : {true, false}) {
            formula.set_folding(folding);
            const double y = formula.expr_evaluate(values);
            EXPECT_TRUE(std::isnan(y)) << c.text;
            EXPECT_EQ(std::signbit(y), c.negative) << c.text << (folding ? " folded" : " plain");
        }
    }
}

TEST(FormulaFolding, TheSwitchTurnsFoldingOffAndOnAgain) {
    // A constant and a variable as the right operand of each binary operator:
    // ten leaves that fold into the operator after them.
    const std::string text = "(x+2-3)*4/5+x^2+(x+a-b)*c/d+x^e";
    Formula formula;
    ASSERT_EQ(compile_formula(formula, text).status, "ok   ");
    ASSERT_EQ(formula.code().opcodes.size(), 27u);
    std::vector<double> values = {3.0, 3.0, 0.5, 0.25, 1.5, 2.0, 0.5};
    values.resize(12, 0.0);
    const double expected = (((3.0 + 2 - 3) * 4 / 5 + std::pow(3.0, 2.0)) +
                             (3.0 + 0.5 - 0.25) * 1.5 / 2.0) +
                            std::pow(3.0, 0.5);
    EXPECT_EQ(formula.step_count(), 17u);
    EXPECT_EQ(formula.step_listing(),
              "VAR x, ADD_CONST 2, SUB_CONST 3, MUL_CONST 4, DIV_CONST 5, VAR x, POW_CONST 2, ADD, "
              "VAR x, ADD_VAR a, SUB_VAR b, MUL_VAR c, DIV_VAR d, ADD, VAR x, POW_VAR e, ADD");
    EXPECT_EQ(formula.expr_evaluate(values), expected);
    formula.set_folding(false);
    EXPECT_EQ(formula.step_count(), 27u);
    EXPECT_EQ(formula.step_listing(), formula.listing());
    EXPECT_EQ(formula.expr_evaluate(values), expected);
    formula.set_folding(true);
    EXPECT_EQ(formula.step_count(), 17u);
    EXPECT_EQ(formula.expr_evaluate(values), expected);
}

TEST(FormulaFolding, FoldsOnlyALeafThatIsTheRightOperandOfTheNextOperator) {
    const struct {
        const char* text;
        const char* steps;
    } cases[] = {
        {"2-x", "CONST 2, SUB_VAR x"},
        {"-x^2", "VAR x, POW_CONST 2, NEG"},
        {"sin(x)*a", "VAR x, SIN, MUL_VAR a"},
        {"a*(b+c)", "VAR a, VAR b, ADD_VAR c, MUL"},
        {"-a", "VAR a, NEG"},
        {"exp(2)", "CONST 2, EXP"},
        {"x", "VAR x"},
    };
    for (const auto& c : cases) {
        Formula formula;
        ASSERT_EQ(compile_formula(formula, c.text).status, "ok   ") << c.text;
        EXPECT_EQ(formula.step_listing(), c.steps) << c.text;
        formula.set_folding(false);
        EXPECT_EQ(formula.step_listing(), formula.listing()) << c.text;
    }
}

}  // namespace
}  // namespace curvola
