#pragma once
// The curve request of a full build: the extrapolation dialog, "inifim.d" and
// the done marker of the curve computation.
#include <cstdint>
#include <string>

namespace curvola {

// The values that stand for an empty field of the extrapolation dialog.
inline constexpr float blank_field_real = -7.093987e-35f;
inline constexpr std::int32_t blank_field_integer = -1329573;

// Every ',' up to the last non-blank character becomes '.'.
void decimal_comma_to_point(std::string& text);

// Writes "inifim.d": both abscissae on line 1, the point count on line 2.
// A file that cannot be written is a run-time file error.
void write_curve_request(float initial_x, float final_x, std::int32_t point_count);

// Deletes "inifim.d", then reads one integer from the marker "avs" and deletes
// it. True when the marker opened and held an integer.
bool read_done_marker();

}  // namespace curvola
