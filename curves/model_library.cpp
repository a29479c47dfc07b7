#include "curves/model_library.h"

#include <algorithm>

#include "curves/builtin_models.h"
#include "runtime/fixed_text.h"
#include "runtime/program_exit.h"
#include "runtime/text_file.h"

namespace curvola {

namespace {

constexpr std::size_t formula_line_length = 255;
constexpr std::size_t formula_first_column = 9;  // columns 1 to 8 never reach the compiler

}  // namespace

ModelLibrary::ModelLibrary()
    : user_formula_text_(formula_line_length, ' '),
      expr_variable_names_(padded_model_variable_names()),
      expr_status_(5, ' ') {}

void ModelLibrary::evaluate_model_curve(std::int32_t curve_point_count, std::int32_t model_number,
                                        const ModelParameters& model_parameters,
                                        std::span<double> curve_y,
                                        std::span<const double> curve_x) {
    if (curve_point_count <= 0) return;
    // Never past the caller's arrays, whatever the count says.
    const std::size_t n = std::min({static_cast<std::size_t>(curve_point_count), curve_y.size(),
                                    curve_x.size()});
    for (std::size_t i = 0; i < n; ++i) {
        if (model_number >= 1 && model_number <= builtin_model_count) {
            curve_y[i] = builtin_model_value(model_number, curve_x[i], model_parameters);
            continue;
        }
        // Model 0 is the user's formula. Any other number also evaluates the
        // user's formula; when nothing has been compiled yet it is compiled
        // here as for model 0 rather than running code that does not exist.
        if (user_function_compiled_ == 0) compile_user_formula();
        expr_variable_values_[0] = curve_x[i];
        expr_variable_values_[1] = curve_x[i];
        std::copy(model_parameters.begin(), model_parameters.end(), expr_variable_values_.begin() + 2);
        curve_y[i] = formula_.expr_evaluate(expr_variable_values_);
    }
}

void ModelLibrary::compile_user_formula() {
    std::string line;
    {
        TextReader reader = TextReader::open_or_throw("iteste.npa", OpenMode::create_if_missing);
        std::int32_t first = 0;
        std::int32_t second = 0;
        reader.require(reader.read({first, second}));
        reader.require(reader.read_line(line));
    }
    line = padded_to(line, formula_line_length);
    user_formula_text_ = line.substr(formula_first_column - 1) + std::string(formula_first_column - 1, ' ');
    to_lower_ascii(user_formula_text_);
    formula_.expr_compile(user_formula_text_, expr_variable_names_, expr_status_);
    // Silently: the window closes without a message.
    if (without_trailing_blanks(expr_status_) != "ok") exit_program(0);
    user_function_compiled_ = 1;
}

}  // namespace curvola
