// Preparation, tokens, postfix code and the "ok" / "error" answers of the
// compiler, with the reason it keeps for a failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula/formula.h"
#include "runtime/fixed_text.h"
#include "tests/formula/formula_test_support.h"

namespace curvola {
namespace {

// Each test here feeds formula texts to a Formula and checks what one compile leaves behind: the
// prepared text, the tokens, the postfix listing, the five-character status and the failure
// reason. Most go through compile_formula, which pads the text to at least 255 characters, passes
// the model's variable names and hands back the text without trailing blanks. The tables hold one
// formula per row, and each row gets a Formula of its own. The nesting and second-compile tests
// instead reuse one object, so they also show that a compile starts from a clean state.
struct PrepareCase {
    std::string text;
    std::string prepared;
    // Tokens are cut from the prepared text, so blanks never separate them: "x 1" gives the single
    // token "x1".
    std::vector<std::string> tokens;
};

// The order of preparation shows in the rows. "**" becomes "^" before blanks are dropped, so "x*
// *2" ends as "x**2" with two "*" tokens, while "2 * X ** 2" ends as "2*x^2". Pairs are taken from
// the left: "a***b" gives "a^*b".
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
        // The status is left unchecked because some rows, such as "a***b" and "2e(x)", are
        // refused. Text and tokens must be there even then.
        const CompileResult result = compile_formula(formula, c.text);
        EXPECT_EQ(result.text, c.prepared) << "text: '" << c.text << "'";
        EXPECT_EQ(formula.tokens(), c.tokens) << "text: '" << c.text << "'";
    }
}

// expr_compile rewrites the caller's string in place and keeps its length. "A * X" shrinks to 3
// characters, so 252 blanks follow to make up the 255.
TEST(FormulaCompile, KeepsTheTextLengthAndReturnsFiveCharacters) {
    Formula formula;
    std::string text = padded_to("A * X", 255);
    std::string status;
    formula.expr_compile(text, padded_model_variable_names(), status);
    EXPECT_EQ(text, "a*x" + std::string(252, ' '));
    EXPECT_EQ(status, "ok   ");

    // With no padding to restore, the text stays at 3 characters. It is still lowercased although
    // the compile fails, y not being among the names.
    std::string unpadded = "2*Y";
    formula.expr_compile(unpadded, padded_model_variable_names(), status);
    EXPECT_EQ(unpadded, "2*y");
    EXPECT_EQ(status, "error");
}

struct CodeCase {
    std::string text;
    // Operations in the order they run, operands before their operator. Constants appear by value,
    // not as typed: "1e2" is listed as CONST 100.
    std::string listing;
};

// Precedence shows in where NEG lands. In "-b*x" it follows VAR b, so the sign is applied before
// the product; in "-x^2" it follows POW, so the power is taken first and then negated.
TEST(FormulaCompile, EmitsPostfixCodeAndConstants) {
    const CodeCase cases[] = {
        {"a*exp(-b*x)", "VAR a, VAR b, NEG, VAR x, MUL, EXP, MUL"},
        {"2*x^2", "CONST 2, VAR x, CONST 2, POW, MUL"},
        {"2*x**2", "CONST 2, VAR x, CONST 2, POW, MUL"},
        {"X1*2", "VAR x1, CONST 2, MUL"},
        {"e*x", "VAR e, VAR x, MUL"},
        {"1e2*x", "CONST 100, VAR x, MUL"},
        {"j", "VAR j"},
        // Left to right for - and /; one sign covers a power.
        {"a-b-c", "VAR a, VAR b, SUB, VAR c, SUB"},
        {"a/b*c", "VAR a, VAR b, DIV, VAR c, MUL"},
        {"-x^2", "VAR x, CONST 2, POW, NEG"},
        {"-b*x", "VAR b, NEG, VAR x, MUL"},
        {"+x", "VAR x"},
        {"2--3", "CONST 2, CONST 3, NEG, SUB"},
        {"sin(x)^2", "VAR x, SIN, CONST 2, POW"},
        {"floor(x)", "VAR x, FLOOR"},
        // One "^" only, and trailing tokens are ignored.
        {"a^b^c", "VAR a, VAR b, POW"},
        {"a^(b^c)", "VAR a, VAR b, VAR c, POW, POW"},
        {"x)+(y", "VAR x"},
        {"x(2)", "VAR x"},
        {"(x)2", "VAR x"},
        {"2(x)", "CONST 2"},
        {"sin(x)cos(x)", "VAR x, SIN"},
        {"x))((", "VAR x"},
        // A comma ends a number literal.
        {"2,5*x", "CONST 2, VAR x, MUL"},
        {"1,x", "CONST 1"},
        // The number forms that read.
        {"2.+.5+0.25+1e-5+1.5e+3+2.5d-3+3d2",
         "CONST 2, CONST 0.5, ADD, CONST 0.25, ADD, CONST 1e-05, ADD, CONST 1500, ADD, "
         "CONST 0.0025, ADD, CONST 300, ADD"},
        // Pending operators nest without a limit.
        {"a+(b+(c+d))", "VAR a, VAR b, VAR c, VAR d, ADD, ADD, ADD"},
        {"a*(b*(c*d))", "VAR a, VAR b, VAR c, VAR d, MUL, MUL, MUL"},
    };
    for (const CodeCase& c : cases) {
        Formula formula;
        const CompileResult result = compile_formula(formula, c.text);
        // ASSERT ends the whole test at the first refused row, so the rows after it are not run.
        ASSERT_EQ(result.status, "ok   ") << "text: '" << c.text << "'";
        // listing() gives the plain postfix code even while folding is on; the folded form comes
        // from step_listing().
        EXPECT_EQ(formula.listing(), c.listing) << "text: '" << c.text << "'";
        EXPECT_EQ(formula.failure_reason(), "") << "text: '" << c.text << "'";
    }
}

