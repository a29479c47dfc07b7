#pragma once
// Value ranges, axis scaling results and tick labels kept in graph memory.
// Computing a scale fills these plain values; the drawing steps only read them.
#include <array>
#include <cstdint>
#include <string>

namespace curvola {

// Entries per tick table; tick k of an axis is entry k - 1.
inline constexpr int max_ticks = 15;
// Characters per tick label.
inline constexpr std::size_t tick_label_length = 12;

using TickValues = std::array<float, max_ticks>;
using TickLabels = std::array<std::string, max_ticks>;

enum class Axis { x, y };

// Where an axis line runs, by the signs of the values on the axis.
enum class AxisCase : std::int32_t {
    positive = 11,  // all values at or above 0
    negative = 22,  // all values at or below 0
    both = 21,      // values of both signs
};

// Where an axis of positive or negative values is anchored: the end towards 0
// (its beginning for positive values, its end for negative ones) lies at 0,
// or at the multiple of the step next to the data. The values are the axis's
// sub-case, 0 and 1. An axis through 0 is anchored at the line across it.
enum class AxisAnchor : std::int32_t {
    zero = 0,
    data_tick = 1,
};

// One axis as scale_axis computes it.
struct AxisScale {
    AxisCase axis_case = AxisCase::positive;
    // Not used when the axis case is `both`.
    AxisAnchor anchor = AxisAnchor::zero;
    float tick_step = 0.0f;
    TickValues tick_values{};
    std::int32_t tick_count = 0;
    // First and last tick.
    float axis_start = 0.0f;
    float axis_end = 0.0f;
    // Pixels per unit.
    float scale = 0.0f;
    // The pixel where the line across this axis runs: for the x axis the
    // column of the vertical axis line (y_axis_column), for the y axis the row
    // of the horizontal one (x_axis_row).
    std::int32_t axis_line = 0;
};

// The answer to the equal-scales question.
enum class ScaleQuestionAnswer {
    not_asked,
    yes,
    no,
};

struct ScalingState {
    // Abscissa and ordinate range of everything to be drawn.
    float x_value_min = 0.0f;
    float x_value_max = 0.0f;
    float y_value_min = 0.0f;
    float y_value_max = 0.0f;

    AxisScale x;
    AxisScale y;

    // Label texts, each blank-padded to 12 characters.
    TickLabels x_tick_labels{};
    TickLabels y_tick_labels{};

    // The equal-scales question: its answer (kept for the whole run) and the
    // scales before it was applied.
    ScaleQuestionAnswer scale_question_answer = ScaleQuestionAnswer::not_asked;
    float x_scale_before_question = 0.0f;
    float y_scale_before_question = 0.0f;

    const AxisScale& axis(Axis a) const { return a == Axis::x ? x : y; }
    const TickLabels& tick_labels(Axis a) const {
        return a == Axis::x ? x_tick_labels : y_tick_labels;
    }
    std::int32_t y_axis_column() const { return x.axis_line; }
    std::int32_t x_axis_row() const { return y.axis_line; }
};

}  // namespace curvola
