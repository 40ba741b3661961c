/*
 * Supplies the drawing tools behind the pictures: outlines, bevelled metal, shadows and glows,
 * game pieces with their symbols, plates, wells and grain. An outline is a Shape, a function that
 * appends itself to the current cairo path, moved inward by a given inset; one Shape can thus
 * serve for a body, its face, its edge and its shadow. Effects that need blurring or fading as a
 * whole go to a canvas of the target's size first and are then painted over. Shapes don't clear
 * the path, so each filled or stroked step must leave it empty for the next.
 */
#include "tools/assetgen/images/Draw.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace hexalume::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Reads `count` pairs of x and y. At least one pair is required, since the first is used without a
// check. The move starts a new sub-path, so several polygons can gather in one path before a fill
// or stroke.
void Polygon(cairo_t* cr, const double* points, int count) {
    cairo_move_to(cr, points[0], points[1]);
    for (int i = 1; i < count; ++i) {
        cairo_line_to(cr, points[2 * i], points[2 * i + 1]);
    }
    cairo_close_path(cr);
}

}  // namespace

// A hexagon with tips at the top and bottom, filling the given box at inset 0. The numbers are
// captured by value, so the Shape stays usable after this call returns. A negative inset makes it
// larger.
Shape PointyHex(double x, double y, double width, double height) {
    return [=](cairo_t* cr, double inset) {
        // Moving each edge in by `inset` moves the side corners in by inset
        // and the tips by about 1.15 inset for a near-regular hexagon.
        const double l = x + inset;
        const double r = x + width - inset;
        const double t = y + inset * 1.15;
        const double b = y + height - inset * 1.15;
        // The side corners lie a quarter of the height from the top and bottom. Insetting brings
        // them together by 0.58 of the inset, close to tan 30 degrees. For a 46 x 53 box at the
        // origin and inset 2, the upper right corner moves from (46, 13.25) to (44, 14.41) and the
        // top tip from y 0 to 2.3.
        const double q = height / 4;
        const double cx = x + width / 2;
        const double points[] = {cx, t, r, y + q + inset * 0.58,     r, y + 3 * q - inset * 0.58,
                                 cx, b, l, y + 3 * q - inset * 0.58, l, y + q + inset * 0.58};
        Polygon(cr, points, 6);
    };
}

// PointyHex turned on its side: tips at the left and right, flat edges at the top and bottom. The
// 1.15 now applies to x and the plain inset to y.
Shape FlatHex(double x, double y, double width, double height) {
    return [=](cairo_t* cr, double inset) {
        const double l = x + inset * 1.15;
        const double r = x + width - inset * 1.15;
        const double t = y + inset;
        const double b = y + height - inset;
        const double q = width / 4;
        const double cy = y + height / 2;
        const double points[] = {x + q + inset * 0.58,     t, x + 3 * q - inset * 0.58, t, r, cy,
                                 x + 3 * q - inset * 0.58, b, x + q + inset * 0.58,     b, l, cy};
        Polygon(cr, points, 6);
    };
}

Shape RoundedRect(double x, double y, double width, double height, double radius) {
    return [=](cairo_t* cr, double inset) {
        const double l = x + inset;
        const double t = y + inset;
        const double w = width - 2 * inset;
        const double h = height - 2 * inset;
        // The radius shrinks by only half the inset, so inner outlines keep visibly round corners:
        // 12 at inset 5 becomes 9.5. It is also limited to half the shorter side, so that opposite
        // arcs can't overlap, and never falls below 0.
        const double rr = std::max(0.0, std::min(radius - inset * 0.5, std::min(w, h) / 2));
        // Without a new sub-path cairo would draw a line from the last point to the first arc. The
        // straight sides need no calls, because each arc is joined to the end of the one before.
        cairo_new_sub_path(cr);
        cairo_arc(cr, l + w - rr, t + rr, rr, -kPi / 2, 0);
        cairo_arc(cr, l + w - rr, t + h - rr, rr, 0, kPi / 2);
        cairo_arc(cr, l + rr, t + h - rr, rr, kPi / 2, kPi);
        cairo_arc(cr, l + rr, t + rr, rr, kPi, 3 * kPi / 2);
        cairo_close_path(cr);
    };
}

