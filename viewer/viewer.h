#pragma once
// The graph viewer: the variables its routines share and its entry points.
#include <cstdint>
#include <string>
#include <string_view>

#include "curves/curve_builder.h"
#include "platform/platform.h"
#include "runtime/checked_math.h"
#include "viewer/graph_memory.h"

namespace curvola {

// What the next call of the graph builder does.
enum class BuildMode : std::int32_t {
    full_build = 0,           // inputs, option dialogs, curve files, the whole graph
    caption_editor_only = 1,  // a graph exists: only its captions are edited
    redraw_from_memory = 2,   // after a zoom: the graph again from graph memory
};

class Viewer {
public:
    explicit Viewer(Platform& platform);
    // Puts back the math-error hook that start_up replaced.
    ~Viewer();
    Viewer(const Viewer&) = delete;
    Viewer& operator=(const Viewer&) = delete;

    // The program thread's routine: start-up, then the idle loop; never returns
    // (the program ends through the platform or exit_program).
    void viewer_main();
    // Start-up steps up to the idle loop.
    void start_up();

    // Menu actions.
    void on_graph_2d(bool checked);
    void on_zoom(bool checked);
    void on_superzoom(bool checked);
    void on_print_superzoom(bool checked);
    void on_print_window(bool checked);

    // The graph builder, in the mode of build_mode.
    void build_graph();

    // The shell request made around every menu action.
    void shell_open_tutorial();

    // Makes the start directory the current one again, through the descriptor
    // the platform holds, so that it is the directory the program was started
    // in whatever that is called by now; false when none is held or the
    // system refuses (the current directory then stays).
    bool return_to_start_dir() const { return platform.start_directory().enter(); }

    Platform& platform;
    WindowConfig window_config;
    BuildMode build_mode = BuildMode::full_build;
    // The start directory's name and the captions file's path, as texts: the
    // program returns to the directory and reaches the file through the
    // platform's start_directory(), never by these names.
    std::string start_dir;
    std::string captions_path;
    bool axes_equal_option = false;
    bool scale_question_asked = false;
    GraphMemory graph_memory;
    CurveBuilder curve_builder;

private:
    void set_up_menus();
    void size_frame();
    // The first reading of the curve files; ends the program on values out of range.
    void load_graph_files();
    // The zoom actions' redraw from graph memory on the new canvas.
    void redraw_on_new_canvas();

    bool math_hook_installed_ = false;
    MathErrorHook previous_math_hook_;
};

// A notice with OK under the title "Attention", as the program shows its notices.
inline int show_attention(Platform& platform, std::string_view text) {
    return platform.show_message_box(text, "Attention", MessageBoxType::ok_exclamation);
}

}  // namespace curvola
