#pragma once
// The curve files and the done marker: line layouts and writers.
#include <cstdint>
#include <span>
#include <string>

#include "runtime/text_file.h"

namespace curvola {

inline constexpr const char* fitted_curve_file = "GRAFIC3.DAT";
inline constexpr const char* upper_band_file = "GRAF2SUP.DAT";
inline constexpr const char* lower_band_file = "GRAF2INF.DAT";
inline constexpr const char* upper_prediction_file = "Predict_sup.dat";
inline constexpr const char* lower_prediction_file = "Predict_inf.dat";
inline constexpr const char* done_marker_file = "AVS";

// 1.0E-35 as a single-precision value, widened: 1.0000000180025095E-35.
inline constexpr double zero_threshold = static_cast<double>(1.0E-35f);

// An ordinate of magnitude below zero_threshold becomes 0.
double apply_zero_rule(double value);

// The 42-character GRAFIC3.DAT line of point `point` (1 to 500).
std::string fitted_curve_line(double x, double y, std::int32_t point);
// The 51-character GRAF2SUP.DAT and GRAF2INF.DAT lines.
std::string upper_band_line(double x, double y, std::int32_t point);
std::string lower_band_line(double x, double y, std::int32_t point);
// The 23-character line of both prediction files.
std::string prediction_line(double x, double y);

// Each writer puts its file in place only when all of its lines are written,
// so an earlier end of the program leaves the file as it was.

// GRAFIC3.DAT: curve_y with the zero rule.
void write_fitted_curve(TextWriter& fitted, std::span<const double> curve_x,
                        std::span<const double> curve_y);

// GRAF2SUP.DAT and GRAF2INF.DAT, point by point; curve_y(i) becomes the centre
// of the prediction band (the lower value plus the half-width).
void write_confidence_band(TextWriter& upper, TextWriter& lower, std::span<const double> curve_x,
                           std::span<double> curve_y, std::span<const double> confidence_half_width);

// Predict_sup.dat and Predict_inf.dat, opened here.
void write_prediction_band(std::span<const double> curve_x, std::span<const double> curve_y,
                           std::span<const float> prediction_half_width);

// "AVS", one line of two blanks and the digit 1.
void write_done_marker();

}  // namespace curvola