// Paints the whole shape with the rim gradient, then covers all but a band `bevel` wide with the
// face. The box should enclose the shape, as it only places the gradients. Expects an empty path
// and leaves one.
void Bevel(cairo_t* cr, const Shape& shape, double x, double y, double width, double height,
           const Rgba& base, const BevelStyle& style) {
    cairo_save(cr);
    const double sign = style.raised ? 1.0 : -1.0;
    cairo_pattern_t* rim = cairo_pattern_create_linear(x, y, x + width * 0.7, y + height);
    // Light falls from the upper left: a raised rim starts lighter than the base and ends darker.
    // A sunken one swaps the two, which is all that makes it look pressed in.
    AddStop(rim, 0, Lighten(base, sign * style.rimContrast));
    AddStop(rim, 0.5, base);
    AddStop(rim, 1, Lighten(base, -sign * style.rimContrast));
    shape(cr, 0);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);

    cairo_pattern_t* face = cairo_pattern_create_linear(x, y, x, y + height);
    // A sunken face is shaded the other way round and at half the contrast.
    const double faceSign = style.raised ? 1.0 : -0.5;
    AddStop(face, 0, Lighten(base, faceSign * style.faceContrast));
    AddStop(face, 1, Lighten(base, -faceSign * style.faceContrast));
    shape(cr, style.bevel);
    cairo_set_source(cr, face);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);

    if (style.gloss > 0) {
        // The clip takes the face path kept by the fill, so the gloss can't spill onto the rim.
        cairo_clip(cr);
        cairo_pattern_t* gloss =
            cairo_pattern_create_radial(x + width * 0.35, y + height * 0.22, 0, x + width * 0.35,
                                        y + height * 0.22, std::max(width, height) * 0.62);
        AddStop(gloss, 0, {1, 1, 1, style.gloss});
        AddStop(gloss, 1, {1, 1, 1, 0});
        cairo_set_source(cr, gloss);
        cairo_paint(cr);
        cairo_pattern_destroy(gloss);
    }
    // With no gloss the face path is still there, and cairo_restore would not remove it, because
    // the path is not part of the saved state. Left in place, it would join the caller's next
    // shape.
    cairo_new_path(cr);
    cairo_restore(cr);
}

// Must be called before the shape itself is drawn, or the shadow would lie on top. The layer
// matches the target's size so that the shape's coordinates hold there too.
void DropShadow(Canvas& target, const Shape& shape, double dx, double dy, int blur, double alpha) {
    Canvas shadow(target.Width(), target.Height());
    shape(shadow.Cr(), 0);
    cairo_set_source_rgba(shadow.Cr(), 0, 0, 0, 1);
    cairo_fill(shadow.Cr());
    shadow.Blur(blur);
    // The layer is solid black; offset and strength come in only here, after the blur.
    target.Paint(shadow, dx, dy, alpha);
}

void Glow(Canvas& target, const Shape& shape, const Rgba& colour, int blur, double strength,
          double spread) {
    Canvas glow(target.Width(), target.Height());
    // The negated spread acts as a negative inset and grows the outline, so some colour shows
    // around the shape even before the blur. The colour's own alpha is replaced by 1, which leaves
    // `strength` alone in charge.
    shape(glow.Cr(), -spread);
    SetColour(glow.Cr(), WithAlpha(colour, 1));
    cairo_fill(glow.Cr());
    glow.Blur(blur);
    target.Paint(glow, 0, 0, strength);
}

