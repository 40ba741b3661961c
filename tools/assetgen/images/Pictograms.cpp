/*
 * Draws small single-colour symbols from a handful of cairo paths, with all coordinates given as
 * fractions of the size around a centre point. DrawPictogram sets up the drawing state, lets one
 * switch case build the shape, and then fills or strokes whatever path that case left behind.
 * Cases made of several layers paint the earlier ones themselves and leave only the last to the
 * common ending. The even-odd fill rule set at the start is what cuts holes, so parts that overlap
 * without meaning a hole have to be painted separately. The helpers at the top only add to the
 * path and never paint.
 */
#include "tools/assetgen/images/Pictograms.h"

#include <cmath>

#include "tools/assetgen/images/Draw.h"

namespace hexalume::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Adds a closed circle as a sub-path of its own; without the new sub-path cairo would draw a line
// from the current point to the start of the arc.
void Circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_close_path(cr);
}

// RoundedRect returns a shape that is called at once with no inset, which adds the box to the
// current path.
void RoundBox(cairo_t* cr, double x, double y, double w, double h, double r) {
    RoundedRect(x, y, w, h, r)(cr, 0);
}

// Adds a head and a half-disc for the shoulders. The head ends at cy - 0.05s and the shoulders
// begin at cy + 0.06s, so the two never overlap and the even-odd rule cuts nothing out of the
// figure.
void Person(cairo_t* cr, double cx, double cy, double s) {
    Circle(cr, cx, cy - s * 0.22, s * 0.17);
    cairo_new_sub_path(cr);
    // Angles grow clockwise on screen because y points down, so going from pi to 2 pi passes over
    // the top and leaves the flat side at the bottom.
    cairo_arc(cr, cx, cy + s * 0.38, s * 0.32, kPi, 2 * kPi);
    cairo_close_path(cr);
}

}  // namespace

