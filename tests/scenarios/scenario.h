#pragma once
// A user's session in one of the example directories (or a small fixture):
// a fresh temporary directory, the scripted platform, the viewer after start-up.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "runtime/program_exit.h"
#include "runtime/text_file.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer.h"

namespace curvola {

inline std::filesystem::path example_dir(const std::string& name) {
    return std::filesystem::path(CURVOLA_SOURCE_DIR) / "examples" / name;
}

// Menu positions after start-up.
inline constexpr int file_menu = 1, edit_menu = 2, graph_menu = 3;

struct Scenario {
    explicit Scenario(const std::string& example = {}, int width = 1024, int height = 768)
        : platform(width, height), viewer(platform) {
        if (!example.empty()) dir.copy_from(example_dir(example));
    }

    // Start-up up to the idle loop.
    void start() { viewer.start_up(); }

    // Chooses a menu item; returns the exit status when the program ended
    // inside the action, -1 when the action returned.
    int choose(int menu, int item) {
        try {
            if (!platform.choose(menu, item)) return -2;
        } catch (const ProgramExit& e) {
            return e.status;
        }
        return -1;
    }

    std::vector<std::string> lines(const std::string& name) const {
        std::vector<std::string> out;
        // Names match without regard to case, as the program's own files do.
        std::istringstream in(dir.read(resolve_file_name(name)));
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            out.push_back(line);
        }
        return out;
    }

    std::vector<int> dialog_ids() const {
        std::vector<int> ids;
        for (const auto& d : platform.dialogs) ids.push_back(d.template_id);
        return ids;
    }

    std::size_t count(const std::string& op) const { return platform.calls_of(op).size(); }

    TempDir dir;
    ScriptedPlatform platform;
    Viewer viewer;
};

}  // namespace curvola