// Only adds the outline to the path; filling and stroking are left to the caller. `r` is the outer
// reach, and each symbol takes its own share of it so that they look alike in size: the disc uses
// 0.62, the ring 0.78, the star's tips all of it.
void SymbolPath(cairo_t* cr, Symbol symbol, double cx, double cy, double r) {
    switch (symbol) {
        case Symbol::Disc:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * 0.62, 0, 2 * kPi);
            cairo_close_path(cr);
            break;
        case Symbol::Ring:
            cairo_new_sub_path(cr);
            cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * kPi);
            cairo_close_path(cr);
            cairo_new_sub_path(cr);
            // Runs against the outer circle, so the hole stays open under cairo's winding rule as
            // well as the even-odd one. For r = 10 the ring lies between 4.4 and 7.8.
            cairo_arc_negative(cr, cx, cy, r * 0.44, 2 * kPi, 0);
            cairo_close_path(cr);
            break;
        case Symbol::Star:
            for (int i = 0; i < 10; ++i) {
                const double a = -kPi / 2 + i * kPi / 5;
                const double rr = (i % 2 == 0) ? r : r * 0.42;
                const double px = cx + rr * std::cos(a);
                // A five-pointed star reaches r upward but only about 0.81 r downward. The shift
                // of 0.08 r makes it about even: 0.92 above the centre and 0.89 below.
                const double py = cy + rr * std::sin(a) + r * 0.08;
                if (i == 0) {
                    cairo_move_to(cr, px, py);
                } else {
                    cairo_line_to(cr, px, py);
                }
            }
            cairo_close_path(cr);
            break;
        case Symbol::Sun:
            for (int i = 0; i < 16; ++i) {
                const double a = -kPi / 2 + i * kPi / 8;
                // Even steps are the eight ray tips, odd ones the notches between them. The first
                // tip points straight up.
                const double rr = (i % 2 == 0) ? r : r * 0.6;
                const double px = cx + rr * std::cos(a);
                const double py = cy + rr * std::sin(a);
                if (i == 0) {
                    cairo_move_to(cr, px, py);
                } else {
                    cairo_line_to(cr, px, py);
                }
            }
            cairo_close_path(cr);
            break;
        case Symbol::Triangle: {
            const double points[] = {
                cx, cy - r * 0.86, cx + r * 0.86, cy + r * 0.62, cx - r * 0.86, cy + r * 0.62};
            Polygon(cr, points, 3);
            break;
        }
        case Symbol::Diamond: {
            const double points[] = {cx, cy - r * 0.92, cx + r * 0.62, cy,
                                     cx, cy + r * 0.92, cx - r * 0.62, cy};
            Polygon(cr, points, 4);
            break;
        }
    }
}

