#pragma once
// Drawing the seven captions around the plot area.

namespace curvola {

class Viewer;

// The two box sets: the editor's boxes reach further right (and, on the
// superzoom canvas, further up) so that longer edited texts stay on white.
enum class CaptionBoxes {
    after_build,
    after_editor,
};

// Draws `captions` of the viewer's graph memory on their white boxes, in the
// fonts of the canvas width; the colour is black afterwards.
void draw_caption_texts(Viewer& viewer, CaptionBoxes boxes);

}  // namespace curvola
