/*
 * Draws the credits as one tall picture: title, short description, a block for each component in
 * the table, and closing thanks. CreditsText works from top to bottom with a running y, which
 * grows by what DrawText returns plus a fixed gap, so wrapped text pushes down all that follows.
 */
#include <string>

#include "tools/assetgen/images/DialogArt.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/Palette.h"

namespace hexalume::assets {

namespace {

// Rows point at string literals and own nothing. A new row needs no change to the drawing code,
// but it makes the column longer.
struct Component {
    const char* name;
    const char* role;
    const char* licence;
};

// What the game is built with, and under which licence each part comes.
const Component kComponents[] = {
    {"wxWidgets", "windows, images and events", "wxWindows Library Licence"},
    {"SDL2_mixer", "sound effects and music", "zlib Licence"},
    {"Asio", "network play", "Boost Software Licence 1.0"},
    {"cairo", "drawing of every picture", "GNU LGPL 2.1 or Mozilla Public Licence 1.1"},
    {"pango", "text layout", "GNU LGPL 2 or later"},
    {"DejaVu fonts", "all lettering", "Bitstream Vera licence, DejaVu changes public domain"},
    {"FFmpeg", "encoding of the intro movies", "GNU LGPL 2.1 or later"},
    {"GStreamer", "playback of the intro movies", "GNU LGPL 2.1 or later"},
};

}  // namespace

Canvas CreditsText() {
    const House& house = HouseStyle();
    // The height is fixed and does not follow the text; anything drawn below 1000 is cut off.
    Canvas canvas(500, 1000);
    cairo_t* cr = canvas.Cr();
    SetColour(cr, house.well);
    cairo_paint(cr);
    double y = 40;
    TextStyle title;
    title.size = 40;
    title.bold = true;
    title.serif = true;
    title.shadow = 2;
    DrawGradientText(cr, "Hexalume", title, 0, y, 500, Align::Centre, house.title,
                     FromBytes(214, 160, 70));
    // The title advances by a fixed step, so the next text starts at 40 + 58 = 98 whatever height
    // the title really has.
    y += 58;
    y += DrawText(cr, "A board game of six colours for one to four players", BodyText(15), 30, y,
                  440, Align::Centre);
    y += 14;
    y += DrawText(cr, "Rules, code, pictures, sound and music\nmade by the Hexalume project",
                  HintText(14), 30, y, 440, Align::Centre);
    y += 34;
    DrawText(cr, "Built with", CaptionText(20), 0, y, 500, Align::Centre);
    y += 40;
    for (const Component& component : kComponents) {
        // Name, role and licence each move y by their own height, and 20 pixels separate the
        // blocks. The 40 + 420 + 40 split keeps the smaller lines centred on the 500-pixel canvas.
        y += DrawText(cr, component.name, CaptionText(18), 0, y, 500, Align::Centre);
        y += DrawText(cr, component.role, BodyText(14), 40, y, 420, Align::Centre);
        y += DrawText(cr, component.licence, HintText(13), 40, y, 420, Align::Centre);
        y += 20;
    }
    y += 10;
    y += DrawText(cr,
                  "Each of these projects belongs to its authors; their licences apply to "
                  "their parts. Thank you to everyone who makes them.",
                  HintText(13), 40, y, 420, Align::Centre);
    y += 40;
    DrawText(cr, "Thank you for playing!", CaptionText(20), 0, y, 500, Align::Centre);
    return canvas;
}

}  // namespace hexalume::assets
