/*
 * Loads a fit in two stages into one shared FitData: the input supplies the counts, starting
 * parameters, angle flag and model number, then the result overlays what the fit produced. The
 * input has to be read first, because its parameter count sizes every row of the result. Both
 * files are positional, so each skip and read must keep its place in the sequence.
 */
#include "curves/fit_files.h"

#include <span>
#include <string>
#include <vector>

#include "runtime/program_exit.h"

namespace curvola {

namespace {

void skip_lines(TextReader& reader, int count) {
    for (int i = 0; i < count; ++i) reader.require(reader.skip_line());
}

std::int32_t read_integer(TextReader& reader) {
    std::int32_t value = 0;
    reader.require(reader.read({value}));
    return value;
}

// Always throws, so code after a check can rely on the count being in range.
void refuse_count(const TextReader& reader, const char* what, std::int32_t value, const char* limits) {
    throw RuntimeFileError(FileErrorKind::out_of_storage, reader.name(),
                           std::string(what) + " " + std::to_string(value) + " " + limits);
}

}  // namespace

void read_fit_input(TextReader& dados, FitData& fit) {
    // Every build starts from zero, so a fit result that is absent never
    // inherits the covariance, sigma or parameters of an earlier build.
    fit = FitData{};
    skip_lines(dados, 1 + 3);  // the title, then three lines

    fit.data_point_count = read_integer(dados);
    if (fit.data_point_count < 0 || fit.data_point_count > max_data_points)
        refuse_count(dados, "data point count", fit.data_point_count, "is outside 0 to 500");
    fit.variable_count = read_integer(dados);
    if (fit.variable_count != 1)
        refuse_count(dados, "variable count", fit.variable_count, "is not 1");
    fit.parameter_count = read_integer(dados);
    if (fit.parameter_count < 0 || fit.parameter_count > max_parameters)
        refuse_count(dados, "parameter count", fit.parameter_count, "is outside 0 to 10");

    // The range checks make these conversions sound: a negative count would become a huge size,
    // and a k above 10 would overrun model_parameters.
    const auto n = static_cast<std::size_t>(fit.data_point_count);
    const auto k = static_cast<std::size_t>(fit.parameter_count);
    // The data rows are read, as they must be there, but not kept.
    std::vector<double> double_row(n);
    std::vector<float> single_row(n);
    skip_lines(dados, 2);
    dados.require(dados.read_row(std::span<double>(double_row)));
    skip_lines(dados, 2);
    dados.require(dados.read_row(std::span<float>(single_row)));
    for (int row = 0; row < 2; ++row) {
        skip_lines(dados, 2);
        dados.require(dados.read_row(std::span<float>(single_row)));
    }
    skip_lines(dados, 2);
    dados.require(dados.read_row(std::span<double>(fit.model_parameters.data(), k)));

    skip_lines(dados, 1);
    read_integer(dados);
    float fixed_field = 0.0f;
    dados.require(dados.read_fixed_real(12, fixed_field));
    skip_lines(dados, 1);

    std::int32_t options[5] = {};
    for (std::int32_t& option : options) option = read_integer(dados);
    fit.angle_in_degrees = options[2];
    fit.model_number = options[4];

    // Models 11 and 13 need one more number and model 12 two; they must be present, but their
    // values are dropped.
    float extra[2] = {};
    if (fit.model_number == 11 || fit.model_number == 13)
        dados.require(dados.read({extra[0]}));
    else if (fit.model_number == 12)
        dados.require(dados.read({extra[0], extra[1]}));
}

void read_fit_result(TextReader& soais, FitData& fit) {
    const auto k = static_cast<std::size_t>(fit.parameter_count);
    soais.require(soais.read_row(std::span<double>(fit.fitted_parameters.data(), k)));
    // The match is exact, so a double-precision 1.0E32 would not count as the marker. Returning
    // here keeps the starting model parameters.
    if (fit.fitted_parameters[0] == no_fit_result_marker) return;
    for (std::size_t row = 0; row < k; ++row)
        soais.require(soais.read_row(std::span<double>(fit.parameter_covariance[row].data(), k)));
    soais.require(soais.read({fit.residual_sigma}));
    // Copied last, so a failed read of the covariance or sigma leaves the starting values in
    // place.
    for (std::size_t j = 0; j < k; ++j) fit.model_parameters[j] = fit.fitted_parameters[j];
}

}  // namespace curvola
