#pragma once
// Fonts are chosen by a chain of option texts: each is tried only when the one
// before was refused; when all are refused the current font stays.
#include <initializer_list>

namespace curvola {

class Platform;

// True when one of the option texts was accepted.
bool select_font_chain(Platform& platform, std::initializer_list<const char*> options);

}  // namespace curvola
