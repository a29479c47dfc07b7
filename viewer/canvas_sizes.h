#pragma once
// The canvases a graph is drawn on. Drawing and captions tell them apart by
// their width alone.
#include <cstdint>

namespace curvola {

// The background of every canvas and of the caption boxes.
inline constexpr std::uint32_t white_rgb = 0xFFFFFF;
// What is drawn on it: the axes, the grid, the markers and the texts, by its
// colour value or as entry 0 of the platform's standard palette.
inline constexpr std::uint32_t black_rgb = 0x000000;
inline constexpr int black_index = 0;

struct CanvasSize {
    int width, height;
};

// The normal canvases: 640 x 480 where the screen allows no more, else 800 x 600.
inline constexpr CanvasSize small_canvas{640, 480};
inline constexpr CanvasSize normal_canvas{800, 600};
// Zoomed in from each of them.
inline constexpr CanvasSize small_zoomed_canvas{801, 600};
inline constexpr CanvasSize zoomed_canvas{1001, 750};
// Superzoomed, from any of the four.
inline constexpr CanvasSize superzoom_canvas{2401, 1801};

enum class CanvasKind { normal, zoomed, superzoomed, other };

constexpr CanvasKind canvas_kind(int width) {
    if (width == small_canvas.width || width == normal_canvas.width) return CanvasKind::normal;
    if (width == small_zoomed_canvas.width || width == zoomed_canvas.width) return CanvasKind::zoomed;
    if (width == superzoom_canvas.width) return CanvasKind::superzoomed;
    return CanvasKind::other;
}

// The Graph menu's zoom item on a canvas of that width: it offers to zoom out
// of a zoomed or superzoomed graph.
constexpr const char* zoom_item_text(int width) {
    const CanvasKind kind = canvas_kind(width);
    return kind == CanvasKind::zoomed || kind == CanvasKind::superzoomed ? "&Zoom out ( - )" : "&Zoom in ( + )";
}

}  // namespace curvola
