#pragma once
// Fonts are chosen by a chain of five faces, each at its own height: each is
// tried only when the one before was refused; when all are refused the
// current font stays.
#include <array>

namespace curvola {

class Platform;

// Heights of the five faces in the order they are tried: Arial, times new
// roman, courier new, Tahoma and CAC FUTURA CASUAL.
using FaceHeights = std::array<int, 5>;

// True when one of the faces was accepted.
bool select_font_chain(Platform& platform, const FaceHeights& heights);

// The large font of the prompt, of the superzoom canvas's wait text and of its
// tick labels.
inline constexpr FaceHeights large_font_heights = {43, 46, 40, 40, 40};
inline bool select_large_font(Platform& platform) { return select_font_chain(platform, large_font_heights); }

}  // namespace curvola
