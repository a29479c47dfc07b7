// The curve builder's readers on arbitrary files: the input is split into
// DADOS.DAD, SOAIS.DAD and inifim.d in a scratch directory, and a whole build
// runs there. Every outcome but a crash is fine: a run-time file error, the end
// of the program, or a complete set of curve files. The scratch directory
// goes when the fuzzer ends.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "curves/curve_builder.h"
#include "runtime/checked_math.h"
#include "runtime/program_exit.h"

namespace fs = std::filesystem;

static void write_file(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// The scratch directory, made at the first input and removed at exit.
class Scratch {
public:
    Scratch() {
        std::string name = (fs::temp_directory_path() / "curvola-fuzz-XXXXXX").string();
        if (!mkdtemp(name.data())) std::abort();
        path_ = name;
    }
    ~Scratch() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

// The build reads and writes its current directory; the fuzzer's own paths,
// a relative corpus among them, want the directory it was started in.
class InDirectory {
public:
    explicit InDirectory(const fs::path& dir) : previous_(fs::current_path()) { fs::current_path(dir); }
    ~InDirectory() { fs::current_path(previous_); }

private:
    fs::path previous_;
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Scratch scratch;
    static const bool hook_installed = [] {
        curvola::set_math_error_hook([](std::string_view, int) { throw curvola::ProgramExit{0}; });
        return true;
    }();
    (void)hook_installed;
    const fs::path& dir = scratch.path();
    std::string input(reinterpret_cast<const char*>(data), size);
    // Parts separated by a line holding only "@@".
    std::string parts[3];
    std::size_t start = 0;
    for (int p = 0; p < 3; ++p) {
        std::size_t end = input.find("\n@@\n", start);
        if (end == std::string::npos || p == 2) {
            parts[p] = input.substr(start);
            break;
        }
        parts[p] = input.substr(start, end - start);
        start = end + 4;
    }
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    write_file(dir / "DADOS.DAD", parts[0]);
    write_file(dir / "SOAIS.DAD", parts[1]);
    write_file(dir / "inifim.d", parts[2]);
    write_file(dir / "iteste.npa", "1 0\n   Y  = a*exp(b*x)+c\n");
    const InDirectory inside(dir);
    try {
        curvola::CurveBuilder builder;
        builder.build_curve_files();
    } catch (const curvola::RuntimeFileError&) {
    } catch (const curvola::ProgramExit&) {
    }
    return 0;
}