struct RejectCase {
    std::string text;
    std::string reason;  // what the compile keeps for debugging
};

// Parentheses are counted over tokens before the grammar is read. In "2e(x)" the "(" is swallowed
// by the number token "2e(x", leaving 0 against 1. ")x(" passes the count, one of each, and fails
// only when token 1 is read. Token positions start at 1.
TEST(FormulaCompile, RejectsWhatTheGrammarDoesNotTake) {
    const RejectCase cases[] = {
        // Parentheses by count, and the empty formula.
        {"((x)", "unbalanced parentheses: 2 \"(\" and 1 \")\""},
        {"x)", "unbalanced parentheses: 0 \"(\" and 1 \")\""},
        {"2e(x)", "unbalanced parentheses: 0 \"(\" and 1 \")\""},
        {"", "the formula is empty"},
        {"          ", "the formula is empty"},
        // An operator where an operand is expected.
        {"()", "an operand expected at token 2 \")\""},
        {"x+*2", "an operand expected at token 3 \"*\""},
        {"--x", "an operand expected at token 2 \"-\""},
        {"-+x", "an operand expected at token 2 \"+\""},
        {"a^-b", "an operand expected at token 3 \"-\""},
        {"sin-x", "an operand expected at token 2 \"-\""},
        {"a***b", "an operand expected at token 3 \"*\""},
        {")x(", "an operand expected at token 1 \")\""},
        // Groups.
        {"(x(y))", "\")\" expected at token 3 \"(\""},
        {"(x)(y)", "a group followed at once by \"(\" at token 4 \"(\""},
        {"sin(x)(2)", "a group followed at once by \"(\" at token 5 \"(\""},
        // Neither operator, variable nor number.
        {"y", "unknown name at token 1 \"y\""},
        {"2x", "malformed number at token 1 \"2x\""},
        {"3y", "malformed number at token 1 \"3y\""},
        {"sinx", "unknown name at token 1 \"sinx\""},
        {"sin x", "unknown name at token 1 \"sinx\""},
        {"sin2", "unknown name at token 1 \"sin2\""},
        {",", "unknown symbol at token 1 \",\""},
        {"pi", "unknown name at token 1 \"pi\""},
        {"x2", "unknown name at token 1 \"x2\""},
        {"ab", "unknown name at token 1 \"ab\""},
        {"1.2.3", "malformed number at token 1 \"1.2.3\""},
        {"_", "unknown symbol at token 1 \"_\""},
        {"2*y", "unknown name at token 3 \"y\""},
        // Number forms that do not read.
        {"1e", "malformed number at token 1 \"1e\""},
        {"1e+", "malformed number at token 1 \"1e+\""},
        {"2e,5", "malformed number at token 1 \"2e,5\""},
        {".", "malformed number at token 1 \".\""},
        {".e5", "malformed number at token 1 \".e5\""},
        {"1e400", "number beyond the range of a double at token 1 \"1e400\""},
        {"1e-400", "number beyond the range of a double at token 1 \"1e-400\""},
        {"1x,2", "malformed number at token 1 \"1x,2\""},
        // The formula ends where a token is needed.
        {"x+", "an operand expected after the last token \"+\""},
        {"2*", "an operand expected after the last token \"*\""},
        {"-", "an operand expected after the last token \"-\""},
        {"x^", "an operand expected after the last token \"^\""},
        {"sin", "an argument expected after the last token \"sin\""},
        {"2*exp", "an argument expected after the last token \"exp\""},
    };
    for (const RejectCase& c : cases) {
        Formula formula;
        const CompileResult result = compile_formula(formula, c.text);
        EXPECT_EQ(result.status, "error") << "text: '" << c.text << "'";
        EXPECT_EQ(formula.failure_reason(), c.reason) << "text: '" << c.text << "'";
        // Code emitted before the error must not remain: "x+*2" fails at token 3, after x has been
        // read.
        EXPECT_EQ(formula.listing(), "") << "text: '" << c.text << "'";
    }
}

