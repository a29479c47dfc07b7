/*
 * Holds two pictures as XPM text and finds them by name. In each array the first string gives
 * width, height, number of colours and characters per pixel, then comes one string per colour and
 * then one per pixel row. "32 32 4 1" thus announces 4 colour strings and 32 rows, 37 strings in
 * all; the picture with 3 colours has 36. The first string has to change with the rest, since a
 * reader learns from it how many strings follow.
 */
#include "resources/icons.h"

#include <cstring>

namespace curvola {
namespace {

// The graphics window: red axes, a green rising curve and white points on blue.
const char* const child_icon_xpm[] = {
    "32 32 4 1",
    "b c #0000FF",
    "r c #FF0000",
    "g c #00FF00",
    "w c #FFFFFF",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbwwbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbwwgggbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbggbbwwbb",
    "bbbbbrrbbbbbbbbbbbbbbbbgbbbbwwbb",
    "bbbbbrrbbbbbbbbbbbbbbbgbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbgbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbgbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbgbwwbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbwwbbwwbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbwwbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbgbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbgbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbgbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbgbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbwwbbgbbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbwwggbbbbbbbbbbbbbbbbbbb",
    "bbbbbrrbgggbbwwbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbwwbbbbbbbbbbbbbbbbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbrrrrrrrrrrrrrrrrrrrrrrrrrrbb",
    "bbbbrrrrrrrrrrrrrrrrrrrrrrrrrrbb",
    "bbbbbrrbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
};

// The frame: a yellow coil and a red square on blue.
const char* const frame_icon_xpm[] = {
    "32 32 3 1",
    "b c #0000FF",
    "r c #FF0000",
    "y c #FFFF00",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbyyybbbyyybbbbyyybbbyyybbbb",
    "bbbbbyybybbbybyybbyybybbbybbybbb",
    "bbbbbybbybbbybbybbybbybbbybbybbb",
    "bbbbbybbybbbybbybbybbyybbybbybbb",
    "bbbbbybbybbbybbybbybbbybbybbybbb",
    "bbbbbybbybbbybbybbybbbybbybbybbb",
    "bbbbbybbybbbybbybbybbyybbybbybbb",
    "bbbbbybbybbbybbybbybbybbbybbybbb",
    "bbbbbybbbbbbybbybbyybybbbybbybbb",
    "bbbbbyybbbbbybyybbbybybbbybyybbb",
    "bbbbbbybbbbbyyybbbbybybbbyyybbbb",
    "bbbbbbybbbbbbyybbbbyyybbbbyybbbb",
    "bbbbbbyybbbbbyybbbbbybbbbbyybbbb",
    "bbbbbbbyybbbyyybbbbyyybbbyyyybbb",
    "bbbbbbbbyyyyybyyyyyybyyyyybbybbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbrrrrrrrrrrrbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb",
    "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
};

}  // namespace

// The result points to the first string of a static array, so it stays valid for the whole run and
// is not freed. No length comes with it and no null pointer ends the array: the caller takes the
// extent from the first string.
const char* const* find_icon_xpm(const char* name) {
    // strcmp must not be given a null pointer, so a missing name is answered here like an unknown
    // one.
    if (!name) return nullptr;
    // The comparison is exact, letter case included: "childicon" finds nothing. The dialog
    // templates carry the same two names in their icon controls, so a name changes in both places.
    if (std::strcmp(name, "CHILDICON") == 0) return child_icon_xpm;
    if (std::strcmp(name, "FRAMEICON") == 0) return frame_icon_xpm;
    return nullptr;
}

}  // namespace curvola
