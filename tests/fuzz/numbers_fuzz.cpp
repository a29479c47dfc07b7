// Writing any float or double and reading it back gives the same value to the
// digits written.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/numbers.h"
#include "runtime/text_file.h"

using namespace curvola;

static double read_back(const std::string& text) {
    double v = 0;
    TextReader reader = TextReader::from_string(text + "\n");
    if (reader.read({v}) != ReadStatus::ok) std::abort();
    return v;
}

static void check_close(double original, double read, int digits) {
    if (std::isnan(original)) {
        if (!std::isnan(read)) std::abort();
        return;
    }
    if (std::isinf(original)) {
        if (read != original) std::abort();
        return;
    }
    const double tolerance = 0.51 * std::pow(10.0, 1 - digits);
    // Rounding up next to the largest double writes a value beyond it.
    if (std::isinf(read) && std::fabs(original) * (1 + tolerance) > 1.7976931348623157e308 &&
        std::signbit(read) == std::signbit(original))
        return;
    // Rounded to `digits` significant digits: the error stays within half a unit
    // of the last digit written (a little more for the widened single precision).
    double scale = std::fabs(original);
    if (scale < 1e-300) scale = 1e-300;
    if (std::fabs(read - original) > scale * tolerance + 1e-300) std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return 0;
    double d;
    float f;
    std::memcpy(&d, data, 8);
    std::memcpy(&f, data, 4);
    for (int digits : {1, 4, 5, 7}) {
        std::string text = format_exponent(d, digits);
        check_close(d, read_back(text), digits);
    }
    check_close(f, read_back(format_free_real(f)), 7);
    std::int32_t i;
    std::memcpy(&i, data + 4, 4);
    std::int32_t back = 0;
    TextReader reader = TextReader::from_string(format_free_integer(i) + "\n");
    if (reader.read({back}) != ReadStatus::ok || back != i) std::abort();
    truncate_to_int(d);
    return 0;
}
