#pragma once

#include <vector>

#include "tools/assetgen/images/Canvas.h"

namespace hexalume::assets {

// Timing curves of the logo animations; t runs 0..1.
double Clamp01(double t);
double EaseOutCubic(double t);
double EaseOutBack(double t);
double SmoothStep(double t);
// 0 before `from`, 1 after `to`, smooth between.
double Between(double time, double from, double to);

// Pieces drawn once per movie and then painted frame by frame.
struct MovieSprites {
    std::vector<Canvas> tokens;  // colour k at index k - 1
    Canvas gold{1, 1};           // the bright centre piece of the logo
    Canvas shadow{1, 1};         // a soft hexagonal shadow of the same size
    Canvas socket{1, 1};         // an empty board field
    double width = 0;
    double height = 0;
};

// Sprites for pointy-topped pieces of the given box size.
MovieSprites MakeSprites(double width, double height);

// Night-blue backdrop with a faint honeycomb and a soft light from above.
Canvas MakeBackdrop(int width, int height);

// Paints a sprite centred at (cx, cy), scaled and turned (radians).
void PaintSprite(cairo_t* cr, const Canvas& sprite, double cx, double cy, double scale,
                 double angle, double alpha);

// A round light: white core fading out, added over what is there.
void PaintFlare(cairo_t* cr, double cx, double cy, double radius, double strength);

// A four-pointed twinkle.
void PaintSparkle(cairo_t* cr, double cx, double cy, double size, double alpha);

// Blackens the whole frame by `amount` (0 none .. 1 black): fades in and out.
void FadeToBlack(cairo_t* cr, int width, int height, double amount);

}  // namespace hexalume::assets
