#pragma once
// The point files and their four readings. Arrays are indexed from 1 to 500;
// at most 500 points are read from any file (a longer file is cut at 500).
#include <cstdint>
#include <span>
#include <string>

namespace curvola {

template <class T>
using PointSpan = std::span<T, 501>;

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
// third number of each record. Returns false when the file cannot be opened.
bool read_sigma_counted(const std::string& name, std::int32_t count, PointSpan<float> sigma);

// Presence reading: true when the file exists and yields one point.
bool read_presence(const std::string& name);

}  // namespace curvola