TEST(FormulaCompile, NestingIsBoundedWithoutExhaustingTheStack) {
    // The deepest formula that fits in 255 characters compiles.
    const std::string deepest = std::string(127, '(') + "x" + std::string(127, ')');
    Formula formula;
    // 127 + 1 + 127 characters make exactly 255, and plain groups emit no code of their own.
    EXPECT_EQ(compile_formula(formula, deepest).status, "ok   ");
    EXPECT_EQ(formula.listing(), "VAR x");

    // A longer text nests no deeper than the bound.
    const auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i) text += "sin(";
        return text + "x" + std::string(static_cast<std::size_t>(levels), ')');
    };
    // The bound itself is still accepted; one level more is refused.
    EXPECT_EQ(compile_formula(formula, nested(Formula::max_nesting)).status, "ok   ");
    EXPECT_EQ(compile_formula(formula, nested(Formula::max_nesting + 1)).status, "error");
    // Each level adds two tokens, "sin" and "(", so the "(" of level 257 is token 2 * 257 = 514.
    EXPECT_EQ(formula.failure_reason(), "groups nested deeper than 256 at token 514 \"(\"");
    // This text has 500001 characters. The parser has to stop at the bound on the way down, since
    // recursion through every level could exhaust the stack.
    EXPECT_EQ(compile_formula(formula, nested(100000)).status, "error");
}

// Both directions matter: a success clears the earlier reason, and a failure clears the earlier
// code, so "x*2" cannot be evaluated after "x+" was refused.
TEST(FormulaCompile, ASecondCompileReplacesTheFirst) {
    Formula formula;
    EXPECT_EQ(compile_formula(formula, "y").status, "error");
    EXPECT_EQ(compile_formula(formula, "x*2").status, "ok   ");
    EXPECT_EQ(formula.listing(), "VAR x, CONST 2, MUL");
    EXPECT_EQ(formula.failure_reason(), "");
    EXPECT_EQ(compile_formula(formula, "x+").status, "error");
    EXPECT_EQ(formula.listing(), "");
    EXPECT_TRUE(formula.code().opcodes.empty());
}

// The third name is cut to "abcdefghij", so its capitals never take part. A name in the formula is
// not cut: "abcdefghijk" has 11 characters and matches nothing. "x" fails because the caller's
// list replaces the model's names.
TEST(FormulaCompile, BindsTheCallersNames) {
    // Names are compared without their trailing blanks, 10 characters at most.
    const std::vector<std::string> names = {"t  ", "alpha", "abcdefghijKLM"};
    const struct {
        const char* text;
        const char* status;
        const char* listing;
    } cases[] = {
        {"alpha*t", "ok   ", "VAR alpha, VAR t, MUL"},
        {"abcdefghij", "ok   ", "VAR abcdefghij"},
        {"abcdefghijk", "error", ""},
        {"x", "error", ""},
    };
    for (const auto& c : cases) {
        Formula formula;
        std::string text = c.text;
        std::string status;
        // Called directly because compile_formula always passes the model's names. It needs a
        // string it can rewrite, hence the copy of c.text.
        formula.expr_compile(text, names, status);
        EXPECT_EQ(status, c.status) << "text: '" << c.text << "'";
        EXPECT_EQ(formula.listing(), c.listing) << "text: '" << c.text << "'";
    }
}

}  // namespace
}  // namespace curvola
