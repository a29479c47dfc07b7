// The start directory is the one the program was started in, held by its
// descriptor: a sibling whose name differs only by trailing blanks, or a new
// directory made under the old name after a rename, is never written into,
// and a path longer than the system's limit still takes the captions.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/viewer_scene.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;

DialogAnswer captions_ok(std::map<int, std::string> texts = {}) {
    return {caption_dialog::id, std::move(texts), {}, dialog_ok};
}

// Every entry of a folder: its name, its kind and, for a plain file, its bytes.
std::vector<std::string> listing(const fs::path& folder) {
    std::vector<std::string> out;
    const FolderFiles contents = files_in(folder);
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const auto content = contents.find(name);
        out.push_back(name + (content == contents.end() ? " (not a file)" : ": " + content->second));
    }
    std::sort(out.begin(), out.end());
    return out;
}

// A project of the user's beside the one the program runs in: the scratch and
// captions files such a run writes and deletes, and curve files.
void write_other_project(const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& [name, content] : FolderFiles{{"MaxMin", "another project's maxmin\r\n"},
                                                   {"DeltaY", "another project's deltay\r\n"},
                                                   {"deltax", "another project's deltax\r\n"},
                                                   {"NOMES", "\"Another project\"\r\n"},
                                                   {"GRAFIC3.DAT", "1 2\r\n3 4\r\n"}}) {
        std::ofstream(folder / name, std::ios::binary) << content;
    }
}

// The scene's program started in `folder` (a copy of the decay fit), as if the
// user had started it there.
void start_in(ViewerScene& s, const fs::path& folder) {
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(example_dir("decay-fit")))
        fs::copy_file(entry.path(), folder / entry.path().filename());
    fs::current_path(folder);
    s.platform.held_start_directory = HeldDirectory::current();
    s.start();
}

// A full build with its caption editor, the Text item's caption edit and a
// zoom; then the current directory is the start directory again and its
// captions file holds the edit.
void build_edit_and_zoom(ViewerScene& s) {
    s.platform.dialog_script = {{settings_dialog::id, {}, {}, dialog_ok}, captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    s.platform.dialog_script = {captions_ok({{caption_dialog::title_line_1, "Edited"}})};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    s.platform.dialog_script = {captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::zoom), action_returned);
    EXPECT_EQ(s.viewer.window_config.x_pixels, zoomed_canvas.width);
    std::ifstream nomes("NOMES", std::ios::binary);
    std::string first;
    std::getline(nomes, first);
    EXPECT_EQ(first.substr(0, 8), "\"Edited ");
}

TEST(StartDirectory, ASiblingWhoseNameLacksTheTrailingBlankStaysAsItWas) {
    ViewerScene s;
    const fs::path sibling = s.dir.path() / "d";
    write_other_project(sibling);
    const std::vector<std::string> before = listing(sibling);

    start_in(s, s.dir.path() / "d ");
    // The start directory's text is held without its trailing blank, as the
    // program holds its texts; the captions path keeps it.
    EXPECT_EQ(s.viewer.start_dir, sibling.string());
    EXPECT_EQ(s.viewer.captions_path, (s.dir.path() / "d " / "NOMES").string());
    build_edit_and_zoom(s);

    EXPECT_EQ(listing(sibling), before);
    EXPECT_EQ(fs::current_path(), s.dir.path() / "d ");
}

TEST(StartDirectory, ARenamedStartDirectoryIsFollowedAndItsOldNameLeftAlone) {
    ViewerScene s;
    const fs::path start = s.dir.path() / "proj";
    const fs::path moved = s.dir.path() / "proj-moved";
    start_in(s, start);
    // After the first graph the user renames the directory, and another
    // project takes its old name.
    s.platform.dialog_script = {{settings_dialog::id, {}, {}, dialog_ok}, captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    fs::rename(start, moved);
    write_other_project(start);
    const std::vector<std::string> before = listing(start);

    s.platform.dialog_script = {captions_ok({{caption_dialog::title_line_1, "Edited"}})};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    s.platform.dialog_script = {captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::zoom), action_returned);

    EXPECT_EQ(listing(start), before);
    const std::vector<std::string> nomes = s.dir.lines("proj-moved/NOMES");
    ASSERT_EQ(nomes.size(), 7u);
    EXPECT_EQ(nomes[0].substr(0, 8), "\"Edited ");
    EXPECT_EQ(fs::current_path(), moved);
}

// A start directory whose path is longer than the system's limit: its name
// cannot be opened, the directory itself still can, and the captions file
// lies in it.
TEST(StartDirectory, APathLongerThanTheSystemLimitStillTakesTheCaptions) {
    ViewerScene s;
    fs::path deep = s.dir.path();
    while (deep.string().size() <= PATH_MAX) {
        const std::string step(200, 'p');
        deep /= step;
        fs::create_directory(step);  // one step at a time, each within the limit
        fs::current_path(step);
    }
    start_in(s, ".");
    EXPECT_EQ(s.viewer.start_dir, deep.string());
    build_edit_and_zoom(s);
    fs::current_path(s.dir.path());
}

}  // namespace
}  // namespace curvola
