#pragma once
// The sizes of the real window.

namespace curvola {

// The canvas sizes the window can hold; the graphics window opens at the smallest.
constexpr int min_canvas_width = 640, max_canvas_width = 2401;
constexpr int min_canvas_height = 480, max_canvas_height = 1801;
// The frame's size until the program sets one, and the screen assumed where none is known.
constexpr int initial_frame_width = 800, initial_frame_height = 600;

}  // namespace curvola
