#include "viewer/drawing/font_chain.h"

#include "platform/platform.h"

namespace curvola {

bool select_font_chain(Platform& platform, std::initializer_list<const char*> options) {
    for (const char* option : options)
        if (platform.set_font(option) != -1) return true;
    return false;
}

}  // namespace curvola
