/*
 * Gives a test its own directory and the means to fill and inspect it. Entering it changes the
 * current directory of the whole process, so objects that do so must be destroyed in reverse order
 * of creation. Files are opened in binary mode, which keeps line endings as they are on disk.
 */
#include "tests/support/temp_dir.h"

#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "runtime/text_file.h"

namespace curvola {

// Looks at the top level only; subfolders are skipped. An empty file gets an entry with empty
// content.
FolderFiles files_in(const std::filesystem::path& folder) {
    FolderFiles files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream content;
        content << in.rdbuf();
        files[entry.path().filename().string()] = content.str();
    }
    return files;
}

TempDir::TempDir(bool enter) : entered_(enter) {
    std::random_device rd;
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("curvola-test-" + std::to_string(rd()));
        // Returns false when the name is already taken, and another random name is then tried, up
        // to 100 times. An empty path_ afterwards means that none succeeded.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
    if (path_.empty()) throw std::runtime_error("cannot create a temporary directory");
    if (entered_) {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    // Goes back first, because some systems refuse to remove a directory that is in use as the
    // current one.
    if (entered_) std::filesystem::current_path(previous_, ec);
    // Make everything writable again so that removal succeeds.
    for (auto& entry : std::filesystem::recursive_directory_iterator(path_, ec))
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << content;
}

// A missing file reads as an empty string; use exists to tell the two apart.
std::string TempDir::read(const std::string& name) const {
    std::ifstream in(path_ / name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::vector<std::string> TempDir::lines(const std::string& name) const {
    std::ifstream in(resolve_file_name((path_ / name).string()), std::ios::binary);
    std::vector<std::string> out;
    // "a\r\nb" gives "a" and "b": a last line without an ending counts, and a final line ending
    // adds no empty line.
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
    }
    return out;
}

bool TempDir::exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

// Subfolders are not copied, and a file of the same name is replaced.
void TempDir::copy_from(const std::filesystem::path& source) const {
    for (auto& entry : std::filesystem::directory_iterator(source))
        if (entry.is_regular_file())
            std::filesystem::copy_file(entry.path(), path_ / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
}

}  // namespace curvola
