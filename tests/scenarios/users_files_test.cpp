// The user's own entries beside the program's files: whatever lies next to
// them, a build and a caption edit read the right files and leave every file
// of the user as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "tests/support/viewer_scene.h"

namespace curvola {
namespace {

namespace fs = std::filesystem;

DialogAnswer settings_ok() { return {settings_dialog::id, {}, {}, dialog_ok}; }
DialogAnswer captions_ok(std::map<int, std::string> texts = {}) {
    return {caption_dialog::id, std::move(texts), {}, dialog_ok};
}

bool drawn_text_starts_with(const ViewerScene& s, const std::string& start) {
    for (const auto& c : s.platform.calls_of("draw_text"))
        if (c.text.rfind(start, 0) == 0) return true;
    return false;
}

// A directory, a pipe or a dangling link whose name differs from
// "results.txt" only in case sorts before it; the fitted values are still
// read from "results.txt", which stays.
TEST(UsersFiles, AnEntryBesideTheFittedValuesLeavesThemReadAndKept) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> make;
        fs::file_type type;
    };
    const Case kinds[] = {
        {"a directory", [](const fs::path& p) { fs::create_directory(p); }, fs::file_type::directory},
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, fs::file_type::fifo},
        {"a dangling link", [](const fs::path& p) { fs::create_symlink("nowhere", p); }, fs::file_type::symlink},
    };
    for (const Case& kind : kinds) {
        for (const char* neighbour : {"RESULTS.TXT", "Results.txt"}) {
            SCOPED_TRACE(std::string(kind.what) + " named " + neighbour);
            ViewerScene s(example_dir("decay-fit"));
            const std::string results = s.dir.read("results.txt");
            kind.make(s.dir.path() / neighbour);
            s.start();
            s.platform.dialog_script = {settings_ok(), captions_ok()};
            ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
            EXPECT_TRUE(s.platform.messages.empty());
            EXPECT_EQ(s.dir.read("results.txt"), results);
            EXPECT_EQ(fs::symlink_status(s.dir.path() / neighbour).type(), kind.type);
            EXPECT_EQ(s.memory.function_description.fitted_value_count, 2);
            EXPECT_TRUE(drawn_text_starts_with(s, "A=0.4926E+01;  B=-.3437E+00"));
            EXPECT_EQ(s.lines("NOMES").at(3).substr(0, 14), "\"A=0.4926E+01;");
        }
    }
}

// Names that a user may give files of his own beside the program's: a build
// and a caption edit leave them as they were, a link too.
TEST(UsersFiles, FilesNamedLikeTheProgramsOwnStay) {
    ViewerScene s(example_dir("decay-fit"));
    const char* const users[] = {"NOMES.new", "Nomes.NEW", "GRAFIC3.DAT.new-1", "AVS.new-beef",
                                 "GRAF2SUP.DAT.new", "inifim.d.new-1f3a"};
    for (const char* name : users) s.dir.write(name, std::string("the user's own ") + name + "\r\n");
    fs::create_symlink("GRAFIC1.DAT", s.dir.path() / "GRAFIC3.DAT.new");
    const FolderFiles before = files_in(s.dir.path());
    s.start();
    s.platform.dialog_script = {settings_ok(), captions_ok()};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    s.platform.dialog_script = {captions_ok({{caption_dialog::title_line_1, "Edited"}})};
    ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
    EXPECT_TRUE(s.platform.messages.empty());
    EXPECT_EQ(s.lines("NOMES").at(0).substr(0, 7), "\"Edited");
    const FolderFiles after = files_in(s.dir.path());
    for (const char* name : users) {
        ASSERT_TRUE(after.count(name)) << name;
        EXPECT_EQ(after.at(name), before.at(name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(s.dir.path() / "GRAFIC3.DAT.new"));
    EXPECT_EQ(fs::read_symlink(s.dir.path() / "GRAFIC3.DAT.new"), "GRAFIC1.DAT");
    for (const auto& entry : fs::directory_iterator(s.dir.path()))
        EXPECT_EQ(entry.path().filename().string().find("curvola-new"), std::string::npos) << entry.path();
}

// A caption edit rewrites the captions file with the permission bits it had.
TEST(UsersFiles, ACaptionEditKeepsTheCaptionsFilesPermissions) {
    for (const fs::perms mode : {fs::perms::owner_read | fs::perms::owner_write,
                                 fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read}) {
        SCOPED_TRACE(static_cast<int>(mode));
        ViewerScene s(example_dir("decay-fit"));
        s.start();
        s.platform.dialog_script = {settings_ok(), captions_ok()};
        ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
        fs::permissions(s.dir.path() / "NOMES", mode);
        s.platform.dialog_script = {captions_ok({{caption_dialog::title_line_1, "Private"}})};
        ASSERT_EQ(s.choose(graph_menu, graph_item::graph_2d), action_returned);
        EXPECT_EQ(s.lines("NOMES").at(0).substr(0, 8), "\"Private");
        EXPECT_EQ(fs::status(s.dir.path() / "NOMES").permissions(), mode);
    }
}

}  // namespace
}  // namespace curvola
