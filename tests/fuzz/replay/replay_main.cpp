// Replays fuzz inputs through a target's LLVMFuzzerTestOneInput, built with
// the ordinary compiler: every file named, or every file of a folder named, in
// the order of their names. Like the fuzzer, it reads each file just before
// running it, so a target that moves the current directory loses the rest of
// a relative corpus; that, and a target that leaves the current directory
// changed, fail the replay.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path named = argv[i];
        std::error_code error;
        if (!fs::is_directory(named, error)) {
            inputs.push_back(named);
            continue;
        }
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(named, error))
            if (entry.is_regular_file()) files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        if (files.empty()) {
            std::fprintf(stderr, "no input in %s\n", argv[i]);
            return 1;
        }
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    const fs::path start = fs::current_path();
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s (from %s)\n", input.c_str(), fs::current_path().c_str());
            return 1;
        }
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(data.data()), data.size());
        if (fs::current_path() != start) {
            std::fprintf(stderr, "%s left the current directory at %s\n", input.c_str(), fs::current_path().c_str());
            return 1;
        }
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return 0;
}
