/*
 * Paints the main menu background and the hexagonal ornaments. GenerateMainMenu works from back to
 * front on one canvas: sky, light rays, grain, honeycomb, title and finally a vignette. Layers
 * that need a blur or a common opacity are drawn on a canvas of their own first.
 */
#include <cmath>

#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"
#include "tools/assetgen/images/Text.h"

namespace hexalume::assets {

namespace {

// Honeycomb cell (n, m) of the menu: columns 102.5 px apart from x 97, rows
// 59 px apart from y 8, every other column shifted half a cell.
void CellOrigin(int n, int m, double& x, double& y) {
    // Cells are 136 x 118. The row step of 59 is half a cell height, and the column step is about
    // three quarters of the width, so flat-topped hexagons interlock.
    x = 97 + 102.5 * n;
    y = 8 + 59.0 * m;
}

}  // namespace

Canvas DrawOrnament(int i) {
    Canvas canvas(136, 118);
    const Shape tile = FlatHex(6, 5, 124, 108);
    DropShadow(canvas, tile, 2, 3, 3, 0.5);
    // Bevel and symbol are joined on a separate canvas so that the 0.92 opacity applies to them as
    // one piece, over the shadow.
    Canvas gem(136, 118);
    BevelStyle style;
    style.bevel = 9;
    style.rimContrast = 0.55;
    style.faceContrast = 0.2;
    style.gloss = 0.28;
    Bevel(gem.Cr(), tile, 6, 5, 124, 108, Lighten(TokenColour(i), -0.1), style);
    DrawSymbol(gem.Cr(), i, 68, 59, 30);
    canvas.Paint(gem, 0, 0, 0.92);
    return canvas;
}

void GenerateMainMenu(ImageSet& images) {
    const House& house = HouseStyle();
    Canvas canvas(1024, 768);
    cairo_t* cr = canvas.Cr();
    cairo_pattern_t* sky = cairo_pattern_create_radial(480, 120, 40, 512, 420, 780);
    AddStop(sky, 0, FromBytes(52, 64, 120));
    AddStop(sky, 0.45, FromBytes(20, 26, 56));
    AddStop(sky, 1, FromBytes(6, 8, 20));
    cairo_set_source(cr, sky);
    cairo_paint(cr);
    cairo_pattern_destroy(sky);

    // Rays of light falling from behind the title.
    Canvas rays(1024, 768);
    for (int i = 0; i < 14; ++i) {
        // With y growing downwards, angles from 0.35 to 2.56 radians fan the 14 rays out below the
        // title. Their length of 1400 pixels carries them past the picture's edges.
        const double a = 0.35 + i * 0.17;
        cairo_move_to(rays.Cr(), 470, 60);
        cairo_line_to(rays.Cr(), 470 + 1400 * std::cos(a), 60 + 1400 * std::sin(a));
        cairo_line_to(rays.Cr(), 470 + 1400 * std::cos(a + 0.06), 60 + 1400 * std::sin(a + 0.06));
        cairo_close_path(rays.Cr());
    }
    cairo_set_source_rgba(rays.Cr(), 1, 0.9, 0.6, 0.05);
    cairo_fill(rays.Cr());
    rays.Blur(8);
    canvas.Paint(rays, 0, 0);
    Grain(cr, 0, 0, 1024, 768, 600, {1, 1, 1, 0.5}, 91);

    // The honeycomb the buttons sit on, fading away from the centre.
    Canvas comb(1024, 768);
    for (int n = -1; n <= 9; ++n) {
        for (int m = -2; m <= 13; ++m) {
            // Keeps cells where n and m are both even or both odd, which gives the half-cell
            // shift. The + 2 handles negative remainders: n = 1, m = -2 gives -1, then 1, and is
            // skipped.
            if (((m - n) % 2 + 2) % 2 != 0) {
                continue;
            }
            double x = 0;
            double y = 0;
            CellOrigin(n, m, x, y);
            // Full strength at (560, 470), nothing from 640 pixels away. Cell (4, 6) has its
            // centre at (575, 421), about 51 pixels off, and gets 0.92.
            const double fade = std::max(0.0, 1.0 - std::hypot(x + 68 - 560, y + 59 - 470) / 640);
            const Shape cell = FlatHex(x, y, 136, 118);
            cell(comb.Cr(), 4);
            cairo_set_source_rgba(comb.Cr(), 0.35, 0.45, 0.8, 0.10 * fade);
            cairo_fill_preserve(comb.Cr());
            cairo_set_source_rgba(comb.Cr(), 0.95, 0.8, 0.5, 0.22 * fade);
            cairo_set_line_width(comb.Cr(), 1.5);
            cairo_stroke(comb.Cr());
        }
    }
    canvas.Paint(comb, 0, 0);

    // The title in light.
    TextStyle title;
    title.size = 104;
    title.bold = true;
    title.serif = true;
    Canvas halo(1024, 768);
    TextStyle haloStyle = title;
    haloStyle.colour = {1, 0.8, 0.4, 1};
    DrawText(halo.Cr(), "Hexalume", haloStyle, 0, 40, 940, Align::Centre);
    halo.Blur(10);
    canvas.Paint(halo, 0, 0, 0.55);
    // Halo, shadow and lettering copy the same style and width, so they line up; the shadow is
    // moved by 4 and 6 pixels and must come before the gradient text.
    TextStyle shadow = title;
    shadow.colour = {0, 0, 0, 0.6};
    DrawText(cr, "Hexalume", shadow, 4, 46, 940, Align::Centre);
    DrawGradientText(cr, "Hexalume", title, 0, 40, 940, Align::Centre, house.title,
                     FromBytes(200, 140, 50));
    TextStyle tagline;
    tagline.size = 21;
    tagline.serif = true;
    tagline.colour = WithAlpha(house.title, 0.85);
    tagline.shadow = 1.5;
    DrawText(cr, "Six colours, one board \xe2\x80\x94 your weakest colour decides", tagline, 0, 180,
             940, Align::Centre);

    // Drawn last, so it darkens all layers. It is clear within 320 pixels of the centre; the
    // corners, 640 pixels out, get about 0.48 black.
    cairo_pattern_t* vignette = cairo_pattern_create_radial(512, 384, 320, 512, 384, 720);
    AddStop(vignette, 0, {0, 0, 0, 0});
    AddStop(vignette, 1, {0, 0, 0, 0.6});
    cairo_set_source(cr, vignette);
    cairo_paint(cr);
    cairo_pattern_destroy(vignette);
    images.Bmp("Images/Backgrounds/mainmenu.bmp", std::move(canvas));
}

}  // namespace hexalume::assets
