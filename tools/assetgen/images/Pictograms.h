#pragma once

#include <cairo.h>

#include "tools/assetgen/images/Canvas.h"

namespace hexalume::assets {

// Simple pictograms drawn into buttons, centred at (cx, cy) in a square of
// `size` pixels, filled with `colour`.
enum class Pictogram {
    Play,
    Plus,
    People,
    Disk,
    Trophy,
    Folder,
    Book,
    Star,
    Gear,
    Network,
    Door,
    Person,
    Computer,
    NoPerson,
    Hourglass,
    Cross,
    Chevron,
    Send,
    MenuList
};

void DrawPictogram(cairo_t* cr, Pictogram pictogram, double cx, double cy, double size,
                   const Rgba& colour);

}  // namespace hexalume::assets
