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

// Where an axis line runs.
inline constexpr std::int32_t axis_case_positive = 11;  // all values at or above 0
inline constexpr std::int32_t axis_case_negative = 22;  // all values at or below 0
inline constexpr std::int32_t axis_case_both = 21;      // values of both signs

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

    // Axis case (11, 22, 21) and, for 11 and 22, the sub-case: 0 when the
    // axis begins or ends at 0, 1 when at a multiple of the step next to the data.
    std::int32_t x_axis_case = axis_case_positive;
    std::int32_t x_axis_sub_case = 0;
    std::int32_t y_axis_case = axis_case_positive;
    std::int32_t y_axis_sub_case = 0;

    float x_tick_step = 0.0f;
    float y_tick_step = 0.0f;
    TickValues x_tick_values{};
    TickValues y_tick_values{};
    std::int32_t x_tick_count = 0;
    std::int32_t y_tick_count = 0;

    // First and last tick of each axis.
    float x_axis_start = 0.0f;
    float x_axis_end = 0.0f;
    float y_axis_start = 0.0f;
    float y_axis_end = 0.0f;

    // Pixels per unit.
    float x_scale = 0.0f;
    float y_scale = 0.0f;

    // Pixel column of the vertical axis line and row of the horizontal one.
    std::int32_t y_axis_column = 0;
    std::int32_t x_axis_row = 0;

    // Label texts, each blank-padded to 12 characters.
    TickLabels x_tick_labels{};
    TickLabels y_tick_labels{};
    // The tick values as written for the labels, and whether "maxmin" holds them.
    std::string tick_value_text;
    bool tick_value_file = false;

    // The equal-scales question: its answer (kept for the whole run) and the
    // scales before it was applied.
    ScaleQuestionAnswer scale_question_answer = ScaleQuestionAnswer::not_asked;
    float x_scale_before_question = 0.0f;
    float y_scale_before_question = 0.0f;
};

}  // namespace curvola
