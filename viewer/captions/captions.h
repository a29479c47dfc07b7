#pragma once
// The captions of a graph: their file, their drawing after the end of drawing,
// and the caption editor that ends a build.

namespace curvola {

class Viewer;

// Captions file.
void write_default_captions(Viewer& viewer);
void write_edited_captions(Viewer& viewer);
int read_captions(Viewer& viewer);

// After the end of drawing: read and draw the captions.
void draw_captions(Viewer& viewer);

// The caption editor; ends the build.
void edit_captions(Viewer& viewer);

}  // namespace curvola
