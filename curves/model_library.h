#pragma once
// The model library: the value of the fitted model at each abscissa of a curve,
// for one of the built-in models or for the user's formula.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "formula/formula.h"

namespace curvola {

using ModelParameters = std::array<double, 10>;  // A to J

// Replaces "A" to "Z" by "a" to "z" within the text up to its last non-blank
// character; every other character stays.
void to_lower_ascii(std::string& text);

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
    std::array<double, 12> expr_variable_values_{};
    std::string expr_status_;
};

}  // namespace curvola
