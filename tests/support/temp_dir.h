#pragma once
// A fresh temporary directory that a test works in; removed afterwards.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace curvola {

// The plain files of a folder: name to content, bytes as they are.
using FolderFiles = std::map<std::string, std::string>;
FolderFiles files_in(const std::filesystem::path& folder);

class TempDir {
public:
    // Creates the directory; with `enter`, also makes it the current directory
    // (the previous one comes back at destruction).
    explicit TempDir(bool enter = true);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes a file in the directory (bytes as given: write "\r\n" for CR LF).
    void write(const std::string& name, const std::string& content) const;
    std::string read(const std::string& name) const;
    // The lines of a file of the directory, its name matched without regard
    // to case as the program's own files are; LF or CR LF ends a line.
    std::vector<std::string> lines(const std::string& name) const;
    bool exists(const std::string& name) const;
    // Copies every file of `source` (a fixture folder) into the directory.
    void copy_from(const std::filesystem::path& source) const;

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_;
};

}  // namespace curvola
