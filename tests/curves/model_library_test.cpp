/*
 * Checks how a curve is evaluated point by point through the model library, and what happens when
 * the formula file cannot be used. A built-in model needs just its number and parameters, whereas
 * model 0 first reads a formula from iteste.npa in the working directory. These tests cover the
 * paths up to a successful compilation; each file test has its own temporary directory, so no
 * formula file is left over from another.
 */
#include "curves/model_library.h"

#include <gtest/gtest.h>

#include <array>

#include "runtime/program_exit.h"
#include "tests/support/temp_dir.h"

namespace curvola {
namespace {

TEST(ModelLibrary, NoPointsTouchesNothing) {
    TempDir dir;
    ModelLibrary models;
    const std::array<double, 2> x = {1.0, 2.0};
    std::array<double, 2> y = {7.0, 8.0};
    for (std::int32_t n : {0, -3}) {
        models.evaluate_model_curve(n, 0, ModelParameters{}, y, x);
        models.evaluate_model_curve(n, 2, ModelParameters{1.0}, y, x);
    }
    EXPECT_EQ(y, (std::array<double, 2>{7.0, 8.0}));
    // Opening the formula file would create it, so its absence shows that model 0 returned before
    // the open when there were no points.
    EXPECT_FALSE(dir.exists("iteste.npa"));
}

TEST(ModelLibrary, BuiltinModelAtEveryPoint) {
    ModelLibrary models;
    const std::array<double, 3> x = {1.0, 2.0, 4.0};
    std::array<double, 4> y = {0.0, 0.0, 0.0, -1.0};
    models.evaluate_model_curve(3, 6, ModelParameters{2.0, 0.5}, y, x);
    // Model 6 is a straight line here: 2 * 1 + 0.5 = 2.5 and 2 * 4 + 0.5 = 8.5. The fourth entry
    // lies beyond the count of 3 and must keep its -1.
    EXPECT_EQ(y, (std::array<double, 4>{2.5, 4.5, 8.5, -1.0}));
}

TEST(ModelLibrary, MissingFormulaFileIsAReadError) {
    TempDir dir;
    ModelLibrary models;
    const std::array<double, 1> x = {1.0};
    std::array<double, 1> y{};
    EXPECT_THROW(models.evaluate_model_curve(1, 0, ModelParameters{}, y, x), RuntimeFileError);
    EXPECT_TRUE(dir.exists("iteste.npa"));  // created empty by the open
}

TEST(ModelLibrary, ShortOrMalformedFormulaFileIsAReadError) {
    struct Case {
        const char* content;
        FileErrorKind kind;
    };
    // Two integers come before the formula line. 1.5 is refused as the first of them and x as the
    // second, although a good formula follows.
    const Case cases[] = {
        {"1\r\n", FileErrorKind::end_of_file},
        {"1 0\r\n", FileErrorKind::end_of_file},  // no formula line after the integers
        {"1.5 0\r\n   Y = a*x\r\n", FileErrorKind::conversion_error},
        {"1 x\r\n   Y = a*x\r\n", FileErrorKind::conversion_error},
    };
    for (const Case& c : cases) {
        TempDir dir;
        dir.write("iteste.npa", c.content);
        ModelLibrary models;
        const std::array<double, 1> x = {1.0};
        std::array<double, 1> y{};
        try {
            models.evaluate_model_curve(1, 0, ModelParameters{}, y, x);
            ADD_FAILURE() << c.content;
        } catch (const RuntimeFileError& e) {
            EXPECT_EQ(e.kind(), c.kind) << c.content;
        }
        // A failed read must not leave the library marked as compiled, or a later call would take
        // the formula as ready.
        EXPECT_FALSE(models.user_function_compiled()) << c.content;
    }
}

}  // namespace
}  // namespace curvola
