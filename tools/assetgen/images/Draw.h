#pragma once

#include <cairo.h>

#include <functional>

#include "tools/assetgen/images/Canvas.h"
#include "tools/assetgen/images/Palette.h"

namespace hexalume::assets {

// A closed outline, shrunk by `inset` pixels on every side.
using Shape = std::function<void(cairo_t* cr, double inset)>;

// Pointy-topped hexagon filling the box (corners at the top and bottom).
Shape PointyHex(double x, double y, double width, double height);
// Flat-topped hexagon filling the box (corners at the left and right).
Shape FlatHex(double x, double y, double width, double height);
Shape RoundedRect(double x, double y, double width, double height, double radius);

// A bevelled solid lit from the upper left: a rim of `bevel` pixels around a
// gently graded face. Raised pieces catch the light on their upper-left rim,
// recessed ones on their lower-right rim.
struct BevelStyle {
    double bevel = 3;
    bool raised = true;
    double rimContrast = 0.45;
    double faceContrast = 0.14;
    double gloss = 0.18;
};
void Bevel(cairo_t* cr, const Shape& shape, double x, double y, double width, double height,
           const Rgba& base, const BevelStyle& style = {});

// A soft shadow of the shape, `offset` pixels down-right, drawn on `target`.
void DropShadow(Canvas& target, const Shape& shape, double dx, double dy, int blur, double alpha);
// A soft coloured halo around the shape (drawn under or over what is there).
void Glow(Canvas& target, const Shape& shape, const Rgba& colour, int blur, double strength,
          double spread);

// The symbol of colour k centred at (cx, cy) with outer radius r.
void SymbolPath(cairo_t* cr, Symbol symbol, double cx, double cy, double r);
// Symbol as a light inlay with a thin dark edge, legible on every hue.
void DrawSymbol(cairo_t* cr, int k, double cx, double cy, double r, double alpha = 1.0);

// Token half of colour k as a piece in its box: shadow, bevel, gloss, symbol.
// `light` 0..1 brightens it (counting animation); `alpha` < 1 gives the
// see-through preview.
struct TokenLook {
    double light = 0;
    double alpha = 1;
    double margin = 2;
    double bevel = 4;
    bool flat = false;  // flat-topped (rack) instead of pointy-topped (board)
    double symbolScale = 0.3;
    bool shadow = true;
};
void DrawToken(Canvas& canvas, int k, double x, double y, double width, double height,
               const TokenLook& look = {});

// A framed panel: metal rim, graded face, soft top light.
void Plate(Canvas& canvas, const Shape& outer, const Shape& inner, double x, double y, double width,
           double height, const Rgba& face, const Rgba& faceDark, const Rgba& metal,
           double shadowAlpha = 0.5);
// A recessed well where the program draws its own text or lists.
void Well(cairo_t* cr, double x, double y, double width, double height, double radius,
          const Rgba& colour);

// Deterministic grain: sets `count` dots of random alpha in the rectangle.
void Grain(cairo_t* cr, double x, double y, double width, double height, int count,
           const Rgba& colour, unsigned seed);

}  // namespace hexalume::assets
