/*
 * Builds one option string per face, the name in quotes and then its height, such as t'Arial'h43,
 * and offers each to the platform until one returns something other than -1.
 */
#include "viewer/drawing/font_chain.h"

#include <string>

#include "platform/platform.h"

namespace curvola {

bool select_font_chain(Platform& platform, const FaceHeights& heights) {
    static constexpr const char* faces[] = {"Arial", "times new roman", "courier new", "Tahoma",
                                            "CAC FUTURA CASUAL"};
    for (std::size_t k = 0; k < heights.size(); ++k) {
        const std::string option = "t'" + std::string(faces[k]) + "'h" + std::to_string(heights[k]);
        if (platform.set_font(option) != -1) return true;
    }
    return false;
}

}  // namespace curvola
