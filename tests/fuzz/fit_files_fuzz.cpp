// The curve builder's readers on arbitrary files: the input is split into
// DADOS.DAD, SOAIS.DAD and inifim.d in a scratch directory, and a whole build
// runs there. Every outcome but a crash is fine: a run-time file error, the end
// of the program, or a complete set of curve files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "curves/curve_builder.h"
#include "runtime/checked_math.h"
#include "runtime/program_exit.h"

namespace fs = std::filesystem;

static void write_file(const fs::path& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = [] {
        char name[] = "/tmp/curvola-fuzz-XXXXXX";
        if (!mkdtemp(name)) std::abort();
        fs::current_path(name);
        curvola::set_math_error_hook([](std::string_view, int) { throw curvola::ProgramExit{0}; });
        return fs::path(name);
    }();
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
    try {
        curvola::CurveBuilder builder;
        builder.build_curve_files();
    } catch (const curvola::RuntimeFileError&) {
    } catch (const curvola::ProgramExit&) {
    }
    return 0;
}
