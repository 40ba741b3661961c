#pragma once

#include <wx/colour.h>

namespace hexalume {

enum class Shade { Dark = 0, Normal = 1, Light = 2 };

// The colours drawn where a half's image is missing, by colour value 0..8
// (three shades each; the normal shade is the one the board draws).
inline wxColour FallbackShade(int colourValue, Shade shade) {
    static const unsigned char kShades[9][3][3] = {
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{25, 25, 25}, {50, 50, 50}, {75, 75, 75}},
        {{200, 200, 200}, {200, 200, 200}, {200, 200, 200}},
        {{150, 0, 0}, {200, 0, 0}, {255, 0, 0}},
        {{0, 150, 0}, {0, 200, 0}, {0, 255, 0}},
        {{0, 0, 150}, {0, 0, 200}, {0, 0, 255}},
        {{180, 90, 0}, {224, 112, 0}, {255, 127, 0}},
        {{170, 170, 0}, {220, 220, 0}, {255, 255, 0}},
        {{128, 0, 128}, {200, 0, 200}, {255, 0, 255}},
    };
    if (colourValue < 0 || colourValue > 8) {
        colourValue = 0;
    }
    const unsigned char* rgb = kShades[colourValue][static_cast<int>(shade)];
    return wxColour(rgb[0], rgb[1], rgb[2]);
}

}  // namespace hexalume
