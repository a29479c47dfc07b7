// Any text of up to 255 characters is compiled as a formula; when it compiles
// it is evaluated with fixed values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "curves/model_library.h"
#include "formula/formula.h"
#include "runtime/checked_math.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool hook_installed = [] {
        curvola::set_math_error_hook([](std::string_view, int) {});
        return true;
    }();
    (void)hook_installed;
    if (size > 255) size = 255;
    std::string text(reinterpret_cast<const char*>(data), size);
    text.resize(255, ' ');
    static const std::vector<std::string> padded = curvola::padded_model_variable_names();
    curvola::Formula formula;
    std::string status;
    formula.expr_compile(text, padded, status);
    if (status.rfind("ok", 0) == 0) {
        const double values[12] = {1.5, 1.5, 2.0, 0.5, 1.5, 0.1, -3.0, 0.0, 7.0, 1e300, -1e-300, 4.0};
        volatile double y = formula.expr_evaluate(values);
        (void)y;
    }
    return 0;
}
