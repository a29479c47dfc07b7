#pragma once
// The viewer started in a fresh directory on a scripted platform.
#include <filesystem>
#include <optional>
#include <string>

#include "runtime/program_exit.h"
#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer.h"

namespace curvola {

inline std::filesystem::path example_dir(const std::string& name) {
    return std::filesystem::path(CURVOLA_SOURCE_DIR) / "examples" / name;
}

// OK pressed in the dialog of `template_id`, nothing typed.
inline DialogAnswer press_ok(int template_id) {
    DialogAnswer answer;
    answer.template_id = template_id;
    return answer;
}

// The status with which `action` ended the program, or nullopt when it returned.
template <class F>
std::optional<int> exit_status_of(F&& action) {
    try {
        action();
    } catch (const ProgramExit& exit) {
        return exit.status;
    }
    return std::nullopt;
}

struct FrameScene {
    TempDir dir;
    ScriptedPlatform platform;
    Viewer viewer{platform};

    explicit FrameScene(int width = 1024, int height = 768) : platform(width, height) {}

    // The index in platform.calls of the first call equal to `call` from `from` on, or -1.
    long index_of(const PlatformCall& call, std::size_t from = 0) const {
        for (std::size_t k = from; k < platform.calls.size(); ++k)
            if (platform.calls[k] == call) return static_cast<long>(k);
        return -1;
    }
};

}  // namespace curvola