// Draws the symbol of piece `k` in tints of that piece's own colour, so it looks like an inlay.
// `alpha` scales the rim, the fill and the outline together. Fill rule, line width and join are
// restored at the end.
void DrawSymbol(cairo_t* cr, int k, double cx, double cy, double r, double alpha) {
    const Symbol symbol = SymbolOf(k);
    const Rgba hue = TokenColour(k);
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    // A dark rim under the inlay, offset down-right like a cut edge.
    SymbolPath(cr, symbol, cx + r * 0.06, cy + r * 0.09, r);
    SetColour(cr, WithAlpha(Lighten(hue, -0.75), 0.55 * alpha));
    cairo_fill(cr);
    SymbolPath(cr, symbol, cx, cy, r);
    cairo_pattern_t* fill = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
    AddStop(fill, 0, WithAlpha(Lighten(hue, 0.9), alpha));
    AddStop(fill, 1, WithAlpha(Lighten(hue, 0.62), alpha));
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    SetColour(cr, WithAlpha(Lighten(hue, -0.55), 0.7 * alpha));
    // Small symbols keep a visible outline: r = 10 gives 0.9, while r = 6 would give 0.54 and is
    // raised to 0.6.
    cairo_set_line_width(cr, std::max(0.6, r * 0.09));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Builds a piece from the bottom up: shadow, bevelled body, dark edge, symbol, inner light.
// `light` lifts the base colour, the gloss and the glow together, and at 0 the glow is left out.
void DrawToken(Canvas& canvas, int k, double x, double y, double width, double height,
               const TokenLook& look) {
    const double m = look.margin;
    const Shape shape = look.flat ? FlatHex(x + m, y + m, width - 2 * m, height - 2 * m)
                                  : PointyHex(x + m, y + m, width - 2 * m, height - 2 * m);
    // The piece is put together on its own layer so that look.alpha fades it as one object; fading
    // each part would let the body show through the symbol. The layer is as large as the target,
    // so many pieces on a big canvas cost time.
    Canvas piece(canvas.Width(), canvas.Height());
    if (look.shadow) {
        DropShadow(piece, shape, 1.2, 1.8, 1, 0.55);
    }
    Rgba base = TokenColour(k);
    base = Mix(base, {1, 1, 1, 1}, look.light * 0.45);
    BevelStyle style;
    style.bevel = look.bevel;
    style.rimContrast = 0.5;
    style.faceContrast = 0.16;
    style.gloss = 0.22 + look.light * 0.3;
    Bevel(piece.Cr(), shape, x + m, y + m, width - 2 * m, height - 2 * m, base, style);
    // A thin dark edge separates neighbouring pieces of the same colour.
    shape(piece.Cr(), 0.3);
    cairo_set_source_rgba(piece.Cr(), 0, 0, 0, 0.45);
    cairo_set_line_width(piece.Cr(), 0.8);
    cairo_stroke(piece.Cr());
    // Measured from the full box, not the one reduced by the margin, so the margin doesn't change
    // the symbol. A 20 x 23 piece at scale 0.3 gets r = 6.
    const double r = std::min(width, height) * look.symbolScale;
    DrawSymbol(piece.Cr(), k, x + width / 2, y + height / 2, r);
    if (look.light > 0) {
        // The lit state glows from inside.
        cairo_save(piece.Cr());
        // Inset by the bevel, this clip confines the glow to the face and keeps the rim's light
        // and shade.
        shape(piece.Cr(), look.bevel);
        cairo_clip(piece.Cr());
        cairo_pattern_t* glow =
            cairo_pattern_create_radial(x + width / 2, y + height / 2, 0, x + width / 2,
                                        y + height / 2, std::max(width, height) * 0.55);
        AddStop(glow, 0, {1, 1, 0.9, 0.5 * look.light});
        AddStop(glow, 1, {1, 1, 0.9, 0});
        cairo_set_source(piece.Cr(), glow);
        cairo_paint(piece.Cr());
        cairo_pattern_destroy(glow);
        cairo_restore(piece.Cr());
    }
    canvas.Paint(piece, 0, 0, look.alpha);
}

// Lays down the optional shadow, then the metal rim, then the face, each covering part of the one
// before. `inner` should lie inside `outer`; what remains between them is the visible rim.
void Plate(Canvas& canvas, const Shape& outer, const Shape& inner, double x, double y, double width,
           double height, const Rgba& face, const Rgba& faceDark, const Rgba& metal,
           double shadowAlpha) {
    cairo_t* cr = canvas.Cr();
    if (shadowAlpha > 0) {
        DropShadow(canvas, outer, 2, 3, 3, shadowAlpha);
    }
    BevelStyle rim;
    rim.bevel = 2;
    rim.rimContrast = 0.55;
    rim.faceContrast = 0.1;
    rim.gloss = 0;
    Bevel(cr, outer, x, y, width, height, metal, rim);
    cairo_save(cr);
    inner(cr, 0);
    cairo_pattern_t* fill = cairo_pattern_create_linear(x, y, x, y + height);
    AddStop(fill, 0, Lighten(face, 0.06));
    AddStop(fill, 1, faceDark);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_clip(cr);
    cairo_pattern_t* light = cairo_pattern_create_radial(x + width * 0.25, y, 0, x + width * 0.25,
                                                         y, std::max(width, height) * 0.9);
    AddStop(light, 0, {1, 1, 1, 0.12});
    AddStop(light, 1, {1, 1, 1, 0});
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    // Inner shadow under the rim.
    inner(cr, 0);
    // Clipped to the inner shape, this 3 pixel line shows only its inward half, 1.5 pixels.
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// The rectangle is the usable inside; the rim is added around it and reaches 2 pixels further on
// each side. Neighbouring parts need that much room.
void Well(cairo_t* cr, double x, double y, double width, double height, double radius,
          const Rgba& colour) {
    const Shape shape = RoundedRect(x - 2, y - 2, width + 4, height + 4, radius);
    cairo_save(cr);
    cairo_pattern_t* rim = cairo_pattern_create_linear(x, y - 2, x, y + height + 2);
    // Dark at the top and light at the bottom, the reverse of a raised edge, so the box looks
    // sunk.
    AddStop(rim, 0, {0, 0, 0, 0.55});
    AddStop(rim, 1, {1, 1, 1, 0.22});
    shape(cr, 0);
    cairo_set_source(cr, rim);
    cairo_fill(cr);
    cairo_pattern_destroy(rim);
    // Leaves a rim 1.2 wide. The colour therefore starts 0.8 pixels outside the given rectangle
    // and covers it fully.
    shape(cr, 1.2);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The shadow fades out over the top 7 pixels. Cairo extends the end colours, so further down
    // it stays fully transparent although the whole clip is painted.
    cairo_pattern_t* inner = cairo_pattern_create_linear(x, y, x, y + 7);
    AddStop(inner, 0, {0, 0, 0, 0.5});
    AddStop(inner, 1, {0, 0, 0, 0});
    cairo_set_source(cr, inner);
    cairo_paint(cr);
    cairo_pattern_destroy(inner);
    cairo_restore(cr);
}

void Grain(cairo_t* cr, double x, double y, double width, double height, int count,
           const Rgba& colour, unsigned seed) {
    // Dots go into a layer pixel by pixel (thousands of cairo fills are slow),
    // then the layer is painted through the context's current clip.
    const int w = static_cast<int>(std::ceil(width));
    const int h = static_cast<int>(std::ceil(height));
    // An empty area has nothing to draw, and the clamps below would give -1 for a width of 0.
    if (w <= 0 || h <= 0) {
        return;
    }
    Canvas layer(w, h);
    // Cairo needs a flush before its pixels are written directly and the mark_dirty call
    // afterwards; otherwise it may work from stale contents.
    cairo_surface_flush(layer.Surface());
    unsigned char* data = cairo_image_surface_get_data(layer.Surface());
    const int stride = cairo_image_surface_get_stride(layer.Surface());
    unsigned state = seed * 2654435761u + 12345u;
    // A small generator of its own, so the same seed gives the same grain on each run. Overflow
    // wraps, which is defined for unsigned numbers. Dropping the low 8 bits of a 32-bit state
    // leaves 24, and dividing by 2 to the 24th gives a value from 0 up to but not including 1.
    auto next = [&state]() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / 16777216.0;
    };
    for (int i = 0; i < count; ++i) {
        // Each dot draws four numbers in a fixed order: x, y, strength, size. Adding or reordering
        // a draw changes the grain for every seed.
        const int px = std::min(w - 1, static_cast<int>(next() * w));
        const int py = std::min(h - 1, static_cast<int>(next() * h));
        const double a = colour.a * next();
        // About three dots in ten are 2 x 2 pixels, the rest a single one.
        const int size = next() < 0.3 ? 2 : 1;
        const auto alpha = static_cast<std::uint32_t>(a * 255);
        const auto red = static_cast<std::uint32_t>(colour.r * a * 255);
        const auto green = static_cast<std::uint32_t>(colour.g * a * 255);
        const auto blue = static_cast<std::uint32_t>(colour.b * a * 255);
        // Cairo's 32-bit format holds colours already multiplied by alpha, with alpha in the top
        // byte. Full red at strength 0.5 becomes alpha 127 and red 127. Skipping the
        // multiplication would give colours brighter than their alpha allows.
        const std::uint32_t pixel = (alpha << 24) | (red << 16) | (green << 8) | blue;
        // Large dots are cut at the right and bottom edges so that nothing is written outside the
        // layer. Where dots overlap, the later one replaces the earlier.
        for (int dy = 0; dy < size && py + dy < h; ++dy) {
            for (int dx = 0; dx < size && px + dx < w; ++dx) {
                std::memcpy(data + (py + dy) * stride + (px + dx) * 4, &pixel, 4);
            }
        }
    }
    cairo_surface_mark_dirty(layer.Surface());
    cairo_save(cr);
    cairo_set_source_surface(cr, layer.Surface(), x, y);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace hexalume::assets
