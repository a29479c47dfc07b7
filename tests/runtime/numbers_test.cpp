// The number forms: exponent form with d digits (curve files, tick steps, tick
// labels, legend), the free-form writing of floats and integers, their reading
// back, and the truncation to a 32-bit integer.
#include "runtime/numbers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <string>

#include "runtime/number_fields.h"
#include "runtime/text_file.h"

namespace curvola {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();
constexpr std::int32_t int_max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t int_min = std::numeric_limits<std::int32_t>::min();

struct ExponentCase {
    double value;
    int digits;
    const char* text;
};

const ExponentCase exponent_cases[] = {
    // The curve files' 13- and 11-character forms.
    {0, 7, "0.0000000E+00"},
    {0, 5, "0.00000E+00"},
    {1, 7, "0.1000000E+01"},
    {1, 5, "0.10000E+01"},
    {2.718281828, 7, "0.2718282E+01"},
    {2.718281828, 5, "0.27183E+01"},
    {-0.5, 7, "-.5000000E+00"},
    {-0.5, 5, "-.50000E+00"},
    {0.0001234, 7, "0.1234000E-03"},
    {0.0001234, 5, "0.12340E-03"},
    {180, 7, "0.1800000E+03"},
    {180, 5, "0.18000E+03"},
    {-1234.5678, 7, "-.1234568E+04"},
    {-1234.5678, 5, "-.12346E+04"},
    {0.99999996, 7, "0.1000000E+01"},
    {0.99999996, 5, "0.10000E+01"},
    {-0.99999996, 7, "-.1000000E+01"},
    {1.0e-36, 5, "0.10000E-35"},
    {-0.0, 7, "0.0000000E+00"},
    // The legend's four digits.
    {1.5, 4, "0.1500E+01"},
    {-2, 4, "-.2000E+01"},
    {0, 4, "0.0000E+00"},
    {-1.5, 4, "-.1500E+01"},
    // Tick labels with 5, 4 and 2 digits, of single-precision tick values.
    {2, 5, "0.20000E+01"},
    {-6, 5, "-.60000E+01"},
    {2, 4, "0.2000E+01"},
    {-6, 4, "-.6000E+01"},
    {2, 2, "0.20E+01"},
    {-6, 2, "-.60E+01"},
    {99.2f, 2, "0.99E+02"},
    {100.8f, 2, "0.10E+03"},
    {103.2f, 2, "0.10E+03"},
    // Exponents of three digits keep all digits; values that are not finite.
    {1e200, 7, "0.1000000E+201"},
    {-1e-200, 5, "-.10000E-199"},
    {9.99999999e98, 7, "0.1000000E+100"},
    {1e-100, 7, "0.1000000E-99"},
    {DBL_TRUE_MIN, 7, "0.4940656E-323"},
    {nan, 7, "          NaN"},
    {inf, 5, "   Infinity"},
    {-inf, 7, "    -Infinity"},
    {-inf, 1, "   -Inf"},
    {inf, 2, "Infinity"},
    {-inf, 2, "    -Inf"},
    {nan, 1, "    NaN"},
};

TEST(NumberForms, ExponentForm) {
    for (const ExponentCase& c : exponent_cases) {
        SCOPED_TRACE(std::to_string(c.value) + " with " + std::to_string(c.digits) + " digits");
        const std::string text = format_exponent(c.value, c.digits);
        EXPECT_EQ(text, c.text);
        // Every form reads back free-form to the value written.
        double back = 0;
        ASSERT_EQ(TextReader::from_string(text + "\r\n").read({back}), ReadStatus::ok);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else if (std::isinf(c.value)) {
            EXPECT_EQ(back, c.value);
        } else if (c.value != 0) {
            EXPECT_NEAR(back, c.value, std::fabs(c.value) * 0.51 * std::pow(10.0, 1 - c.digits));
        }
    }
}

TEST(NumberForms, TickStepLines) {
    struct Case {
        float r;
        const char* line;
        float step;
    };
    const Case cases[] = {
        {0.37f, "0.4E+00", 0.4f}, {7.5f, "0.8E+01", 8.0f},   {950.0f, "0.1E+04", 1000.0f},
        {0.25f, "0.2E+00", 0.2f}, {2.5f, "0.2E+01", 2.0f},   {4.5f, "0.4E+01", 4.0f},
        {1.5f, "0.2E+01", 2.0f},  {0.15f, "0.2E+00", 0.2f},  {0.35f, "0.3E+00", 0.3f},
        {9.6f, "0.1E+02", 10.0f}, {0.0123f, "0.1E-01", 0.01f}, {0.75f, "0.8E+00", 0.8f},
        // Not finite: still read back whole from the seven characters.
        {std::numeric_limits<float>::infinity(), "    Inf", std::numeric_limits<float>::infinity()},
        {-std::numeric_limits<float>::infinity(), "   -Inf", -std::numeric_limits<float>::infinity()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.r);
        const std::string line = format_exponent(c.r, 1);
        EXPECT_EQ(line, c.line);
        float step = 0;
        ASSERT_EQ(TextReader::from_string(line + "\r\n").read_fixed_real(7, step), ReadStatus::ok);
        EXPECT_EQ(step, c.step);
    }
}

TEST(NumberForms, FreeFormReal) {
    struct Case {
        float value;
        const char* text;
    };
    const Case cases[] = {
        // Fixed notation with seven significant digits.
        {1.0f, "   1.000000    "},
        {10.0f, "   10.00000    "},
        {0.1f, "  0.1000000    "},
        {1234567.0f, "   1234567.    "},
        {-2.5f, "  -2.500000    "},
        {179.5f, "   179.5000    "},
        {359.0f, "   359.0000    "},
        {0.2f, "  0.2000000    "},
        {3000000.0f, "   3000000.    "},
        {9999999.0f, "   9999999.    "},
        {999999.94f, "   999999.9    "},
        {999999.97f, "   1000000.    "},
        {-0.1f, " -0.1000000    "},
        {-1234567.0f, "  -1234567.    "},
        // Exponent notation with eight digits, zero included.
        {0.05f, "  5.0000001E-02"},
        {-0.05f, " -5.0000001E-02"},
        {0.0f, "  0.0000000E+00"},
        {-0.0f, "  0.0000000E+00"},
        {12345678.0f, "  1.2345678E+07"},
        {10000000.0f, "  1.0000000E+07"},
        {0.099999994f, "  9.9999994E-02"},
        {FLT_MAX, "  3.4028235E+38"},
        {-7.093987e-35f, " -7.0939867E-35"},
        {std::numeric_limits<float>::denorm_min(), "  1.4012985E-45"},
        // Not finite.
        {std::numeric_limits<float>::quiet_NaN(), "            NaN"},
        {std::numeric_limits<float>::infinity(), "       Infinity"},
        {-std::numeric_limits<float>::infinity(), "      -Infinity"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        const std::string text = format_free_real(c.value);
        EXPECT_EQ(text, c.text);
        float back = 0;
        ASSERT_EQ(TextReader::from_string(text).read({back}), ReadStatus::ok);
        if (std::isnan(c.value)) {
            EXPECT_TRUE(std::isnan(back));
        } else if (std::isinf(c.value)) {
            EXPECT_EQ(back, c.value);
        } else {
            EXPECT_NEAR(back, c.value, std::fabs(c.value) * 1e-6f);
        }
    }
    // Numbers of one line follow each other without a separator.
    EXPECT_EQ(format_free_real(1.0f) + format_free_real(10.0f), "   1.000000       10.00000    ");
}

TEST(NumberForms, FreeFormInteger) {
    struct Case {
        std::int32_t value;
        const char* text;
    };
    const Case cases[] = {
        {250, "         250"},       {41, "          41"},       {0, "           0"},
        {-1329573, "    -1329573"},  {int_max, "  2147483647"}, {int_min, " -2147483648"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(format_free_integer(c.value), c.text);
        std::int32_t back = 0;
        ASSERT_EQ(TextReader::from_string(c.text).read({back}), ReadStatus::ok);
        EXPECT_EQ(back, c.value);
    }
}

TEST(NumberForms, TruncationIsDefinedForEveryInput) {
    struct Case {
        double value;
        std::int32_t result;
    };
    const Case cases[] = {
        {0.0, 0},
        {2.9, 2},
        {-2.9, -2},
        {-0.5, 0},
        {static_cast<double>(0.7f) * 600 + 5, 424},  // 424.99998...
        {2147483647.9, int_max},
        {2147483648.0, int_max},
        {1e300, int_max},
        {inf, int_max},
        {-2147483648.9, int_min},
        {-2147483649.0, int_min},
        {-inf, int_min},
        {nan, 0},
        {-nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(truncate_to_int(c.value), c.result);
    }
}

// A decimal comma and grouped thousands, as a German or French user has.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// Both locales write a decimal comma; scripts/install-deps makes them available.
TEST(NumberForms, TheSameCharactersUnderAnyLocale) {
    // Both come back however the test ends.
    struct Restore {
        std::string c_locale = std::setlocale(LC_ALL, nullptr);
        std::locale global = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
        ~Restore() {
            std::locale::global(global);
            std::setlocale(LC_ALL, c_locale.c_str());
        }
    } restore;
    for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(name);
        if (!std::setlocale(LC_ALL, name)) {
            ADD_FAILURE() << "the locale " << name << " is not installed (scripts/install-deps makes it)";
            continue;
        }
        ASSERT_STREQ(std::localeconv()->decimal_point, ",");

        EXPECT_EQ(format_free_real(1234567.0f), "   1234567.    ");
        EXPECT_EQ(format_free_real(-2.5f), "  -2.500000    ");
        EXPECT_EQ(format_exponent(-1234.5678, 7), "-.1234568E+04");
        EXPECT_EQ(format_free_integer(1329573), "     1329573");
        double x = 0, y = 0;
        ASSERT_EQ(TextReader::from_string("1.5 2,5\n").read({x, y}), ReadStatus::ok);
        EXPECT_EQ(x, 1.5);
        EXPECT_EQ(y, 2.0);
    }
}

// The decimal form that the files' fields and the formula's literals share:
// where it stops, what from_chars is given, and the order by which a field
// beyond a type's range becomes an infinity or zero.
TEST(NumberForms, TheSharedDecimalScan) {
    struct Case {
        const char* text;
        const char* letters;
        bool valid;
        std::size_t end;
        const char* for_from_chars;
        long long order;
    } const cases[] = {
        {"12.5e+3", "eEdD", true, 7, "12.5e+3", 4},
        {"0.00340D-2", "eEdD", true, 10, "0.00340e-2", -5},
        {".5", "eEdD", true, 2, ".5", -1},
        {"5.", "eEdD", true, 2, "5.", 0},
        {"000", "eEdD", true, 3, "000", 0},
        {"1E5", "ed", true, 1, "1", 0},          // the formula's text has small letters only
        {"2e(x", "ed", false, 2, "2e", 0},       // an exponent letter without digits
        {".", "eEdD", false, 1, ".", 0},
        {"+1", "eEdD", false, 0, "", 0},         // the sign is the caller's
        {"3,5", "ed", true, 1, "3", 0},          // the caller decides what may follow
        {"1e99999999999", "eEdD", true, 13, "1e99999999999", 9'999'999'999},  // the order stops growing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " with " + c.letters);
        const DecimalForm form = scan_decimal(c.text, c.letters);
        EXPECT_EQ(form.valid, c.valid);
        EXPECT_EQ(form.end, c.end);
        EXPECT_EQ(form.text, c.for_from_chars);
        if (c.valid) {
            EXPECT_EQ(form.order, c.order);
        }
    }
}

}  // namespace
}  // namespace curvola
