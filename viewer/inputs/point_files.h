#pragma once
// The point files and their four readings. Arrays are indexed from 1 to 500;
// at most 500 points are read from any file (a longer file is cut at 500).
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>

#include "runtime/text_file.h"

namespace curvola {

template <class T>
using PointSpan = std::span<T, 501>;

// One record read with the retries of the reading rule: up to 10 failed reads
// in a row are passed over, each starting on the line after the lines the
// failed one used up. True when one of the 11 attempts succeeded.
bool read_record_retrying(TextReader& reader, std::initializer_list<ReadTarget> targets);

// Retrying reading: up to 10 unreadable lines in a row are passed over.
// Returns the count, 0 for an empty file, -1 when the file cannot be opened
// (a missing file is created empty).
template <class T>
std::int32_t read_points_retrying(const std::string& name, PointSpan<T> x, PointSpan<T> y);

// First-failure reading: the first unreadable line ends the reading. With
// `open_must_succeed`, a file that cannot be opened is a run-time file error.
template <class T>
std::int32_t read_points_first_failure(const std::string& name, PointSpan<T> x, PointSpan<T> y,
                                       bool open_must_succeed = false);

// Counted reading of the error-bar file: exactly `count` points, sigma from the
// third number of each record. A point for which no record can be read gets 0,
// never the sigma of an earlier graph. Returns false when the file cannot be
// opened (sigma is then untouched).
bool read_sigma_counted(const std::string& name, std::int32_t count, PointSpan<float> sigma);

// Presence reading: true when the file exists and yields one point.
bool read_presence(const std::string& name);

// 1.0e25 as single precision holds it (9.999999562023526e24), compared in
// double precision: a value whose magnitude reaches it cannot be scaled.
inline constexpr double graph_value_limit = static_cast<double>(1.0e25f);

// Smallest and largest abscissa and ordinate of the curve files read so far.
struct PointExtremes {
    double x_min, x_max, y_min, y_max;

    // Starts from the pair at index 1, whatever an earlier reading left there,
    // and takes in points 1 to `count`.
    static PointExtremes of(PointSpan<const double> x, PointSpan<const double> y, std::int32_t count);
    void widen(const PointExtremes& other);
    // A bound equal to the limit is out of range. A NaN never replaces a bound
    // and a NaN bound counts as in range.
    bool out_of_range() const;
};

}  // namespace curvola
