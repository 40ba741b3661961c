/*
 * Draws the small parts of the score counters: three arrows, and for each colour a marker and a
 * bar in two forms. GenerateCounters passes every finished canvas to the image set under a path
 * that carries the colour number, with "_team" for the flat marker and the upright bar. The sizes
 * are fixed in whole pixels, so the gradients, cell marks and outlines are placed to match them
 * exactly.
 */
#include <string>

#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"

namespace hexalume::assets {

namespace {

// A triangle pointing along (dx, dy) filling a w x h box, gold with a dark edge.
Canvas Arrow(int width, int height, int dx, int dy) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    const double w = width;
    const double h = height;
    // Down is tested first, then left; any other direction takes the last branch and points right.
    // The corners stay a pixel or more inside the canvas, which leaves room for the outline.
    if (dy > 0) {
        cairo_move_to(cr, 1, 1.5);
        cairo_line_to(cr, w - 1, 1.5);
        cairo_line_to(cr, w / 2, h - 1);
    } else if (dx < 0) {
        cairo_move_to(cr, w - 1, 1);
        cairo_line_to(cr, w - 1, h - 1);
        cairo_line_to(cr, 1, h / 2);
    } else {
        cairo_move_to(cr, 1, 1);
        cairo_line_to(cr, 1, h - 1);
        cairo_line_to(cr, w - 1, h / 2);
    }
    cairo_close_path(cr);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, w, h);
    AddStop(fill, 0, FromBytes(255, 246, 200));
    AddStop(fill, 1, FromBytes(224, 160, 40));
    cairo_set_source(cr, fill);
    // Keeps the path so that the stroke below can outline the same triangle.
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped while it is still
    // the source.
    cairo_pattern_destroy(fill);
    cairo_set_source_rgba(cr, 0.2, 0.1, 0, 0.9);
    cairo_set_line_width(cr, 1);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    return canvas;
}

// A small pointy piece with the colour's symbol: the score marker.
Canvas Marker(int k, int width, int height, bool flat) {
    Canvas canvas(width, height);
    TokenLook look;
    look.flat = flat;
    look.margin = 0.5;
    look.bevel = 1.6;
    look.symbolScale = 0.36;
    look.shadow = false;
    DrawToken(canvas, k, 0, 0, width, height, look);
    return canvas;
}

// A glossy bar, uniform along its length apart from faint cell marks every
// 10 pixels, so that any cut from the left looks right.
Canvas HorizontalBar(int k) {
    Canvas canvas(170, 11);
    cairo_t* cr = canvas.Cr();
    const Rgba hue = TokenColour(k);
    // The gradient runs across the thickness only, so every column has the same colours.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 0, 11);
    AddStop(fill, 0, Lighten(hue, 0.55));
    AddStop(fill, 0.35, Lighten(hue, 0.1));
    AddStop(fill, 1, Lighten(hue, -0.45));
    cairo_rectangle(cr, 0, 1, 170, 9);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    // Marks fall on x = 9, 19, up to 169, the last pixel of each of the 17 cells. They are
    // collected in one path and darkened by a single fill.
    for (int x = 9; x < 170; x += 10) {
        cairo_rectangle(cr, x, 1, 1, 9);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    // A one-pixel line centred on y = 0.5 and y = 10.5 covers exactly rows 0 and 10, the two that
    // the fill from 1 to 10 leaves free.
    cairo_rectangle(cr, 0, 0.5, 170, 10);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas;
}

// The horizontal bar with its axes swapped: the gradient runs from left to right, the fill covers
// columns 1 to 8 and the outline columns 0 and 9. Marks again end at 169, so the last 9 rows carry
// none.
Canvas VerticalBar(int k) {
    Canvas canvas(10, 179);
    cairo_t* cr = canvas.Cr();
    const Rgba hue = TokenColour(k);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, 10, 0);
    AddStop(fill, 0, Lighten(hue, 0.55));
    AddStop(fill, 0.35, Lighten(hue, 0.1));
    AddStop(fill, 1, Lighten(hue, -0.45));
    cairo_rectangle(cr, 1, 0, 8, 179);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    for (int y = 9; y < 179; y += 10) {
        cairo_rectangle(cr, 1, y, 8, 1);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
    cairo_fill(cr);
    cairo_rectangle(cr, 0.5, 0, 9, 179);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    return canvas;
}

}  // namespace

void GenerateCounters(ImageSet& images) {
    images.Png("Images/Counter/arrow_down.png", Arrow(10, 10, 0, 1));
    images.Png("Images/Counter/arrow_left.png", Arrow(9, 12, -1, 0));
    images.Png("Images/Counter/arrow_right.png", Arrow(9, 12, 1, 0));
    // Colour numbers start at 1, and the same number goes into the drawing and the file name.
    for (int k = 1; k <= kColourCount; ++k) {
        const std::string n = std::to_string(k);
        images.Png("Images/Counter/marker_" + n + ".png", Marker(k, 12, 13, false));
        images.Png("Images/Counter/back_" + n + ".png", HorizontalBar(k));
        images.Png("Images/Counter/marker_" + n + "_team.png", Marker(k, 12, 10, true));
        images.Png("Images/Counter/back_" + n + "_team.png", VerticalBar(k));
    }
}

}  // namespace hexalume::assets
