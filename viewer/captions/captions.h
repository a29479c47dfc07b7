#pragma once
// The captions of a graph: their file, their drawing after the end of drawing,
// and the caption editor that ends a build.
#include <string_view>

namespace curvola {

class Viewer;

// Captions file: "NOMES" in the start directory.
inline constexpr std::string_view captions_file_entry = "NOMES";
void write_default_captions(Viewer& viewer);
void write_edited_captions(Viewer& viewer);

// What a reading of the captions file came to. The seven captions are read in
// turn, a failed one keeping its text; the outcome is that of the last one.
enum class CaptionsStatus {
    ok,
    open_failed,  // the file could not be opened (or created); no caption changed
    read_failed,  // the function line could not be read (the file ended, a text was too long)
};
CaptionsStatus read_captions(Viewer& viewer);

// After the end of drawing: read and draw the captions.
void draw_captions(Viewer& viewer);

// The caption editor; ends the build.
void edit_captions(Viewer& viewer);

}  // namespace curvola
