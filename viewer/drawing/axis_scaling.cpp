// Axis scaling: tick steps, tick values, scales, axis lines and tick labels.
#include "viewer/drawing/axis_scaling.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

#include "runtime/fixed_text.h"
#include "runtime/numbers.h"
#include "runtime/text_file.h"
#include "viewer/canvas_sizes.h"

namespace curvola {

namespace {

constexpr float degenerate_widening = 1.1f;
constexpr int max_step_widenings = 100;

// The step file holds one line: '0.', one digit, 'E', the sign of the exponent
// and two exponent digits.
constexpr int step_digits = 1;
constexpr int step_field_width = 7;
// The tick values in "maxmin", nine to a line; the y values always with five digits.
constexpr int values_per_line = 9;
constexpr int y_label_digits = 5;

// The ticks of one axis while they are generated.
struct TickList {
    TickValues values{};
    int count = 0;

    float last() const { return values[static_cast<std::size_t>(count - 1)]; }
    bool append(float v) {
        if (count == max_ticks) return false;
        values[static_cast<std::size_t>(count++)] = v;
        return true;
    }
    void reverse() { std::reverse(values.begin(), values.begin() + count); }
};

// Appends last + step until a tick reaches t; false when the table is full first.
bool go_up(TickList& ticks, float step, float t) {
    while (ticks.last() < t)
        if (!ticks.append(static_cast<float>(static_cast<double>(ticks.last()) + step)))
            return false;
    return true;
}

// Appends last - step until a tick reaches t; false when the table is full first.
bool go_down(TickList& ticks, float step, float t) {
    while (ticks.last() > t)
        if (!ticks.append(static_cast<float>(static_cast<double>(ticks.last()) - step)))
            return false;
    return true;
}

// The multiple of step next to v towards 0.
float truncated_multiple(float v, float step) {
    const std::int32_t n = truncate_to_int(static_cast<double>(v) / static_cast<double>(step));
    return static_cast<float>(static_cast<double>(n) * static_cast<double>(step));
}

// The ticks of an axis of the given case; false when they would not fit in the table.
bool generate_ticks(TickList& ticks, AxisCase axis_case, AxisAnchor anchor, float lo, float hi,
                    float step) {
    ticks = TickList{};
    const bool at_data = anchor == AxisAnchor::data_tick;
    if (axis_case == AxisCase::positive) {
        ticks.append(at_data ? truncated_multiple(lo, step) : 0.0f);
        return go_up(ticks, step, hi);
    }
    if (axis_case == AxisCase::negative) {
        ticks.append(at_data ? truncated_multiple(hi, step) : 0.0f);
        if (!go_down(ticks, step, lo)) return false;
        ticks.reverse();
        return true;
    }
    ticks.append(0.0f);
    if (!go_down(ticks, step, lo)) return false;
    ticks.reverse();
    return go_up(ticks, step, hi);
}

// Pixels per unit of an axis spanning `span` pixels from its first to its last tick.
float axis_scale(AxisCase axis_case, AxisAnchor anchor, const TickList& ticks, int span) {
    const double start = ticks.values[0];
    const double end = ticks.last();
    const bool at_zero = anchor == AxisAnchor::zero;
    double divisor = end - start;
    if (axis_case == AxisCase::positive && at_zero) divisor = end;
    if (axis_case == AxisCase::negative)
        divisor = at_zero ? std::fabs(start) : std::fabs(end - start);
    return static_cast<float>(span / divisor);
}

bool usable_scale(float scale) { return std::isfinite(scale) && scale > 0.0f; }

// Where no step fits: two ticks, lo and hi. An end that the widening of a flat
// range pushed beyond the largest single-precision value is held at that value,
// and a flat range there reaches to 0, so that the ticks stay finite and apart.
TickList fallback_ticks(float lo, float hi) {
    constexpr float largest = std::numeric_limits<float>::max();
    float first = std::clamp(lo, -largest, largest);
    float last = std::clamp(hi, -largest, largest);
    if (first == last) {
        if (last > 0.0f)
            first = 0.0f;
        else
            last = 0.0f;
    }
    TickList ticks;
    ticks.append(first);
    ticks.append(last);
    return ticks;
}

// Reads `count` blank-separated texts, running over lines as needed; the next
// read starts on the line after the last one used.
void read_texts(TextReader& reader, TickLabels& labels, std::int32_t count) {
    std::int32_t taken = 0;
    std::string line;
    while (taken < count) {
        reader.require(reader.read_line(line));
        std::size_t pos = 0;
        while (taken < count) {
            pos = line.find_first_not_of(" \r", pos);
            if (pos == std::string::npos) break;
            const std::size_t end = std::min(line.find_first_of(" \r", pos), line.size());
            labels[static_cast<std::size_t>(taken++)] =
                padded_to(std::string_view(line).substr(pos, end - pos), tick_label_length);
            pos = end;
        }
    }
}

// The values of a line separated by one blank; lines end in CR LF.
void write_values(std::string& text, const TickValues& values, std::int32_t count, int digits) {
    std::string line;
    for (std::int32_t k = 0; k < count; ++k) {
        if (k % values_per_line != 0) line += ' ';
        line += format_exponent(values[static_cast<std::size_t>(k)], digits);
        if (k % values_per_line == values_per_line - 1 || k == count - 1) {
            text += line + "\r\n";
            line.clear();
        }
    }
}

// The scratch files give the numbers their text form on the way through a
// file. Where the directory cannot be written (a read-only folder of results)
// the same text makes the round trip in memory, so the graph is still drawn.
ScratchText write_scratch(const std::string& name, std::string text) {
    ScratchText scratch{name, std::move(text), false};
    std::optional<TextWriter> writer = TextWriter::open(name);
    if (writer) {
        writer->write(scratch.text);
        scratch.written = writer->commit();
    }
    return scratch;
}

TextReader read_scratch(const ScratchText& scratch) {
    if (scratch.written) return TextReader::open_or_throw(scratch.name, OpenMode::must_exist);
    return TextReader::from_string(scratch.text, scratch.name);
}

}  // namespace

std::partial_ordering compare_with_flat_width(float lo, float hi) {
    if (std::isnan(lo) || std::isnan(hi)) return std::partial_ordering::unordered;
    const double a = std::max(lo, hi);
    const double b = -static_cast<double>(std::min(lo, hi));
    const double limit = flat_range_width;
    // The difference rounded to double precision orders like the exact one
    // except when it lands on the limit itself; there the rounding error
    // (exact by the two-sum steps) says on which side the exact value lies.
    const double width = a + b;
    if (width != limit) return width <=> limit;
    const double b_part = width - a;
    const double error = (a - (width - b_part)) + (b - b_part);
    return error <=> 0.0;
}

float round_tick_step(float r, const std::string& file_name) {
    const ScratchText scratch = write_scratch(file_name, format_exponent(r, step_digits) + "\r\n");
    float step = 0.0f;
    {
        TextReader reader = read_scratch(scratch);
        reader.require(reader.read_fixed_real(step_field_width, step));
    }
    delete_files(file_name);
    return step;
}

AxisScale scale_axis(Axis axis, float lo, float hi, const PlotArea& area) {
    // Only the y range can still be degenerate here.
    const bool y = axis == Axis::y;
    const int span = y ? area.bottom - area.top : area.right - area.left;
    AxisScale a;
    double r;
    if (lo >= 0.0f && hi >= 0.0f) {
        a.axis_case = AxisCase::positive;
        if (y && lo == 0.0f && hi == 0.0f) hi = 4.0f;
        const bool spread = !y || compare_with_flat_width(lo, hi) > 0;
        a.anchor = 0.5f * hi <= lo && spread ? AxisAnchor::data_tick : AxisAnchor::zero;
        if (a.anchor == AxisAnchor::data_tick) {
            r = (static_cast<double>(hi) - lo) / 4;
        } else {
            if (y && compare_with_flat_width(lo, hi) < 0) hi = hi * degenerate_widening;
            r = static_cast<double>(hi) / 4;
        }
    } else if (lo < 0.0f && hi <= 0.0f) {
        a.axis_case = AxisCase::negative;
        const bool flat = y && compare_with_flat_width(lo, hi) < 0;
        a.anchor = flat || 2.0f * hi > lo ? AxisAnchor::zero : AxisAnchor::data_tick;
        if (a.anchor == AxisAnchor::zero) {
            if (flat) lo = lo * degenerate_widening;
            r = std::fabs(static_cast<double>(lo)) / 4;
        } else {
            r = (static_cast<double>(hi) - lo) / 4;
        }
    } else {
        a.axis_case = AxisCase::both;
        r = (static_cast<double>(hi) - lo) / 4;
    }
    float step = round_tick_step(static_cast<float>(r), y ? "deltay" : "deltax");

    // A step too small to move a single-precision tick (or 0) would never reach
    // the range's end: widen it tenfold until the ticks fit in the table, all
    // finite, and give a positive finite scale. Near the largest single-precision
    // value the tick past the range overflows to infinity, and the scale over it
    // is 0: no step fits there.
    TickList ticks;
    bool fitted = false;
    for (int attempt = 0; attempt < max_step_widenings && !fitted; ++attempt) {
        if (!(step > 0.0f)) step = std::numeric_limits<float>::denorm_min();
        fitted = std::isfinite(step) &&
                 generate_ticks(ticks, a.axis_case, a.anchor, lo, hi, step) &&
                 ticks.count >= 2 && std::isfinite(ticks.values[0]) &&
                 std::isfinite(ticks.last()) && ticks.last() > ticks.values[0] &&
                 usable_scale(axis_scale(a.axis_case, a.anchor, ticks, span));
        if (!fitted) step = step * 10.0f;
    }
    if (!fitted) {
        ticks = fallback_ticks(lo, hi);
        if (a.axis_case != AxisCase::both) a.anchor = AxisAnchor::data_tick;
    }

    a.tick_step = step;
    a.tick_values = ticks.values;
    a.tick_count = ticks.count;
    a.axis_start = ticks.values[0];
    a.axis_end = ticks.last();
    a.scale = axis_scale(a.axis_case, a.anchor, ticks, span);

    const double start = a.axis_start;
    const double end = a.axis_end;
    if (a.axis_case == AxisCase::positive)
        a.axis_line = y ? area.bottom : area.left;
    else if (a.axis_case == AxisCase::negative)
        a.axis_line = y ? area.top : area.right;
    else if (y)
        a.axis_line = truncate_to_int(area.top + static_cast<double>(a.scale) * end);
    else
        a.axis_line = truncate_to_int(area.left + std::fabs(start) * a.scale);
    return a;
}

void scale_axes(ScalingState& s, const PlotArea& area) {
    s.x = scale_axis(Axis::x, s.x_value_min, s.x_value_max, area);
    s.y = scale_axis(Axis::y, s.y_value_min, s.y_value_max, area);
}

int x_label_digits(int width, bool axes_equal_option) {
    constexpr int square_axes_digits = 2;
    constexpr int small_canvas_digits = 4;
    constexpr int other_canvas_digits = 5;
    if (axes_equal_option) return square_axes_digits;
    return width == small_canvas.width ? small_canvas_digits : other_canvas_digits;
}

ScratchText write_tick_values(const ScalingState& s, int x_digits) {
    std::string text;
    write_values(text, s.x.tick_values, s.x.tick_count, x_digits);
    write_values(text, s.y.tick_values, s.y.tick_count, y_label_digits);
    return write_scratch("maxmin", std::move(text));
}

void read_tick_labels(ScalingState& s, const ScratchText& tick_values) {
    {
        TextReader reader = read_scratch(tick_values);
        read_texts(reader, s.x_tick_labels, s.x.tick_count);
        read_texts(reader, s.y_tick_labels, s.y.tick_count);
    }
    delete_files("maxmin");
}

}  // namespace curvola
