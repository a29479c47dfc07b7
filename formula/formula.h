#pragma once
// The user's model formula: compiled once into postfix code, then evaluated
// for each set of variable values.
#include <span>
#include <string>
#include <vector>

namespace curvola {

class Formula {
public:
    // Compiles `text` (changed in place into the prepared formula, blank-padded
    // to its length) in the variables `variable_names` (variable k is the k-th
    // name, counted from 1). `status` becomes "ok   " or "error".
    void expr_compile(std::string& text, const std::vector<std::string>& variable_names,
                      std::string& status);

    // Runs the code of the last successful compile; `values` holds one value per
    // variable name, in the same order.
    double expr_evaluate(std::span<const double> values);
};

}  // namespace curvola
