// The postfix code itself: the opcodes' numbers and names, the listing, and
// the stack that the code builder sizes.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "formula/code.h"
#include "formula/formula.h"
#include "tests/formula/formula_test_support.h"

namespace curvola {
namespace {

// Pins the numbers themselves, so reordering the opcodes fails here. In the first case 31 and 32
// are a and b, 2 negates, 29 is x, 5 multiplies and 25 is exp; the minus is applied to b before
// the product with x.
TEST(FormulaCode, OpcodesKeepTheirNumbers) {
    const struct {
        const char* text;
        std::vector<std::int32_t> opcodes;
    } cases[] = {
        {"a*exp(-b*x)", {31, 32, 2, 29, 5, 25, 5}},
        {"2+x-1/a^b", {1, 29, 3, 1, 31, 32, 7, 6, 4}},
        {"sin(x)+floor(j)", {29, 8, 40, 28, 3}},
    };
    for (const auto& c : cases) {
        Formula formula;
        // The status is a field of five characters padded with blanks, so the comparison needs the
        // trailing spaces.
        ASSERT_EQ(compile_formula(formula, c.text).status, "ok   ") << c.text;
        EXPECT_EQ(formula.code().opcodes, c.opcodes) << c.text;
    }
}

TEST(FormulaCode, EveryFunctionIsListedByItsName) {
    // The names are spelled out again in the order of expr_function_names, and the array takes its
    // size from there. A new function without an entry here leaves an empty name, which fails the
    // comparison.
    const std::array<std::string_view, expr_function_names.size()> listed = {
        "SIN",  "COS",  "TAN",  "ASIN", "ACOS",  "ATAN", "SINH", "COSH", "TANH", "SIND", "COSD",
        "TAND", "LOG",  "LOG10", "NINT", "ANINT", "AINT", "EXP",  "SQRT", "ABS",  "FLOOR"};
    for (std::size_t i = 0; i < expr_function_names.size(); ++i) {
        const std::string name(expr_function_names[i]);
        Formula formula;
        ASSERT_EQ(compile_formula(formula, name + "(x)").status, "ok   ") << name;
        EXPECT_EQ(formula.listing(), "VAR x, " + std::string(listed[i])) << name;
    }
    // These opcodes are not functions, so the loop above does not reach them. Every variable has
    // the same opcode name; the listing adds which one it is.
    EXPECT_EQ(opcode_name(OP_CONST), "CONST");
    EXPECT_EQ(opcode_name(OP_NEG), "NEG");
    EXPECT_EQ(opcode_name(OP_POW), "POW");
    EXPECT_EQ(opcode_name(variable_opcode(11)), "VAR");
}

TEST(FormulaCode, ListsConstantsByTheirShortestValueAndVariablesByName) {
    const struct {
        const char* text;
        const char* listing;
    } cases[] = {
        {"0.1", "CONST 0.1"},
        {"0.30000000000000004", "CONST 0.30000000000000004"},
        {"1d-5", "CONST 1e-05"},
        {"2.5e300", "CONST 2.5e+300"},
        {"x1+j", "VAR x1, VAR j, ADD"},
    };
    for (const auto& c : cases) {
        Formula formula;
        ASSERT_EQ(compile_formula(formula, c.text).status, "ok   ") << c.text;
        EXPECT_EQ(formula.listing(), c.listing) << c.text;
    }
}

// The size is the largest number of values held at once, not the number of operands. a+(b+(c+d))
// pushes four values before its first addition, while ((a+b)+c)+d adds as it goes and needs two.
// In the polynomial the running sum, b, x and 2 make four. A function or a minus sign replaces the
// top value and adds nothing.
TEST(FormulaCode, TheBuilderSizesTheStackForTheDeepestPoint) {
    const struct {
        const char* text;
        int stack_size;
    } cases[] = {
        {"x", 1},
        {"-sin(x)", 1},
        {"a+b", 2},
        {"((a+b)+c)+d", 2},
        {"a+(b+(c+d))", 4},
        {"-x^2", 2},
        {"a*x^3+b*x^2+c*x+d", 4},
    };
    for (const auto& c : cases) {
        Formula formula;
        ASSERT_EQ(compile_formula(formula, c.text).status, "ok   ") << c.text;
        EXPECT_EQ(formula.code().stack_size, c.stack_size) << c.text;
    }
}

}  // namespace
}  // namespace curvola
