#include "formula/formula.h"

namespace curvola {

void Formula::expr_compile(std::string&, const std::vector<std::string>&, std::string& status) {
    status = "error";
}

double Formula::expr_evaluate(std::span<const double>) { return 0.0; }

}  // namespace curvola
