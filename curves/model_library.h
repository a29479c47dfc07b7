#pragma once
// The model library: the value of the fitted model at each abscissa of a curve,
// for one of the built-in models or for the user's formula.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "formula/formula.h"
#include "runtime/fixed_text.h"

namespace curvola {

using ModelParameters = std::array<double, 10>;  // A to J

// The variables of the user's formula, in the order of their values: the
// abscissa twice, as "x" and "x1", then the parameters A to J.
inline constexpr std::array<std::string_view, 12> model_variable_names = {
    "x", "x1", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j"};
static_assert(model_variable_names.size() == 2 + std::tuple_size_v<ModelParameters>);

// The compiler is given each name blank-padded to the field of a name.
inline std::vector<std::string> padded_model_variable_names() {
    std::vector<std::string> names;
    for (const std::string_view name : model_variable_names) {
        names.push_back(padded_to(name, Formula::name_length));
    }
    return names;
}

class ModelLibrary {
public:
    ModelLibrary();

    // curve_y(i) := the model's value at curve_x(i), i = 1 to N. Model 0 is the
    // formula in "iteste.npa", compiled at its first use in the run; a formula
    // that does not compile ends the program with status 0.
    void evaluate_model_curve(std::int32_t curve_point_count, std::int32_t model_number,
                              const ModelParameters& model_parameters, std::span<double> curve_y,
                              std::span<const double> curve_x);

    bool user_function_compiled() const { return user_function_compiled_ != 0; }

private:
    void compile_user_formula();

    Formula formula_;
    std::int32_t user_function_compiled_ = 0;
    std::string user_formula_text_;
    std::vector<std::string> expr_variable_names_;
    std::array<double, model_variable_names.size()> expr_variable_values_{};
    std::string expr_status_;
};

}  // namespace curvola
