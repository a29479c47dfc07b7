/*
 * Checks the fixed-width text helpers against inputs and expected strings: cutting or padding a
 * text to a field, dropping trailing blanks, and lowering ASCII capitals. The single-character
 * fold and the in-place string fold are held to the same expectation for each of the 256 byte
 * values, so the two cannot drift apart.
 */
#include <gtest/gtest.h>

#include <string>

#include "runtime/fixed_text.h"

namespace curvola {
namespace {

TEST(FixedText, CutToFieldKeepsWhatTheFieldHolds) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t length;
        std::string kept;
    } const cases[] = {
        {"short text", "Title", 10, "Title"},
        {"trailing blanks go", "Title   ", 10, "Title"},
        {"leading blanks stay", "  Title", 10, "  Title"},
        {"cut at the length", "abcdefghij", 4, "abcd"},
        {"a cut inside blanks leaves none at the end", "ab   cd", 4, "ab"},
        {"all blanks", "     ", 3, ""},
        {"empty", "", 5, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cut comes before the trimming: "ab   cd" cut to 4 is "ab  ", which then loses its
        // blanks; trimming first would leave them.
        EXPECT_EQ(cut_to_field(c.text, c.length), c.kept);
    }
}

TEST(FixedText, PaddingAndItsUndoing) {
    EXPECT_EQ(padded_to(" ab", 6), " ab   ");
    EXPECT_EQ(padded_to("abcdef", 4), "abcd");
    EXPECT_EQ(without_trailing_blanks(" ab   "), " ab");
    EXPECT_EQ(without_trailing_blanks("   "), "");
}

TEST(FixedText, ToLowerAsciiFoldsOnlyTheCapitalsAToZ) {
    struct Case {
        const char* name;
        std::string text;
        std::string lowered;
    } const cases[] = {
        {"a formula", "A*EXP(-B*X)+C   ", "a*exp(-b*x)+c   "},
        {"bytes beyond ASCII stay", "X1 Z\xc4\xd6 az_09", "x1 z\xc4\xd6 az_09"},
        {"the neighbours of A and Z stay", "@[`{", "@[`{"},
        {"blanks", "        ", "        "},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        to_lower_ascii(text);
        EXPECT_EQ(text, c.lowered);
    }
}

// The one case fold over every byte: only "A" to "Z" change.
TEST(FixedText, TheCaseFoldChangesOnlyTheAsciiCapitals) {
    std::string every_byte;
    // Byte 0 comes first, so the string fold must go by the length and not stop at a terminator.
    for (int b = 0; b < 256; ++b) every_byte += static_cast<char>(b);
    std::string folded = every_byte;
    to_lower_ascii(folded);
    for (int b = 0; b < 256; ++b) {
        SCOPED_TRACE(b);
        // The range test uses the int b, because bytes from 128 up may be negative as char; 'A'
        // (65) becomes 97.
        const char expected = b >= 'A' && b <= 'Z' ? static_cast<char>(b + ('a' - 'A')) : static_cast<char>(b);
        EXPECT_EQ(fold_case(static_cast<char>(b)), expected);
        EXPECT_EQ(folded[static_cast<std::size_t>(b)], expected);
    }
}

}  // namespace
}  // namespace curvola
