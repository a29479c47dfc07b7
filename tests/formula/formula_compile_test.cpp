// Preparation, tokens, postfix code and the "ok" / "error" answers of the compiler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula.h"
#include "tests/formula/formula_test_support.h"

namespace curvola {
namespace {

struct PrepareCase {
    std::string text;
    std::string prepared;
    std::vector<std::string> tokens;
};

TEST(FormulaCompile, PreparesTheTextAndSplitsItIntoTokens) {
    const PrepareCase cases[] = {
        {"A*EXP(-B*X)", "a*exp(-b*x)", {"a", "*", "exp", "(", "-", "b", "*", "x", ")"}},
        {"2 * X ** 2", "2*x^2", {"2", "*", "x", "^", "2"}},
        {"x 1", "x1", {"x1"}},
        {"2 5*x", "25*x", {"25", "*", "x"}},
        {"a***b", "a^*b", {"a", "^", "*", "b"}},
        {"a****b", "a^^b", {"a", "^", "^", "b"}},
        {"x* *2", "x**2", {"x", "*", "*", "2"}},
        {"1.5E-3*X", "1.5e-3*x", {"1.5e-3", "*", "x"}},
        {"2.5D+3", "2.5d+3", {"2.5d+3"}},
        {"2e(x)", "2e(x)", {"2e(x", ")"}},
        {"log10(x_1)+.5", "log10(x_1)+.5", {"log10", "(", "x_1", ")", "+", ".5"}},
        {"2,5*x", "2,5*x", {"2,5", "*", "x"}},
        {",_=[", ",_=[", {",", "_", "=", "["}},
        {"2*3e", "2*3e", {"2", "*", "3e"}},
        {"   x  +  y", "x+y", {"x", "+", "y"}},
        // A tab is no blank; capitals outside A to Z stay as they are.
        {"x\t+1", "x\t+1", {"x\t", "+", "1"}},
        {"\xC3\x89*X", "\xC3\x89*x", {"\xC3", "\x89", "*", "x"}},
    };
    for (const PrepareCase& c : cases) {
        Formula formula;
        const CompileResult result = compile_formula(formula, c.text);
        EXPECT_EQ(result.text, c.prepared) << "text: '" << c.text << "'";
        EXPECT_EQ(formula.tokens(), c.tokens) << "text: '" << c.text << "'";
    }
}

TEST(FormulaCompile, KeepsTheTextLengthAndReturnsFiveCharacters) {
    Formula formula;
    std::string text = "A * X";
    text.resize(255, ' ');
    std::string status;
    formula.expr_compile(text, padded_model_variable_names(), status);
    EXPECT_EQ(text, "a*x" + std::string(252, ' '));
    EXPECT_EQ(status, "ok   ");

    std::string unpadded = "2*Y";
    formula.expr_compile(unpadded, padded_model_variable_names(), status);
    EXPECT_EQ(unpadded, "2*y");
    EXPECT_EQ(status, "error");
}

struct CodeCase {
    std::string text;
    std::vector<std::int32_t> code;
    std::vector<double> constants;
};

TEST(FormulaCompile, EmitsPostfixCodeAndConstants) {
    const CodeCase cases[] = {
        {"a*exp(-b*x)", {31, 32, 2, 29, 5, 25, 5}, {}},
        {"2*x^2", {1, 29, 1, 7, 5}, {2.0, 2.0}},
        {"2*x**2", {1, 29, 1, 7, 5}, {2.0, 2.0}},
        {"X1*2", {30, 1, 5}, {2.0}},
        {"e*x", {35, 29, 5}, {}},
        {"1e2*x", {1, 29, 5}, {100.0}},
        {"j", {40}, {}},
        // Left to right for - and /; one sign covers a power.
        {"a-b-c", {31, 32, 4, 33, 4}, {}},
        {"a/b*c", {31, 32, 6, 33, 5}, {}},
        {"-x^2", {29, 1, 7, 2}, {2.0}},
        {"-b*x", {32, 2, 29, 5}, {}},
        {"+x", {29}, {}},
        {"2--3", {1, 1, 2, 4}, {2.0, 3.0}},
        {"sin(x)^2", {29, 8, 1, 7}, {2.0}},
        {"floor(x)", {29, 28}, {}},
        // One "^" only, and trailing tokens are ignored.
        {"a^b^c", {31, 32, 7}, {}},
        {"a^(b^c)", {31, 32, 33, 7, 7}, {}},
        {"x)+(y", {29}, {}},
        {"x(2)", {29}, {}},
        {"(x)2", {29}, {}},
        {"2(x)", {1}, {2.0}},
        {"sin(x)cos(x)", {29, 8}, {}},
        {"x))((", {29}, {}},
        // A comma ends a number literal.
        {"2,5*x", {1, 29, 5}, {2.0}},
        {"1,x", {1}, {1.0}},
        // The number forms that read.
        {"2.+.5+0.25+1e-5+1.5e+3+2.5d-3+3d2",
         {1, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3, 1, 3},
         {2.0, 0.5, 0.25, 1e-5, 1.5e+3, 2.5e-3, 300.0}},
        // Pending operators nest without a limit.
        {"a+(b+(c+d))", {31, 32, 33, 34, 3, 3, 3}, {}},
        {"a*(b*(c*d))", {31, 32, 33, 34, 5, 5, 5}, {}},
    };
    for (const CodeCase& c : cases) {
        Formula formula;
        const CompileResult result = compile_formula(formula, c.text);
        ASSERT_EQ(result.status, "ok   ") << "text: '" << c.text << "'";
        EXPECT_EQ(formula.code(), c.code) << "text: '" << c.text << "'";
        EXPECT_EQ(formula.constants(), c.constants) << "text: '" << c.text << "'";
    }
}

TEST(FormulaCompile, RejectsWhatTheGrammarDoesNotTake) {
    const char* const cases[] = {
        // Parentheses by count, and the empty formula.
        "((x)", "x)", "2e(x)", "", "          ",
        // An operator where an operand is expected.
        "()", "x+*2", "--x", "-+x", "a^-b", "sin-x", "a***b", ")x(",
        // Groups.
        "(x(y))", "(x)(y)", "sin(x)(2)",
        // Neither operator, variable nor number.
        "y", "2x", "3y", "sinx", "sin x", "sin2", ",", "pi", "x2", "ab", "1.2.3", "_",
        // Number forms that do not read.
        "1e", "1e+", "2e,5", ".", ".e5", "1e400", "1e-400", "1x,2",
        // The formula ends where a token is needed.
        "x+", "2*", "-", "x^", "sin", "2*exp",
    };
    for (const char* text : cases) {
        Formula formula;
        const CompileResult result = compile_formula(formula, text);
        EXPECT_EQ(result.status, "error") << "text: '" << text << "'";
        EXPECT_TRUE(formula.code().empty()) << "text: '" << text << "'";
    }
}

TEST(FormulaCompile, NestingIsBoundedWithoutExhaustingTheStack) {
    // The deepest formula that fits in 255 characters compiles.
    const std::string deepest = std::string(127, '(') + "x" + std::string(127, ')');
    Formula formula;
    EXPECT_EQ(compile_formula(formula, deepest).status, "ok   ");
    EXPECT_EQ(formula.code(), std::vector<std::int32_t>{29});

    // A longer text nests no deeper than the bound.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "sin(";
        return text + "x" + std::string(static_cast<std::size_t>(levels), ')');
    };
    EXPECT_EQ(compile_formula(formula, nested(Formula::max_nesting)).status, "ok   ");
    EXPECT_EQ(compile_formula(formula, nested(Formula::max_nesting + 1)).status, "error");
    EXPECT_EQ(compile_formula(formula, nested(100000)).status, "error");
}

TEST(FormulaCompile, ASecondCompileReplacesTheFirst) {
    Formula formula;
    EXPECT_EQ(compile_formula(formula, "y").status, "error");
    EXPECT_EQ(compile_formula(formula, "x*2").status, "ok   ");
    EXPECT_EQ(formula.code(), (std::vector<std::int32_t>{29, 1, 5}));
    EXPECT_EQ(compile_formula(formula, "x+").status, "error");
    EXPECT_TRUE(formula.code().empty());
}

TEST(FormulaCompile, BindsTheCallersNames) {
    // Names are compared without their trailing blanks, 10 characters at most.
    const std::vector<std::string> names = {"t  ", "alpha", "abcdefghijKLM"};
    const struct {
        const char* text;
        const char* status;
        std::vector<std::int32_t> code;
    } cases[] = {
        {"alpha*t", "ok   ", {30, 29, 5}},
        {"abcdefghij", "ok   ", {31}},
        {"abcdefghijk", "error", {}},
        {"x", "error", {}},
    };
    for (const auto& c : cases) {
        Formula formula;
        std::string text = c.text;
        std::string status;
        formula.expr_compile(text, names, status);
        EXPECT_EQ(status, c.status) << "text: '" << c.text << "'";
        EXPECT_EQ(formula.code(), c.code) << "text: '" << c.text << "'";
    }
}

}  // namespace
}  // namespace curvola
