// The free-form reader in each of its uses, on a memory buffer: point records
// of two and three values, rows, integers, the fixed field, whole lines and
// quoted texts. The first byte picks the order of the reads.
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/text_file.h"

using curvola::ReadStatus;
using curvola::TextReader;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const unsigned plan = data[0];
    TextReader reader = TextReader::from_string(
        std::string(reinterpret_cast<const char*>(data) + 1, size - 1), "fuzz");
    float fx = 0, fy = 0, fs = 0;
    double dx = 0, dy = 0;
    std::int32_t n = 0;
    double row[7];
    float frow[5];
    std::string text, line;
    for (int step = 0; step < 64 && !reader.at_end(); ++step) {
        switch (((plan >> ((step % 4) * 2)) + step) % 8) {
            case 0: reader.read({fx, fy}); break;
            case 1: reader.read({fx, fy, fs}); break;
            case 2: reader.read({dx, dy}); break;
            case 3: reader.read({n}); break;
            case 4: reader.read_row(row); reader.read_row(frow); break;
            case 5: reader.read_fixed_real(12, fs); break;
            case 6: reader.read_text(text, 180); break;
            default: reader.read_line(line); reader.skip_line(); break;
        }
    }
    return 0;
}
