/*
 * Draws the art around the players and the score tracks: player panels, message and team icons,
 * and scoreboards. Each drawing function takes a design number, reads that design's colours
 * through DesignOf and returns a finished Canvas, keeping no state of its own between calls. The
 * scoreboards are vertical strips of four frames, where PulseOf turns the frame number into a
 * strength that BoardPlate and Groove use to brighten their colours. GeneratePanels is the entry
 * point: it runs every drawing for every design and hands each canvas to ImageSet::Png under a
 * name that carries the design number.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"

namespace hexalume::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Both states share one size and geometry, so one picture can replace the other without anything
// shifting. Only the glow, the colours and the left stud tell them apart.
Canvas PlayerPanel(int d, bool active) {
    const Design& design = DesignOf(d);
    Canvas canvas(190, 38);
    const Shape outer = RoundedRect(1, 1, 188, 36, 17);
    const Shape inner = RoundedRect(3, 3, 184, 32, 15);
    // The glow has to go down before the plate, which is then drawn over it.
    if (active) {
        Glow(canvas, outer, design.lit, 2, 1.0, 0);
    }
    Plate(canvas, outer, inner, 1, 1, 188, 36,
          active ? Mix(design.plate, design.lit, 0.22) : design.plate,
          active ? Mix(design.plateDark, design.lit, 0.12) : design.plateDark,
          active ? Mix(design.metal, design.lit, 0.45) : Lighten(design.metal, -0.15), 0.0);
    cairo_t* cr = canvas.Cr();
    // Small hex studs at both ends.
    for (const double x : {171.0, 8.0}) {
        // Of the two positions only 8 lies below 20, so the left stud appears on active panels
        // alone while the one at 171 is drawn in both states. A moved left stud must stay below 20
        // to keep that.
        if (x < 20 && !active) {
            continue;
        }
        const Shape stud = FlatHex(x, 13, 12, 11);
        BevelStyle style;
        style.bevel = 1.5;
        Bevel(cr, stud, x, 13, 12, 11, active ? design.lit : design.metal, style);
    }
    return canvas;
}

Canvas MessageIcon(int d) {
    const Design& design = DesignOf(d);
    Canvas canvas(26, 26);
    cairo_t* cr = canvas.Cr();
    // `inset` pulls the outline inwards: at 2 the circle's radius drops from 10 to 8 and the
    // tail's tip rises from 24 to 22. The new sub-path keeps a leftover current point from being
    // joined to the arc by a line.
    const Shape bubble = [](cairo_t* c, double inset) {
        cairo_new_sub_path(c);
        cairo_arc(c, 13, 11, 10 - inset, 0, 2 * kPi);
        cairo_close_path(c);
        cairo_move_to(c, 7 + inset, 17);
        cairo_line_to(c, 4 + inset, 24 - inset);
        cairo_line_to(c, 13, 19);
        cairo_close_path(c);
    };
    DropShadow(canvas, bubble, 1, 1.5, 1, 0.6);
    BevelStyle style;
    style.bevel = 1.5;
    style.gloss = 0.3;
    Bevel(cr, bubble, 2, 1, 22, 23, Lighten(design.lit, 0.3), style);
    for (int i = 0; i < 3; ++i) {
        // The centres fall at x = 8.5, 13 and 17.5, evenly about the bubble's own centre at 13.
        // Filling inside the loop empties the path, so no line runs from one dot to the next.
        cairo_arc(cr, 8.5 + i * 4.5, 11, 1.5, 0, 2 * kPi);
        SetColour(cr, Lighten(design.plateDark, 0.1));
        cairo_fill(cr);
    }
    return canvas;
}

// Team emblems: a sun shield for seats 0 and 2, a moon shield for 1 and 3.
Canvas TeamIcon(int team, int d) {
    const Design& design = DesignOf(d);
    Canvas canvas(26, 26);
    cairo_t* cr = canvas.Cr();
    const Shape shield = [](cairo_t* c, double inset) {
        cairo_move_to(c, 3 + inset, 3 + inset);
        cairo_line_to(c, 23 - inset, 3 + inset);
        cairo_line_to(c, 23 - inset, 12);
        cairo_curve_to(c, 23 - inset, 19, 17, 22, 13, 24 - inset);
        cairo_curve_to(c, 9, 22, 3 + inset, 19, 3 + inset, 12);
        cairo_close_path(c);
    };
    DropShadow(canvas, shield, 1, 1.5, 1, 0.6);
    BevelStyle style;
    style.bevel = 2;
    style.gloss = 0.25;
    // Every value other than 1 takes the blue field and the second emblem; GeneratePanels passes
    // only 1 and 2.
    const Rgba field = team == 1 ? FromBytes(170, 40, 30) : FromBytes(30, 60, 150);
    Bevel(cr, shield, 3, 3, 20, 21, Mix(design.metal, field, 0.65), style);
    if (team == 1) {
        SymbolPath(cr, Symbol::Sun, 13, 12.5, 6);
        SetColour(cr, FromBytes(255, 214, 90));
    } else {
        cairo_new_sub_path(cr);
        cairo_arc(cr, 13, 12.5, 6, 0, 2 * kPi);
        cairo_close_path(cr);
        cairo_new_sub_path(cr);
        cairo_arc_negative(cr, 15.5, 10.5, 5, 2 * kPi, 0);
        cairo_close_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        SetColour(cr, FromBytes(226, 234, 255));
    }
    cairo_fill(cr);
    return canvas;
}

// Glow strength 0..1 of the bonus pulse frames 0..3.
double PulseOf(int frame) {
    // Gives 0, 1/3, 2/3 and 1. The divisor must stay a double, since integer division would make
    // the first three frames all 0.
    return frame / 3.0;
}

// Draws the plate behind a scoreboard. `pulse` weights the bonus colours in the plate and its
// metal, and from frame 1 on also adds a blurred halo along the inside of the rim.
void BoardPlate(Canvas& canvas, const Design& design, double x, double y, double width,
                double height, double pulse) {
    const Shape outer = RoundedRect(x + 0.5, y + 0.5, width - 1, height - 1, 8);
    const Shape inner = RoundedRect(x + 2.5, y + 2.5, width - 5, height - 5, 6);
    Plate(canvas, outer, inner, x, y, width, height, Mix(design.plate, design.lit, 0.55 * pulse),
          Mix(design.plateDark, design.lit, 0.3 * pulse),
          Mix(design.metal, {1, 0.97, 0.8, 1}, pulse * 0.8), 0.0);
    if (pulse > 0) {
        cairo_t* cr = canvas.Cr();
        cairo_save(cr);
        inner(cr, 0);
        cairo_clip(cr);
        // The halo gets its own canvas so that the blur leaves the plate alone. It has the
        // target's size and coordinates, which is why it can be painted back at (0, 0).
        Canvas halo(canvas.Width(), canvas.Height());
        inner(halo.Cr(), 0);
        SetColour(halo.Cr(), design.lit);
        // The stroke is centred on the inner edge, so 7 of its 14 pixels lie inside; the clip set
        // on the target hides the outer half.
        cairo_set_line_width(halo.Cr(), 14);
        cairo_stroke(halo.Cr());
        halo.Blur(4);
        cairo_set_source_surface(cr, halo.Surface(), 0, 0);
        cairo_paint_with_alpha(cr, pulse);
        cairo_restore(cr);
    }
}

// A groove for one score track with a tick every 10 pixels along `length`.
void Groove(cairo_t* cr, double x, double y, double width, double height, int k, bool vertical,
            double pulse) {
    Well(cr, x, y, width, height, 2,
         Mix(FromBytes(10, 10, 14), TokenColour(k), 0.16 + 0.3 * pulse));
    // A length of 180 gives 18 cells and 17 ticks, because the loop starts at 1 and stops short of
    // the far end. A remainder below 10 pixels is cut off and gets no tick of its own.
    const int cells = static_cast<int>((vertical ? height : width) / 10);
    for (int i = 1; i < cells; ++i) {
        if (vertical) {
            cairo_rectangle(cr, x + 1, y + i * 10, width - 2, 1);
        } else {
            cairo_rectangle(cr, x + i * 10, y + 1, 1, height - 2);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.07);
    cairo_fill(cr);
}

Canvas NormalBoard(int d) {
    const Design& design = DesignOf(d);
    // Frames are 88 high and start every 90 pixels, so the last covers 270 to 358, exactly the
    // strip's height. Changing either number means changing this size too.
    Canvas strip(200, 358);
    for (int frame = 0; frame < 4; ++frame) {
        const double pulse = PulseOf(frame);
        Canvas box(198, 88);
        BoardPlate(box, design, 0, 0, 198, 88, pulse);
        cairo_t* cr = box.Cr();
        for (int c = 0; c < kColourCount; ++c) {
            const double y = 11 + 12 * c;
            Groove(cr, 15, y + 1, 180, 9, c + 1, false, pulse);
            // The zero slot and the goal cell at score 18.
            cairo_arc(cr, 8, y + 5.5, 3.5, 0, 6.2832);
            cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
            cairo_fill(cr);
            // The groove runs from 15 to 195 in cells of 10, so its 18th cell starts at 185; this
            // rectangle tints that cell.
            cairo_rectangle(cr, 184.5, y + 1.5, 10, 8);
            SetColour(cr, WithAlpha(Mix(design.metal, {1, 0.9, 0.5, 1}, 0.4), 0.35 + 0.3 * pulse));
            cairo_fill(cr);
        }
        strip.Paint(box, 2, frame * 90);
    }
    return strip;
}

// Team and solo board; `left` is the board of seat 0, whose first column
// (scores 1..18) lies on the right, nearer the middle of the screen.
Canvas TeamBoard(int d, bool left) {
    const Design& design = DesignOf(d);
    Canvas strip(182, 1116);
    // The two column groups swap sides between the boards, but the colours run left to right in
    // the same order on both.
    const double firstX = left ? 96 : 17;
    const double secondX = left ? 17 : 96;
    for (int frame = 0; frame < 4; ++frame) {
        const double pulse = PulseOf(frame);
        Canvas box(182, 279);
        BoardPlate(box, design, 0, 0, 182, 279, pulse);
        cairo_t* cr = box.Cr();
        for (int c = 0; c < kColourCount; ++c) {
            const double a = firstX + 12 * c;
            const double b = secondX + 12 * c;
            // The first column spans 85 to 275 and has 19 cells, the second spans 5 to 185 and has
            // 18. Their symbols sit at the free ends: above the first groove at 76, below the
            // second at 194.
            Groove(cr, a, 85, 10, 190, c + 1, true, pulse);
            Groove(cr, b, 5, 10, 180, c + 1, true, pulse);
            // Symbols name the columns for readers who cannot tell the hues apart.
            DrawSymbol(cr, c + 1, a + 5, 76, 4.2);
            DrawSymbol(cr, c + 1, b + 5, 194, 4.2);
            // Marks the topmost cell of the second column, so scores there rise from bottom to
            // top.
            cairo_rectangle(cr, b + 1, 5.5, 8, 9);
            SetColour(cr, WithAlpha(Mix(design.metal, {1, 0.9, 0.5, 1}, 0.4), 0.35 + 0.3 * pulse));
            cairo_fill(cr);
        }
        strip.Paint(box, 0, frame * 279);
    }
    return strip;
}

}  // namespace

void GeneratePanels(ImageSet& images) {
    // Design numbers start at 1 and include kDesignCount.
    for (int d = 1; d <= kDesignCount; ++d) {
        const std::string n = std::to_string(d);
        images.Png("Images/Player/inactive_" + n + ".png", PlayerPanel(d, false), d);
        images.Png("Images/Player/active_" + n + ".png", PlayerPanel(d, true), d);
        images.Png("Images/Player/message_" + n + ".png", MessageIcon(d), d);
        images.Png("Images/Player/teamicon_1_" + n + ".png", TeamIcon(1, d), d);
        images.Png("Images/Player/teamicon_2_" + n + ".png", TeamIcon(2, d), d);
        images.Png("Images/Scoreboards/highlighted_" + n + ".png", NormalBoard(d), d);
        images.Png("Images/Scoreboards/highlighted_team_" + n + "l.png", TeamBoard(d, true), d);
        images.Png("Images/Scoreboards/highlighted_team_" + n + "r.png", TeamBoard(d, false), d);
    }
}

}  // namespace hexalume::assets
