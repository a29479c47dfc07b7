#pragma once
// The two window icons, 32 x 32 in 16 colours, as XPM data.
namespace curvola {
// "CHILDICON" and "FRAMEICON"; nullptr for another name.
const char* const* find_icon_xpm(const char* name);
}  // namespace curvola
