/*
 * Reads records of two or three numbers from text files into arrays used from index 1, and finds
 * the bounds of the points read. The two point readers share their counting and differ in what a
 * failed read does: one goes on through read_record_retrying, the other stops. The error-bar and
 * presence readers retry in the same way. PointExtremes then works on the filled arrays, one box
 * per file, merged with widen.
 */
#include "viewer/inputs/point_files.h"

#include <algorithm>
#include <optional>

namespace curvola {

namespace {

constexpr float retry_limit = 10.0f;

std::optional<TextReader> open_point_file(const std::string& name) {
    return TextReader::open(name, OpenMode::create_if_missing);
}

}  // namespace

bool read_record_retrying(TextReader& reader, std::initializer_list<ReadTarget> targets) {
    float retry_count = 0.0f;
    for (;;) {
        if (reader.read(targets) == ReadStatus::ok) return true;
        // Failures 1 to 10 raise the count from 0 to 10; the eleventh finds 10 and gives up. The
        // count starts afresh with each call, so a good record restores the full allowance.
        if (!(retry_count < retry_limit)) return false;
        retry_count += 1.0f;
    }
}

template <class T>
std::int32_t read_points_retrying(const std::string& name, PointSpan<T> x, PointSpan<T> y) {
    std::optional<TextReader> file = open_point_file(name);
    if (!file) return -1;
    // k is the next slot to fill, so three good records end with k = 4 and a result of 3. The
    // bound is tested before x[k] is touched, because index 501 lies outside the span.
    std::int32_t k = 1;
    while (k <= 500 && read_record_retrying(*file, {x[k], y[k]})) ++k;
    return k - 1;
}

template <class T>
std::int32_t read_points_first_failure(const std::string& name, PointSpan<T> x, PointSpan<T> y,
                                       bool open_must_succeed) {
    std::optional<TextReader> file;
    if (open_must_succeed)
        file = TextReader::open_or_throw(name, OpenMode::create_if_missing);
    else
        file = open_point_file(name);
    if (!file) return -1;
    std::int32_t k = 1;
    while (k <= 500 && file->read({x[k], y[k]}) == ReadStatus::ok) ++k;
    return k - 1;
}

// The templates are defined in this file, not in the header, so other files can link only against
// the types instantiated here.
template std::int32_t read_points_retrying<float>(const std::string&, PointSpan<float>,
                                                  PointSpan<float>);
template std::int32_t read_points_retrying<double>(const std::string&, PointSpan<double>,
                                                   PointSpan<double>);
template std::int32_t read_points_first_failure<float>(const std::string&, PointSpan<float>,
                                                       PointSpan<float>, bool);
template std::int32_t read_points_first_failure<double>(const std::string&, PointSpan<double>,
                                                        PointSpan<double>, bool);

bool read_sigma_counted(const std::string& name, std::int32_t count, PointSpan<float> sigma) {
    std::optional<TextReader> file = open_point_file(name);
    if (!file) return false;
    float x = 0.0f, y = 0.0f;
    // Keeps the index inside the span. With a count of zero or less the loop does not run and
    // sigma stays as it was.
    const std::int32_t last = std::min<std::int32_t>(count, 500);
    for (std::int32_t k = 1; k <= last; ++k) {
        float value = 0.0f;
        // A point whose record stays unreadable shows no error bar rather than
        // one left over from an earlier graph.
        sigma[k] = read_record_retrying(*file, {x, y, value}) ? value : 0.0f;
    }
    return true;
}

bool read_presence(const std::string& name) {
    // Opened without creating it, unlike the other readers, so that asking about a file does not
    // bring it into being.
    std::optional<TextReader> file = TextReader::open(name, OpenMode::only_if_exists);
    if (!file) return false;
    float x = 0.0f, y = 0.0f;
    return read_record_retrying(*file, {x, y});
}

PointExtremes PointExtremes::of(PointSpan<const double> x, PointSpan<const double> y, std::int32_t count) {
    PointExtremes extremes{x[1], x[1], y[1], y[1]};
    const std::int32_t last = std::min<std::int32_t>(count, 500);
    // Each point is passed to widen as a box of zero size, with its minimum equal to its maximum.
    for (std::int32_t k = 1; k <= last; ++k)
        extremes.widen({x[k], x[k], y[k], y[k]});
    return extremes;
}

void PointExtremes::widen(const PointExtremes& other) {
    if (other.x_min < x_min) x_min = other.x_min;
    if (other.x_max > x_max) x_max = other.x_max;
    if (other.y_min < y_min) y_min = other.y_min;
    if (other.y_max > y_max) y_max = other.y_max;
}

bool PointExtremes::out_of_range() const {
    const double limit = graph_value_limit;
    return y_min <= -limit || x_min <= -limit || x_max >= limit || y_max >= limit;
}

}  // namespace curvola