void DrawPictogram(cairo_t* cr, Pictogram pictogram, double cx, double cy, double size,
                   const Rgba& colour) {
    const double s = size;
    // Save and restore keep the fill rule, line settings and colour from reaching the caller. The
    // path is not part of that state: one left open by the caller would be painted along with the
    // pictogram.
    cairo_save(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    SetColour(cr, colour);
    // Tells the common ending whether to fill or stroke the last path; a case that ends in lines
    // must clear it.
    bool fill = true;
    switch (pictogram) {
        case Pictogram::Play:
            cairo_move_to(cr, cx - s * 0.28, cy - s * 0.36);
            cairo_line_to(cr, cx + s * 0.38, cy);
            cairo_line_to(cr, cx - s * 0.28, cy + s * 0.36);
            cairo_close_path(cr);
            break;
        case Pictogram::Plus:
            cairo_rectangle(cr, cx - s * 0.1, cy - s * 0.38, s * 0.2, s * 0.76);
            // The upright is painted before the crossbar is added. In a single path the even-odd
            // rule would leave a hole where they cross.
            cairo_fill(cr);
            cairo_rectangle(cr, cx - s * 0.38, cy - s * 0.1, s * 0.76, s * 0.2);
            break;
        case Pictogram::People:
            Person(cr, cx + s * 0.16, cy - s * 0.06, s * 0.8);
            // The two figures overlap, so the back one is painted first for the same reason as the
            // bars of the plus.
            cairo_fill(cr);
            Person(cr, cx - s * 0.18, cy + s * 0.02, s * 0.8);
            break;
        case Pictogram::Disk:
            RoundBox(cr, cx - s * 0.38, cy - s * 0.38, s * 0.76, s * 0.76, s * 0.08);
            // Both rectangles lie inside the box and therefore become holes. The upper one shares
            // the box's top edge, which makes it a notch open to the top rather than a window.
            cairo_rectangle(cr, cx - s * 0.22, cy - s * 0.38, s * 0.4, s * 0.26);
            cairo_rectangle(cr, cx - s * 0.26, cy + s * 0.04, s * 0.52, s * 0.3);
            break;
        case Pictogram::Trophy:
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.38);
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.38);
            cairo_curve_to(cr, cx + s * 0.3, cy, cx + s * 0.12, cy + s * 0.08, cx + s * 0.06,
                           cy + s * 0.12);
            cairo_line_to(cr, cx + s * 0.06, cy + s * 0.26);
            cairo_line_to(cr, cx + s * 0.22, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.22, cy + s * 0.38);
            cairo_line_to(cr, cx - s * 0.06, cy + s * 0.26);
            cairo_line_to(cr, cx - s * 0.06, cy + s * 0.12);
            cairo_curve_to(cr, cx - s * 0.12, cy + s * 0.08, cx - s * 0.3, cy, cx - s * 0.3,
                           cy - s * 0.38);
            cairo_close_path(cr);
            // The cup is filled here because the handles that follow are stroked.
            cairo_fill(cr);
            cairo_arc(cr, cx - s * 0.3, cy - s * 0.18, s * 0.13, kPi / 2, 3 * kPi / 2);
            // Keeps the two handles apart; otherwise a line would run across the cup from the end
            // of the left arc to the start of the right one.
            cairo_new_sub_path(cr);
            // The negative direction takes the arc from pi/2 through 0, bulging to the right and
            // mirroring the left handle.
            cairo_arc_negative(cr, cx + s * 0.3, cy - s * 0.18, s * 0.13, kPi / 2, -kPi / 2);
            cairo_set_line_width(cr, s * 0.07);
            fill = false;
            break;
        case Pictogram::Folder:
            cairo_move_to(cr, cx - s * 0.4, cy - s * 0.28);
            cairo_line_to(cr, cx - s * 0.12, cy - s * 0.28);
            cairo_line_to(cr, cx - s * 0.04, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.4, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.4, cy + s * 0.32);
            cairo_line_to(cr, cx - s * 0.4, cy + s * 0.32);
            cairo_close_path(cr);
            break;
        case Pictogram::Book:
            cairo_move_to(cr, cx, cy - s * 0.26);
            cairo_curve_to(cr, cx - s * 0.14, cy - s * 0.36, cx - s * 0.3, cy - s * 0.36,
                           cx - s * 0.42, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.42, cy + s * 0.32);
            cairo_curve_to(cr, cx - s * 0.3, cy + s * 0.26, cx - s * 0.14, cy + s * 0.26, cx,
                           cy + s * 0.36);
            cairo_curve_to(cr, cx + s * 0.14, cy + s * 0.26, cx + s * 0.3, cy + s * 0.26,
                           cx + s * 0.42, cy + s * 0.32);
            cairo_line_to(cr, cx + s * 0.42, cy - s * 0.3);
            cairo_curve_to(cr, cx + s * 0.3, cy - s * 0.36, cx + s * 0.14, cy - s * 0.36, cx,
                           cy - s * 0.26);
            cairo_close_path(cr);
            cairo_fill(cr);
            cairo_move_to(cr, cx, cy - s * 0.22);
            cairo_line_to(cr, cx, cy + s * 0.3);
            // The spine is a translucent dark line over the filled pages. This replaces the
            // pictogram's colour until the restore at the end, so anything added to this case
            // afterwards would be dark as well.
            cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
            cairo_set_line_width(cr, s * 0.05);
            fill = false;
            break;
        case Pictogram::Star:
            SymbolPath(cr, Symbol::Star, cx, cy - s * 0.04, s * 0.46);
            break;
        case Pictogram::Gear:
            // Sixteen steps of 22.5 degrees alternate between the outer and the inner radius,
            // giving eight teeth. Each step draws an edge from angle a to a2, and a2 is the next
            // step's a, so the radius changes along a straight radial flank. Step 0, for example,
            // runs from 11.25 to 33.75 degrees at 0.42s, then step 1 starts at 33.75 degrees at
            // 0.31s.
            for (int i = 0; i < 16; ++i) {
                const double a = i * kPi / 8 + kPi / 16;
                const double r = (i % 2 == 0) ? s * 0.42 : s * 0.31;
                const double a2 = a + kPi / 8;
                if (i == 0) {
                    cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                } else {
                    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
                }
                cairo_line_to(cr, cx + r * std::cos(a2), cy + r * std::sin(a2));
            }
            cairo_close_path(cr);
            // Lies wholly inside the wheel, so the even-odd rule turns it into the axle hole.
            Circle(cr, cx, cy, s * 0.13);
            break;
        case Pictogram::Network:
            cairo_move_to(cr, cx, cy - s * 0.28);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.24);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.24);
            cairo_close_path(cr);
            cairo_set_line_width(cr, s * 0.07);
            // The connecting lines are stroked first; the discs added next sit on the triangle's
            // corners and cover the joints.
            cairo_stroke(cr);
            Circle(cr, cx, cy - s * 0.28, s * 0.13);
            Circle(cr, cx - s * 0.3, cy + s * 0.24, s * 0.13);
            Circle(cr, cx + s * 0.3, cy + s * 0.24, s * 0.13);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Pictogram::Door:
            cairo_rectangle(cr, cx - s * 0.32, cy - s * 0.4, s * 0.42, s * 0.8);
            // Door, arrow shaft and arrow head are painted one by one because the shaft starts
            // inside the door.
            cairo_fill(cr);
            cairo_move_to(cr, cx - s * 0.04, cy);
            cairo_line_to(cr, cx + s * 0.4, cy);
            cairo_set_line_width(cr, s * 0.1);
            cairo_stroke(cr);
            cairo_move_to(cr, cx + s * 0.42, cy);
            cairo_line_to(cr, cx + s * 0.24, cy - s * 0.16);
            cairo_line_to(cr, cx + s * 0.24, cy + s * 0.16);
            cairo_close_path(cr);
            break;
        case Pictogram::Person:
            Person(cr, cx, cy, s);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            break;
        case Pictogram::Computer:
            RoundBox(cr, cx - s * 0.4, cy - s * 0.36, s * 0.8, s * 0.52, s * 0.06);
            cairo_rectangle(cr, cx - s * 0.31, cy - s * 0.28, s * 0.62, s * 0.36);
            // The box and the smaller rectangle within it leave only the frame of the monitor. The
            // stand then starts at cy + 0.16s, exactly where the box ends, and the foot at cy +
            // 0.3s, where the stand ends.
            cairo_fill(cr);
            cairo_rectangle(cr, cx - s * 0.08, cy + s * 0.16, s * 0.16, s * 0.14);
            cairo_fill(cr);
            cairo_rectangle(cr, cx - s * 0.28, cy + s * 0.3, s * 0.56, s * 0.08);
            break;
        case Pictogram::NoPerson:
            Person(cr, cx, cy, s);
            cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
            cairo_set_line_width(cr, s * 0.05);
            // The figure is stroked as an outline, with a thinner line than the ring and bar drawn
            // over it.
            cairo_stroke(cr);
            Circle(cr, cx, cy, s * 0.42);
            cairo_move_to(cr, cx - s * 0.3, cy + s * 0.3);
            // The bar's ends lie about 0.424s from the centre (0.3 times the root of 2), so they
            // meet the ring of radius 0.42s.
            cairo_line_to(cr, cx + s * 0.3, cy - s * 0.3);
            cairo_set_line_width(cr, s * 0.08);
            fill = false;
            break;
        case Pictogram::Hourglass:
            cairo_move_to(cr, cx - s * 0.28, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.28, cy - s * 0.4);
            cairo_line_to(cr, cx + s * 0.04, cy);
            cairo_line_to(cr, cx + s * 0.28, cy + s * 0.4);
            cairo_line_to(cr, cx - s * 0.28, cy + s * 0.4);
            cairo_line_to(cr, cx - s * 0.04, cy);
            cairo_close_path(cr);
            cairo_set_line_width(cr, s * 0.07);
            // The glass is an outline only; the sand in its lower half is left for the final fill.
            cairo_stroke(cr);
            cairo_move_to(cr, cx - s * 0.16, cy + s * 0.34);
            cairo_line_to(cr, cx + s * 0.16, cy + s * 0.34);
            cairo_line_to(cr, cx, cy + s * 0.12);
            cairo_close_path(cr);
            break;
        case Pictogram::Cross:
            cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
            cairo_line_to(cr, cx + s * 0.3, cy + s * 0.3);
            cairo_move_to(cr, cx + s * 0.3, cy - s * 0.3);
            cairo_line_to(cr, cx - s * 0.3, cy + s * 0.3);
            // One stroke covers both lines, so a translucent colour does not get darker where they
            // cross.
            cairo_set_line_width(cr, s * 0.14);
            fill = false;
            break;
        case Pictogram::Chevron:
            cairo_move_to(cr, cx - s * 0.36, cy + s * 0.2);
            cairo_line_to(cr, cx, cy - s * 0.2);
            cairo_line_to(cr, cx + s * 0.36, cy + s * 0.2);
            // The path stays open and must be stroked: a fill would close it into a triangle.
            cairo_set_line_width(cr, s * 0.16);
            fill = false;
            break;
        case Pictogram::Send:
            cairo_move_to(cr, cx - s * 0.4, cy - s * 0.34);
            cairo_line_to(cr, cx + s * 0.42, cy);
            cairo_line_to(cr, cx - s * 0.4, cy + s * 0.34);
            cairo_line_to(cr, cx - s * 0.22, cy);
            cairo_close_path(cr);
            break;
        case Pictogram::MenuList:
            // Three rounded bars: a list of choices, not a way out.
            for (int bar = -1; bar <= 1; ++bar) {
                // The bars are centred at -0.3s, 0 and 0.3s and are 0.16s high, leaving gaps of
                // 0.14s. As they never overlap, one fill can paint all three. The corner radius
                // stays just under half the height.
                RoundBox(cr, cx - s * 0.38, cy + bar * s * 0.3 - s * 0.08, s * 0.76, s * 0.16,
                         s * 0.07);
            }
            break;
    }
    // Either call also empties the path, so nothing of the pictogram is left for the caller's next
    // drawing.
    if (fill) {
        cairo_fill(cr);
    } else {
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

}  // namespace hexalume::assets
