#pragma once
// Paths into the source tree for tests: its sample directories and fixtures.
// CURVOLA_SOURCE_DIR names the top of the tree in every test program.
#include <filesystem>
#include <string>

namespace curvola {

// A path from the top of the source tree.
inline std::filesystem::path source_path(const std::string& relative) {
    return std::filesystem::path(CURVOLA_SOURCE_DIR) / relative;
}

// One of the sample directories a user can open the program in.
inline std::filesystem::path example_dir(const std::string& name) { return source_path("examples/" + name); }

}  // namespace curvola
