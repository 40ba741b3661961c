/*
 * Draws, for every design, a 1024 by 768 background and a time counter in its normal and active
 * look, and hands them to the ImageSet. A background is built in layers: gradient, glow, texture,
 * vignette, frame and tray, then the board picture. Later layers cover earlier ones, so the order
 * of the calls decides the look. Soft details are drawn on a canvas of their own, blurred there
 * and then laid over the picture, which leaves what is already painted sharp.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"

namespace hexalume::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

void Texture(Canvas& canvas, const Design& design, int d) {
    cairo_t* cr = canvas.Cr();
    // The seed depends on the design number alone, so a design starts from the same values on
    // every run; offsets such as seed + 1 give a second grain layer a different start.
    const unsigned seed = static_cast<unsigned>(d) * 101u;
    switch (design.texture) {
        case Texture::Stars: {
            Grain(cr, 0, 0, 1024, 768, 700, {1, 1, 1, 0.55}, seed);
            Canvas glints(1024, 768);
            Grain(glints.Cr(), 0, 0, 1024, 768, 90, {0.8, 0.9, 1, 1}, seed + 1);
            glints.Blur(2);
            canvas.Paint(glints, 0, 0, 0.9);
            // A faint honeycomb drifting across the sky.
            for (int row = -1; row < 16; ++row) {
                for (int column = -1; column < 22; ++column) {
                    // Odd rows shift by 27, half the 54 px column step, so the cells interlock.
                    // Row -1 shifts as well, since -1 % 2 is -1 and not 0. Starting at -1 covers
                    // the left and top edges.
                    const double x = column * 54 + (row % 2 != 0 ? 27 : 0);
                    const double y = row * 47;
                    // Brightest near (200, 120) and gone 900 px away: at a distance of 450 the
                    // fade is 0.5 and the line's alpha 0.025. Without the floor at 0 it would turn
                    // negative beyond that.
                    const double fade = std::max(0.0, 1.0 - std::hypot(x - 200, y - 120) / 900);
                    PointyHex(x, y, 54, 62)(cr, 1.5);
                    cairo_set_source_rgba(cr, 0.6, 0.75, 1, 0.05 * fade);
                    cairo_set_line_width(cr, 1);
                    cairo_stroke(cr);
                }
            }
            break;
        }
        case Texture::Paper: {
            Grain(cr, 0, 0, 1024, 768, 40000, {0.35, 0.22, 0.08, 0.12}, seed);
            Grain(cr, 0, 0, 1024, 768, 20000, {1, 1, 0.95, 0.12}, seed + 1);
            unsigned state = seed;
            // Unsigned arithmetic wraps at 2^32; dropping the low 8 bits, the least random ones in
            // such a generator, leaves 24 bits, and dividing by 2^24 gives 0 up to just under 1.
            // All fibres and spots draw from this one sequence, so an extra call changes
            // everything drawn after it.
            auto next = [&state]() {
                state = state * 1664525u + 1013904223u;
                return (state >> 8) / 16777216.0;
            };
            for (int i = 0; i < 500; ++i) {
                const double x = next() * 1024;
                const double y = next() * 768;
                // Half a turn is enough to cover every slope a fibre can lie at.
                const double a = next() * kPi;
                const double len = 6 + next() * 22;
                cairo_move_to(cr, x, y);
                // The control points sit at 30% and 70% of the length, pushed 2 px down and 2 px
                // up, which bends the fibre into a slight S.
                cairo_rel_curve_to(cr, len * 0.3 * std::cos(a), len * 0.3 * std::sin(a) + 2,
                                   len * 0.7 * std::cos(a), len * 0.7 * std::sin(a) - 2,
                                   len * std::cos(a), len * std::sin(a));
                cairo_set_source_rgba(cr, 0.4, 0.26, 0.1, 0.08 + 0.1 * next());
                cairo_set_line_width(cr, 0.7);
                cairo_stroke(cr);
            }
            // Age spots towards the edges.
            Canvas spots(1024, 768);
            for (int i = 0; i < 40; ++i) {
                const double x = next() * 1024;
                const double y = next() * 768;
                // Distance to the nearest edge: a spot at (500, 100) has 100 and stays, one at
                // (500, 300) has 300 and is dropped. A dropped spot draws no radius or alpha from
                // the sequence.
                const double edge = std::min({x, y, 1024 - x, 768 - y});
                if (edge > 160) {
                    continue;
                }
                cairo_arc(spots.Cr(), x, y, 8 + next() * 30, 0, 2 * kPi);
                cairo_set_source_rgba(spots.Cr(), 0.45, 0.28, 0.1, 0.08 + next() * 0.1);
                cairo_fill(spots.Cr());
            }
            spots.Blur(10);
            canvas.Paint(spots, 0, 0);
            break;
        }
        case Texture::Stone: {
            Canvas blotches(1024, 768);
            unsigned state = seed;
            auto next = [&state]() {
                state = state * 1664525u + 1013904223u;
                return (state >> 8) / 16777216.0;
            };
            for (int i = 0; i < 900; ++i) {
                const double x = next() * 1024;
                const double y = next() * 768;
                const double light = next();
                cairo_arc(blotches.Cr(), x, y, 4 + next() * 26, 0, 2 * kPi);
                // The slightly higher blue gives the grey a cool cast; cairo limits a component
                // above 1 to 1.
                cairo_set_source_rgba(blotches.Cr(), light, light, light * 1.05, 0.06);
                cairo_fill(blotches.Cr());
            }
            // The blur melts the discs into soft patches; the grain comes afterwards, straight
            // onto the picture, and so stays crisp.
            blotches.Blur(6);
            canvas.Paint(blotches, 0, 0);
            Grain(cr, 0, 0, 1024, 768, 50000, {0, 0, 0, 0.16}, seed + 3);
            Grain(cr, 0, 0, 1024, 768, 25000, {1, 1, 1, 0.08}, seed + 4);
            // Hairline veins in the slate.
            for (int i = 0; i < 14; ++i) {
                double x = next() * 1024;
                double y = next() * 768;
                cairo_move_to(cr, x, y);
                // Twelve steps of 14 to 36 px always lead to the right, so a vein spans 168 to 432
                // px, while each step moves up or down by at most 13.
                for (int s = 0; s < 12; ++s) {
                    x += 14 + next() * 22;
                    y += (next() - 0.5) * 26;
                    cairo_line_to(cr, x, y);
                }
                cairo_set_source_rgba(cr, 0.85, 0.9, 0.95, 0.07);
                cairo_set_line_width(cr, 0.8);
                cairo_stroke(cr);
            }
            break;
        }
        case Texture::Waves: {
            Canvas veins(1024, 768);
            for (int i = 0; i < 34; ++i) {
                const double base = -100 + i * 30.0;
                // The lines start at x = -20 and run to 1060, which puts their ends outside the
                // picture.
                cairo_move_to(veins.Cr(), -20, base);
                for (int x = 0; x <= 1060; x += 20) {
                    // Each vein falls 0.35 px per px; two sines of different length, shifted by i,
                    // keep neighbouring veins from running parallel.
                    const double y = base + 0.35 * x + 26 * std::sin(x / 90.0 + i * 0.7) +
                                     12 * std::sin(x / 37.0 + i * 1.9);
                    cairo_line_to(veins.Cr(), x, y);
                }
                // The sine moves the alpha between 0.02 and 0.12, so no vein vanishes entirely;
                // the width below varies from 2 to 8 in the same manner.
                cairo_set_source_rgba(veins.Cr(), 0.7, 1, 0.85, 0.07 + 0.05 * std::sin(i * 1.3));
                cairo_set_line_width(veins.Cr(), 2 + 6 * std::fabs(std::sin(i * 0.9)));
                cairo_stroke(veins.Cr());
            }
            veins.Blur(4);
            canvas.Paint(veins, 0, 0);
            Grain(cr, 0, 0, 1024, 768, 20000, {0.8, 1, 0.9, 0.06}, seed + 5);
            Grain(cr, 0, 0, 1024, 768, 30000, {0, 0.05, 0.02, 0.14}, seed + 6);
            break;
        }
    }
}

// Clear within 300 px of the centre and darker from there on. A corner lies 640 px out, which is
// 0.85 of the way, so strength 0.55 darkens it by about 0.47.
void Vignette(cairo_t* cr, double strength) {
    cairo_pattern_t* vignette = cairo_pattern_create_radial(512, 384, 300, 512, 384, 700);
    AddStop(vignette, 0, {0, 0, 0, 0});
    AddStop(vignette, 1, {0, 0, 0, strength});
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    // The context holds its own reference to the pattern, so this gives up only the one created
    // here.
    cairo_pattern_destroy(vignette);
}

Canvas DrawBackground(int d, const Canvas& board) {
    const Design& design = DesignOf(d);
    Canvas canvas(1024, 768);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 300, 768);
    AddStop(sky, 0, design.backgroundTop);
    AddStop(sky, 1, design.backgroundBottom);
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);
    cairo_pattern_t* glow = cairo_pattern_create_radial(90, 60, 0, 90, 60, 700);
    AddStop(glow, 0, design.glow);
    // Fading to the same colour at alpha 0 changes only the transparency, with no dark fringe at
    // the rim.
    AddStop(glow, 1, WithAlpha(design.glow, 0));
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    // The texture comes before the vignette so that its edges are darkened along with the sky.
    Texture(canvas, design, d);
    Vignette(cr, design.texture == Texture::Paper ? 0.35 : 0.55);

    // The frame the board sits in, in the design's metal.
    const Shape frame =
        RoundedRect(kBoardLeft - 11, kBoardTop - 11, kBoardWidth + 22, kBoardHeight + 22, 14);
    DropShadow(canvas, frame, 4, 6, 6, 0.7);
    BevelStyle rim;
    rim.bevel = 5;
    rim.rimContrast = 0.55;
    rim.faceContrast = 0.2;
    rim.gloss = 0.1;
    Bevel(cr, frame, kBoardLeft - 11, kBoardTop - 11, kBoardWidth + 22, kBoardHeight + 22,
          design.metal, rim);

    // A tray for the rack tokens under the rack window.
    const Shape tray = RoundedRect(391, 684, 244, 74, 10);
    DropShadow(canvas, tray, 2, 3, 3, 0.6);
    BevelStyle trayStyle;
    trayStyle.bevel = 3;
    trayStyle.gloss = 0.06;
    Bevel(cr, tray, 391, 684, 244, 74, design.metal, trayStyle);
    // Set in by 5 px on every side of the tray: 391 + 5 = 396 and 244 - 10 = 234.
    Well(cr, 396, 689, 234, 64, 7, Lighten(design.plateDark, 0.05));

    // Exactly the design's board inside the board window's rectangle.
    cairo_save(cr);
    cairo_rectangle(cr, kBoardLeft, kBoardTop, kBoardWidth, kBoardHeight);
    cairo_clip(cr);
    // SOURCE replaces the pixels instead of blending, so nothing painted earlier shows through the
    // board. The clip limits this to the board's rectangle, and save and restore keep both
    // settings from outlasting the step. The offset 0, 0 means that the board picture shares the
    // background's coordinates.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, board.Surface(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
    return canvas;
}

Canvas DrawTimeCounter(int d, bool active) {
    const Design& design = DesignOf(d);
    Canvas canvas(89, 76);
    const Shape outer = RoundedRect(1, 1, 86, 72, 10);
    const Shape inner = RoundedRect(3.5, 3.5, 81, 67, 8);
    if (active) {
        // Drawn ahead of the plate, which then covers the middle of the glow and leaves the halo
        // around it.
        Glow(canvas, outer, design.lit, 2, 0.9, 0);
    }
    Plate(canvas, outer, inner, 1, 1, 86, 72, active ? Lighten(design.plate, 0.12) : design.plate,
          design.plateDark, active ? Mix(design.metal, design.lit, 0.5) : design.metal, 0.0);
    cairo_t* cr = canvas.Cr();
    // The display window for "mm:ss".
    Well(cr, 8, 33, 73, 33, 5,
         active ? Mix(design.plateDark, design.lit, 0.18) : Lighten(design.plateDark, -0.3));
    // A small hourglass beside the label.
    const double hx = 11;
    const double hy = 11;
    // One closed path makes both triangles: it passes through the centre (11, 11) twice, between
    // the top edge at y = 6 and the bottom edge at y = 16.
    cairo_move_to(cr, hx - 4, hy - 5);
    cairo_line_to(cr, hx + 4, hy - 5);
    cairo_line_to(cr, hx, hy);
    cairo_line_to(cr, hx + 4, hy + 5);
    cairo_line_to(cr, hx - 4, hy + 5);
    cairo_line_to(cr, hx, hy);
    cairo_close_path(cr);
    SetColour(cr, WithAlpha(active ? design.lit : design.metal, 0.85));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    return canvas;
}

}  // namespace

void GenerateBackgrounds(ImageSet& images) {
    for (int d = 1; d <= kDesignCount; ++d) {
        const std::string n = std::to_string(d);
        // Drawn once per design and only lent to DrawBackground; the first design's board is moved
        // away afterwards, so it must not be used below that point.
        Canvas board = DrawBoard(d);
        images.Bmp("Images/Backgrounds/background_" + n + ".bmp", DrawBackground(d, board), d);
        if (d == 1) {
            // The board picture stands in for a missing background: the first design's.
            images.Png("Images/Backgrounds/board.png", std::move(board));
        }
        images.Png("Images/Backgrounds/timelimit_counter_" + n + ".png", DrawTimeCounter(d, false),
                   d);
        // The suffix "a" marks the active picture.
        images.Png("Images/Backgrounds/timelimit_counter_" + n + "a.png", DrawTimeCounter(d, true),
                   d);
    }
}

}  // namespace hexalume::assets
