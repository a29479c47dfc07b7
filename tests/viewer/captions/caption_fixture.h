#pragma once
// A viewer working in a fresh directory that holds its captions file.
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/scripted_platform.h"
#include "tests/support/temp_dir.h"
#include "viewer/viewer.h"

namespace curvola {

inline std::string blank_padded(std::string_view text, std::size_t length) {
    std::string out(text);
    out.resize(length, ' ');
    return out;
}

// The lines of a file written with CR LF line ends.
inline std::vector<std::string> lines_of(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = content.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(content.substr(start, end - start));
    if (start < content.size()) lines.push_back(content.substr(start));
    return lines;
}

inline std::string crlf_file(const std::vector<std::string>& lines) {
    std::string content;
    for (const auto& line : lines) content += line + "\r\n";
    return content;
}

struct CaptionWorld {
    TempDir dir;
    ScriptedPlatform platform;
    Viewer viewer{platform};

    explicit CaptionWorld(int width = 800) {
        viewer.start_dir = dir.path().string();
        viewer.captions_path = dir.path().string() + "/NOMES";
        viewer.window_config.x_pixels = static_cast<std::int16_t>(width);
        viewer.graph_memory.plot_area = {160, 729, 65, 424};
    }

    std::string nomes() const { return dir.read("NOMES"); }
    void set_nomes(const std::vector<std::string>& lines) const { dir.write("NOMES", crlf_file(lines)); }
    // Points the captions file into a folder that does not exist.
    void make_unreachable() {
        viewer.captions_path = dir.path().string() + "/missing/NOMES";
    }
    // Calls of `op` after the first call of `after` (all calls when it is empty).
    std::vector<PlatformCall> calls_after(const std::string& after, const std::string& op) const {
        std::vector<PlatformCall> out;
        bool seen = after.empty();
        for (const auto& call : platform.calls) {
            if (seen && call.op == op) out.push_back(call);
            if (call.op == after) seen = true;
        }
        return out;
    }
};

}  // namespace curvola
