#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

#include "tools/assetgen/images/Canvas.h"

namespace hexalume::assets {

enum class Align { Left, Centre, Right };

// How a piece of text looks. Sizes are in pixels so that output does not
// depend on the display's resolution.
struct TextStyle {
    double size = 14;
    bool bold = false;
    bool serif = false;
    bool condensed = false;
    Rgba colour{1, 1, 1, 1};
    // A soft dark copy under the text (offset down-right) for legibility.
    double shadow = 0;
    // A thin outline around the glyphs, 0 for none.
    double outline = 0;
    Rgba outlineColour{0, 0, 0, 0.8};
};

// Checks once that the DejaVu families resolve to themselves; returns an
// empty text on success, otherwise what was found instead.
std::string CheckFonts();

// Draws `text` (pango markup allowed) in a box starting at (x, y) of the
// given width, wrapped and aligned inside it; returns the height used.
double DrawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                double width, Align align);

// Same, but centred vertically on `centreY`.
double DrawTextCentred(cairo_t* cr, const std::string& text, const TextStyle& style, double x,
                       double centreY, double width, Align align = Align::Centre);

// Width and height of a single unwrapped text.
void MeasureText(cairo_t* cr, const std::string& text, const TextStyle& style, double& width,
                 double& height);

// Fills the text's outline with a vertical gradient from `top` to `bottom`.
void DrawGradientText(cairo_t* cr, const std::string& text, const TextStyle& style, double x,
                      double y, double width, Align align, const Rgba& top, const Rgba& bottom);

// A layout of `text` (pango markup allowed) with the fixed font options, wrapped at
// `width` between words and never hyphenated, for callers that place its lines one by one.
struct TextLayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using TextLayout = std::unique_ptr<PangoLayout, TextLayoutDeleter>;
TextLayout MakeTextLayout(cairo_t* cr, const std::string& text, const TextStyle& style,
                          double width, Align align);

}  // namespace hexalume::assets
