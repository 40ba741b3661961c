/*
 * Supplies the timing curves, sprites and paint helpers from which movie frames are built. Bevels,
 * glows and blurs are drawn once in MakeSprites; PaintSprite then only transforms and blends the
 * finished surfaces. The sprites of one set share a canvas size with the piece in its middle, so a
 * shadow and its token line up when painted at the same centre. The curves clamp their input, so
 * callers may pass times before the start or after the end.
 */
#include "tools/assetgen/movies/MovieArt.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/images/Draw.h"

namespace hexalume::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;
// Room around a sprite for its bevel light and shadow blur.
constexpr int kPad = 8;

}  // namespace

double Clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}

double EaseOutCubic(double t) {
    const double u = 1.0 - Clamp01(t);
    return 1.0 - u * u * u;
}

// Passes its target on the way: with 1.4 the curve peaks near 1.07 at t = 0.61, then falls back to
// exactly 1. Callers that also use it as an opacity have to clamp it.
double EaseOutBack(double t) {
    t = Clamp01(t);
    constexpr double kOvershoot = 1.4;
    const double u = t - 1.0;
    return 1.0 + (kOvershoot + 1.0) * u * u * u + kOvershoot * u * u;
}

double SmoothStep(double t) {
    t = Clamp01(t);
    return t * t * (3.0 - 2.0 * t);
}

// `from` must lie below `to`, since equal bounds divide by zero. Between(2.5, 2.1, 2.9) is halfway
// and gives 0.5.
double Between(double time, double from, double to) {
    return SmoothStep((time - from) / (to - from));
}

MovieSprites MakeSprites(double width, double height) {
    MovieSprites sprites;
    sprites.width = width;
    sprites.height = height;
    // The padding goes on both sides: a 74 by 84 piece gets a 90 by 100 canvas and keeps its
    // middle in the canvas middle, which PaintSprite relies on.
    const int w = static_cast<int>(std::ceil(width)) + 2 * kPad;
    const int h = static_cast<int>(std::ceil(height)) + 2 * kPad;
    TokenLook look;
    // Shadows are a sprite of their own, so a movie can lay them all down before the first token
    // and shift them freely.
    look.shadow = false;
    look.margin = 1;
    look.bevel = std::max(3.0, width / 14.0);
    look.symbolScale = 0.28;
    for (int k = 1; k <= 6; ++k) {
        Canvas token(w, h);
        DrawToken(token, k, kPad, kPad, width, height, look);
        sprites.tokens.push_back(std::move(token));
    }

    sprites.gold = Canvas(w, h);
    const Shape hex = PointyHex(kPad + 1, kPad + 1, width - 2, height - 2);
    Glow(sprites.gold, hex, {1.0, 0.9, 0.6, 1}, 4, 0.6, 1);
    BevelStyle gold;
    gold.bevel = look.bevel;
    gold.gloss = 0.35;
    Bevel(sprites.gold.Cr(), hex, kPad + 1, kPad + 1, width - 2, height - 2,
          FromBytes(236, 196, 92), gold);
    SymbolPath(sprites.gold.Cr(), Symbol::Star, kPad + width / 2, kPad + height / 2, width * 0.26);
    cairo_set_source_rgba(sprites.gold.Cr(), 1, 1, 0.92, 0.9);
    cairo_fill(sprites.gold.Cr());

    sprites.shadow = Canvas(w, h);
    DropShadow(sprites.shadow, hex, 0, 0, 4, 0.7);

    sprites.socket = Canvas(w, h);
    BevelStyle socket;
    socket.raised = false;
    socket.bevel = 3;
    socket.gloss = 0.05;
    Bevel(sprites.socket.Cr(), hex, kPad + 1, kPad + 1, width - 2, height - 2,
          FromBytes(38, 52, 84), socket);
    return sprites;
}

Canvas MakeBackdrop(int width, int height) {
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_radial(width * 0.5, height * 0.3, 10, width * 0.5,
                                                       height * 0.45, width * 0.75);
    AddStop(sky, 0, FromBytes(40, 56, 98));
    AddStop(sky, 0.55, FromBytes(18, 24, 48));
    AddStop(sky, 1, FromBytes(6, 8, 18));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // A faint honeycomb, like light on a board far below.
    const double w = 36.0;
    const double h = w * 2.0 / std::sqrt(3.0);
    cairo_set_line_width(cr, 1.0);
    for (int row = -1; row * h * 0.75 < height + h; ++row) {
        for (int col = -1; col * w < width + w; ++col) {
            // Row -1 is odd too, but -1 % 2 is -1 in C++, so the test is against 0 and not 1.
            const double x = col * w + (row % 2 != 0 ? w / 2 : 0);
            const double y = row * h * 0.75;
            PointyHex(x, y, w, h)(cr, 1.5);
        }
    }
    cairo_set_source_rgba(cr, 0.6, 0.75, 1.0, 0.05);
    cairo_stroke(cr);
    return canvas;
}

void PaintSprite(cairo_t* cr, const Canvas& sprite, double cx, double cy, double scale,
                 double angle, double alpha) {
    // A zero scale would give cairo a matrix it cannot invert and put the context into an error
    // state that stops later drawing.
    if (scale <= 0.001 || alpha <= 0.0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, sprite.Surface(), -sprite.Width() / 2.0, -sprite.Height() / 2.0);
    cairo_paint_with_alpha(cr, std::min(1.0, alpha));
    cairo_restore(cr);
}

void PaintFlare(cairo_t* cr, double cx, double cy, double radius, double strength) {
    if (strength <= 0.0 || radius <= 0.0) {
        return;
    }
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_ADD);
    cairo_pattern_t* light = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    AddStop(light, 0, {1, 0.97, 0.85, std::min(1.0, strength)});
    AddStop(light, 0.3, {1, 0.85, 0.5, 0.35 * std::min(1.0, strength)});
    // cairo_paint covers the whole frame, but this last stop is fully transparent and carries on
    // beyond the radius, so nothing is added out there.
    AddStop(light, 1, {1, 0.8, 0.4, 0});
    cairo_set_source(cr, light);
    cairo_paint(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);
}

void PaintSparkle(cairo_t* cr, double cx, double cy, double size, double alpha) {
    if (alpha <= 0.0) {
        return;
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_move_to(cr, 0, -size);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        // Both control points sit at the origin, which pulls the sides inwards. The ends run
        // right, bottom, left and back to the top.
        cairo_curve_to(cr, 0, 0, 0, 0, size * std::sin(a + kPi / 2), -size * std::cos(a + kPi / 2));
    }
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.97, 0.85, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
    // Comes after the restore, because the flare takes absolute coordinates.
    PaintFlare(cr, cx, cy, size * 0.8, alpha * 0.5);
}

void FadeToBlack(cairo_t* cr, int width, int height, double amount) {
    if (amount <= 0.0) {
        return;
    }
    cairo_rectangle(cr, 0, 0, width, height);
    cairo_set_source_rgba(cr, 0, 0, 0, std::min(1.0, amount));
    cairo_fill(cr);
}

}  // namespace hexalume::assets
