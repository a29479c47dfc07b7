/*
 * Formats curve points as fixed-layout text lines and writes them to the fitted curve, band and
 * marker files. The fitted curve and confidence band go to writers the caller has opened, while
 * the prediction band and marker open their own. Lines are written point by point and committed at
 * the end of each function. The confidence writer also alters curve_y, which the prediction writer
 * then takes as its centre line.
 */
#include "curves/curve_files.h"

#include <cmath>
#include <string_view>

#include "runtime/numbers.h"

namespace curvola {

namespace {

constexpr int long_digits = 7;   // the 13-character form
constexpr int short_digits = 5;  // the 11-character form

// Right-aligns the number in three columns, so point 7 becomes two blanks and 7; a longer number
// would widen the line rather than be cut.
void append_point_number(std::string& line, std::int32_t point) {
    const std::string digits = std::to_string(point);
    if (digits.size() < 3) line.append(3 - digits.size(), ' ');
    line += digits;
}

// The part before the tail takes 13 + 1 + 13 + 6 + 3 = 36 characters; the tails add 6 or 15, which
// gives lines of 42 or 51 and stays within the reserve.
std::string curve_line(double x, double y, std::int32_t point, std::string_view tail) {
    std::string line;
    line.reserve(52);
    line += format_exponent(x, long_digits);
    line += ' ';
    line += format_exponent(y, long_digits);
    line += "  <-- ";
    append_point_number(line, point);
    line += tail;
    return line;
}

}  // namespace

// The comparison is strict, so a value equal to the threshold is kept, and a NaN passes through
// unchanged because it compares false.
double apply_zero_rule(double value) { return std::fabs(value) < zero_threshold ? 0.0 : value; }

std::string fitted_curve_line(double x, double y, std::int32_t point) {
    return curve_line(x, y, point, " (X,Y)");
}

std::string upper_band_line(double x, double y, std::int32_t point) {
    return curve_line(x, y, point, " (X,Y+f*SIGMAY)");
}

std::string lower_band_line(double x, double y, std::int32_t point) {
    return curve_line(x, y, point, " (X,Y-f*SIGMAY)");
}

std::string prediction_line(double x, double y) {
    std::string line = format_exponent(x, short_digits);
    line += ' ';
    line += format_exponent(y, short_digits);
    return line;
}

void write_fitted_curve(TextWriter& fitted, std::span<const double> curve_x,
                        std::span<const double> curve_y) {
    for (std::size_t i = 0; i < curve_x.size(); ++i) {
        fitted.write_line(
            fitted_curve_line(curve_x[i], apply_zero_rule(curve_y[i]), static_cast<std::int32_t>(i + 1)));
    }
    fitted.commit_or_throw();
}

// The ordinates and half-widths must hold at least as many values as curve_x, whose size drives
// the loop.
void write_confidence_band(TextWriter& upper, TextWriter& lower, std::span<const double> curve_x,
                           std::span<double> curve_y, std::span<const double> confidence_half_width) {
    for (std::size_t i = 0; i < curve_x.size(); ++i) {
        const auto point = static_cast<std::int32_t>(i + 1);
        const double c = confidence_half_width[i];
        const double u = apply_zero_rule(curve_y[i] + c);
        upper.write_line(upper_band_line(curve_x[i], u, point));
        // Starts from the upper value after its zero rule, not from curve_y. With y = 10 and c =
        // 3, u is 13, l is 7 and the stored centre is 10 again.
        const double l = apply_zero_rule(u - 2.0 * c);
        lower.write_line(lower_band_line(curve_x[i], l, point));
        // Equals the old ordinate up to rounding, unless the zero rule changed u or l; the centre
        // then shifts with it.
        curve_y[i] = l + c;
    }
    upper.commit_or_throw();
    lower.commit_or_throw();
}

void write_prediction_band(std::span<const double> curve_x, std::span<const double> curve_y,
                           std::span<const float> prediction_half_width) {
    TextWriter upper = TextWriter::open_or_throw(upper_prediction_file);
    TextWriter lower = TextWriter::open_or_throw(lower_prediction_file);
    for (std::size_t i = 0; i < curve_x.size(); ++i) {
        const double p = static_cast<double>(prediction_half_width[i]);
        const double pu = curve_y[i] + p;
        upper.write_line(prediction_line(curve_x[i], pu));
        // Derived from the upper value as in the confidence band, but without the zero rule: a
        // centre of 10 and p = 5 give 15 and 5.
        const double pl = pu - 2.0 * p;
        lower.write_line(prediction_line(curve_x[i], pl));
    }
    upper.commit_or_throw();
    lower.commit_or_throw();
}

void write_done_marker() {
    TextWriter marker = TextWriter::open_or_throw(done_marker_file);
    marker.write_line("  1");
    marker.commit_or_throw();
}

}  // namespace curvola
