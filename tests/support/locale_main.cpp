// The main of the test programs whose results must not depend on the locale:
// like the program itself (its toolkit adopts the environment's locale at
// start-up), it takes the locale that LC_ALL, LC_NUMERIC or LANG names, so a
// run under LC_ALL=de_DE.UTF-8 shows any number that a decimal comma changes.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv) {
    if (!std::setlocale(LC_ALL, ""))
        std::fprintf(stderr, "The locale that the environment names is not installed; testing under \"C\".\n");
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
