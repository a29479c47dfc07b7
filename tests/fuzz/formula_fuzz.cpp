// Any text of up to 255 characters is compiled as a formula; when it compiles
// it is evaluated with two fixed sets of values, the second with NaN operands
// of both signs, once with the evaluator folding leaves into their operators
// and once without: both must give the same bits and the same math-error
// reports.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "curves/model_library.h"
#include "formula/formula.h"
#include "runtime/checked_math.h"
#include "runtime/fixed_text.h"

namespace {

// The reports of the evaluation running now, as "name:kind;" entries.
std::string reports;

struct Evaluation {
    double value;
    std::string reports;
};

Evaluation evaluate(curvola::Formula& formula, const double (&values)[12]) {
    reports.clear();
    const double value = formula.expr_evaluate(values);
    return {value, reports};
}

constexpr double nan = std::numeric_limits<double>::quiet_NaN();
// x, x1, a to j.
constexpr double value_sets[2][12] = {
    {1.5, 1.5, 2.0, 0.5, 1.5, 0.1, -3.0, 0.0, 7.0, 1e300, -1e-300, 4.0},
    {nan, -nan, -nan, nan, 2.0, -nan, nan, 0.5, -nan, 1e300, nan, -0.0},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool hook_installed = [] {
        curvola::set_math_error_hook([](std::string_view name, int kind) {
            reports.append(name);
            reports += ':' + std::to_string(kind) + ';';
        });
        return true;
    }();
    (void)hook_installed;
    std::string text = curvola::padded_to(std::string_view(reinterpret_cast<const char*>(data), size), 255);
    static const std::vector<std::string> padded = curvola::padded_model_variable_names();
    curvola::Formula formula;
    std::string status;
    formula.expr_compile(text, padded, status);
    if (status.rfind("ok", 0) == 0) {
        for (const auto& values : value_sets) {
            formula.set_folding(true);
            const Evaluation folded = evaluate(formula, values);
            formula.set_folding(false);
            const Evaluation plain = evaluate(formula, values);
            const bool same_value = std::bit_cast<std::uint64_t>(folded.value) ==
                                    std::bit_cast<std::uint64_t>(plain.value);
            if (!same_value || folded.reports != plain.reports) std::abort();
        }
    }
    return 0;
}
