#pragma once
// A full build's inputs in a fresh directory: a scripted platform, a viewer in
// its start-up state, and helpers to write fixture files.
#include <filesystem>
#include <string>

#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "viewer/inputs/curve_request.h"
#include "viewer/viewer.h"

namespace curvola {

inline std::filesystem::path inputs_fixture(const std::string& name) {
    return std::filesystem::path(CURVOLA_SOURCE_DIR) / "tests/viewer/inputs/fixtures" / name;
}

// One line per element, each ending in CR LF.
inline std::string lines_of(std::initializer_list<std::string> lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\r\n";
    return out;
}

struct InputsScene {
    TempDir dir;
    ScriptedPlatform platform;
    Viewer viewer{platform};
    GraphMemory& memory = viewer.graph_memory;

    InputsScene() {
        viewer.captions_path = "NOMES";
        // What the prologue of a full build sets.
        memory.extrapolation_request.new_initial_x = blank_field_real;
        memory.extrapolation_request.new_final_x = blank_field_real;
        memory.extrapolation_request.new_point_count = 250;
    }

    // Data points as the data-point reading leaves them in memory.
    void set_data_x(std::initializer_list<float> xs) {
        memory.data_points.graph_point_count = 0;
        for (float x : xs) memory.data_points.data_x[++memory.data_points.graph_point_count] = x;
    }
};

}  // namespace curvola
