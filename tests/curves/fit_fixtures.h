#pragma once
// Fit files for the tests, in the layout the fitting programs write.
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace curvola::fixtures {

struct Dados {
    std::int32_t n = 3;
    std::int32_t m = 1;
    std::int32_t k = 2;
    std::vector<double> x = {1.0, 2.0, 3.0};
    std::vector<double> starting = {1.5, -0.25};
    std::int32_t angle_in_degrees = 0;
    std::int32_t model_number = 6;
    std::string item19;  // lines after the options, each ending in CR LF
};

// Six decimals with a point under any locale (std::to_string follows the locale).
inline std::string row_text(const std::vector<double>& values) {
    std::string text;
    for (double v : values) {
        char digits[400];
        const auto end = std::to_chars(digits, digits + sizeof digits, v, std::chars_format::fixed, 6).ptr;
        text += (text.empty() ? "" : " ") + std::string(digits, end);
    }
    return text + "\r\n";
}

inline std::string dados_text(const Dados& d) {
    std::string t = " A title\r\n Fit of some points\r\n (counts follow)\r\n n, m, k\r\n";
    t += std::to_string(d.n) + "\r\n" + std::to_string(d.m) + "\r\n" + std::to_string(d.k) + "\r\n";
    t += " Independent variable\r\n X\r\n" + row_text(d.x);
    t += " Independent variable (single precision)\r\n X\r\n" + row_text(d.x);
    t += " Dependent variable\r\n Y\r\n" + row_text(d.x);
    t += " Uncertainties\r\n SIGMAY\r\n" + row_text(d.x);
    t += " Starting values\r\n A B ...\r\n" + row_text(d.starting);
    t += " Iterations\r\n200\r\n  0.100E-09   convergence limit\r\n Options\r\n";
    t += "0\r\n1\r\n" + std::to_string(d.angle_in_degrees) + "\r\n0\r\n" + std::to_string(d.model_number) + "\r\n";
    return t + d.item19;
}

}  // namespace curvola::fixtures
