#include "runtime/file_names.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <system_error>
#include <vector>

#include <locale.h>

namespace curvola {
namespace fs = std::filesystem;

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (fold_case(a[i]) != fold_case(b[i])) return false;
    return true;
}

SplitName split_name(const std::string& name) {
    const std::size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return {"", name};
    return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

namespace {

// Every entry of the directory whose name matches `entry` without regard to
// case: the regular files (or links to one) first, then every other kind (a
// directory, a pipe, a dangling link), each in byte order. So a file that can
// be read is what the name means, whatever sorts before it.
std::vector<std::string> matching_entries(const SplitName& split) {
    std::vector<std::string> files;
    std::vector<std::string> others;
    if (split.entry.empty() || split.entry == "." || split.entry == "..") return files;
    std::error_code ec;
    const fs::path directory = split.directory.empty() ? fs::path(".") : fs::path(split.directory);
    fs::directory_iterator it(directory, ec);
    for (const fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (!same_name(candidate, split.entry)) continue;
        std::error_code type_ec;
        const bool regular = fs::is_regular_file(it->status(type_ec));
        (regular ? files : others).push_back(std::move(candidate));
    }
    std::sort(files.begin(), files.end());
    std::sort(others.begin(), others.end());
    files.insert(files.end(), std::make_move_iterator(others.begin()), std::make_move_iterator(others.end()));
    return files;
}

}  // namespace

std::string resolve_file_name(const std::string& name) {
    if (name.empty()) return name;
    const SplitName split = split_name(name);
    const std::vector<std::string> found = matching_entries(split);
    if (!found.empty()) return split.directory + found.front();
    // A directory that may not be listed still opens the name as spelt.
    return name;
}

std::string system_reason(int error_number) {
    if (error_number == 0) return {};
    // The messages around the reason are in English; so is the reason,
    // whatever language the user's locale asks for.
    static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (c_locale != locale_t{}) return strerror_l(error_number, c_locale);
    return std::strerror(error_number);
}

int delete_files(const std::string& name) {
    // Every spelling of the name goes, so that no other-case copy is read later.
    const SplitName split = split_name(name);
    int deleted = 0;
    for (const std::string& entry : matching_entries(split)) {
        const std::string path = split.directory + entry;
        std::error_code ec;
        if (fs::is_directory(fs::symlink_status(path, ec))) continue;
        if (fs::remove(path, ec) && !ec) ++deleted;
    }
    return deleted;
}

std::string get_current_dir() {
    std::error_code ec;
    fs::path current = fs::current_path(ec);
    return ec ? std::string() : current.string();
}

}  // namespace curvola
