/*
 * Draws the small pieces of the game's picture set: board fields in their various states, rack
 * pieces, the bonus banner and the tutorial arrows. GenerateFields drives it: per colour it calls
 * the token helpers, then it calls the shared ones once, and each returned Canvas goes straight to
 * the ImageSet with its path. Animations are vertical strips, where a frame is drawn on its own
 * canvas and then painted at frame number times frame height. Board pictures must leave the
 * corners outside the hexagon empty, which ClipToField or a cairo clip takes care of.
 */
#include <cmath>
#include <string>

#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"
#include "tools/assetgen/images/Text.h"

namespace hexalume::assets {

namespace {

// Everything outside the field's hexagon is cleared, so that a field box can
// be laid over its neighbours without touching them.
void ClipToField(Canvas& canvas, double y) {
    cairo_t* cr = canvas.Cr();
    // Save and restore keep the CLEAR operator and the even-odd rule from leaking into later
    // drawing; the strips go on using this same context for their next frame.
    cairo_save(cr);
    cairo_rectangle(cr, 0, y, kFieldWidth, kFieldHeight);
    // The hexagon joins the rectangle in one path. Under the even-odd rule a point inside both
    // counts twice and is left out, so the fill clears just the four corners and keeps the piece.
    PointyHex(0, y, kFieldWidth, kFieldHeight)(cr, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
}

Canvas PlacedHalf(int k) {
    Canvas canvas(kFieldWidth, kFieldHeight);
    DrawToken(canvas, k, 0, 0, kFieldWidth, kFieldHeight);
    // The default look has a drop shadow; whatever part of it falls into the box corners would
    // darken the neighbouring fields, so it is cut away here.
    ClipToField(canvas, 0);
    return canvas;
}

// The preview: the piece hovering, lighter and see-through, with a bright edge.
Canvas PreviewHalf(int k) {
    Canvas canvas(kFieldWidth, kFieldHeight);
    TokenLook look;
    look.light = 0.35;
    look.alpha = 0.78;
    look.shadow = false;
    DrawToken(canvas, k, 0, 0, kFieldWidth, kFieldHeight, look);
    const Shape edge = PointyHex(0, 0, kFieldWidth, kFieldHeight);
    // A stroke is centred on its path: 2 pixels wide at inset 1.6, it covers 0.6 to 2.6 pixels
    // inside the outline, so the clip below does not thin it.
    edge(canvas.Cr(), 1.6);
    cairo_set_source_rgba(canvas.Cr(), 1, 1, 0.92, 0.95);
    cairo_set_line_width(canvas.Cr(), 2);
    cairo_set_line_join(canvas.Cr(), CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(canvas.Cr());
    ClipToField(canvas, 0);
    return canvas;
}

// Frame 0 marks the halves just placed; frames 1..3 light a counted field.
Canvas CountedStrip(int k) {
    Canvas strip(kFieldWidth, kFieldHeight * 4);
    for (int frame = 0; frame < 4; ++frame) {
        const double y = frame * kFieldHeight;
        Canvas box(kFieldWidth, kFieldHeight);
        TokenLook look;
        // Brightness per frame is 0.1, 0.25, 0.5 and 0.75, so the freshly placed piece is the
        // darkest and the counted ones climb evenly.
        look.light = frame == 0 ? 0.1 : 0.25 * frame;
        DrawToken(box, k, 0, 0, kFieldWidth, kFieldHeight, look);
        const Shape edge = PointyHex(0, 0, kFieldWidth, kFieldHeight);
        cairo_t* cr = box.Cr();
        if (frame == 0) {
            // A white ring around the new piece.
            edge(cr, 1.5);
            cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
            cairo_set_line_width(cr, 2.4);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        } else {
            edge(cr, 1.4);
            // Over frames 1 to 3 the edge grows from alpha 0.55 to 0.95 and from 2 to 4 pixels
            // wide. At 4 pixels it reaches 0.6 pixels past the outline, and ClipToField trims
            // that.
            cairo_set_source_rgba(cr, 1, 0.95, 0.6, 0.35 + 0.2 * frame);
            cairo_set_line_width(cr, 1 + frame);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke(cr);
        }
        strip.Paint(box, 0, y);
        // Clearing is limited to the 56 rows starting at y, so the frames already in the strip
        // stay intact.
        ClipToField(strip, y);
    }
    return strip;
}

Canvas AllowedStrip() {
    Canvas strip(kFieldWidth, kFieldHeight * 4);
    // The loop starts at 1: frame 0 gets no drawing, so the first 56 rows stay as the new canvas
    // has them. The other frames stack a faint fill, a blurred halo and a thin sharp outline, all
    // growing stronger with the frame number.
    for (int frame = 1; frame < 4; ++frame) {
        const double y = frame * kFieldHeight;
        Canvas box(kFieldWidth, kFieldHeight);
        const Shape edge = PointyHex(0, 0, kFieldWidth, kFieldHeight);
        cairo_t* cr = box.Cr();
        edge(cr, 3);
        cairo_set_source_rgba(cr, 1, 0.9, 0.45, 0.12 * frame);
        cairo_fill(cr);
        Canvas halo(kFieldWidth, kFieldHeight);
        edge(halo.Cr(), 3);
        cairo_set_source_rgba(halo.Cr(), 1, 0.85, 0.3, 1);
        cairo_set_line_width(halo.Cr(), 3 + frame);
        cairo_stroke(halo.Cr());
        // Integer division makes the blur 1, 2 and 2 for frames 1, 2 and 3.
        halo.Blur(1 + frame / 2);
        box.Paint(halo, 0, 0, 0.45 + 0.18 * frame);
        edge(cr, 2.5);
        cairo_set_source_rgba(cr, 1, 0.97, 0.8, 0.5 + 0.16 * frame);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        strip.Paint(box, 0, y);
        ClipToField(strip, y);
    }
    return strip;
}

Canvas DisabledField() {
    Canvas canvas(kFieldWidth, kFieldHeight);
    cairo_t* cr = canvas.Cr();
    const Shape hex = PointyHex(0, 0, kFieldWidth, kFieldHeight);
    hex(cr, 0);
    cairo_set_source_rgba(cr, 0.02, 0.02, 0.04, 0.62);
    // The fill keeps its path so that the same hexagon can become the clip. The stripes are
    // thereby confined to the field, and no ClipToField is needed afterwards.
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    // The stripes run at 45 degrees, 7 pixels apart. Starting at i = -8, from (-56, 0) to (0, 56),
    // makes them reach the lower left corner too.
    for (int i = -8; i < 16; ++i) {
        cairo_move_to(cr, i * 7, 0);
        cairo_line_to(cr, i * 7 + 56, 56);
    }
    cairo_set_source_rgba(cr, 0, 0, 0, 0.28);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    return canvas;
}

Canvas RackHalf(int k, bool selected) {
    Canvas canvas(37, 33);
    TokenLook look;
    look.flat = true;
    look.margin = 1;
    look.bevel = 3;
    look.symbolScale = 0.32;
    look.light = selected ? 0.3 : 0;
    if (selected) {
        look.shadow = false;
    }
    DrawToken(canvas, k, 0, 0, 37, 33, look);
    if (selected) {
        const Shape edge = FlatHex(0, 0, 37, 33);
        // Two pixels wide at inset 1, the golden edge lies flush with the outline. This matters
        // because rack pictures are not clipped afterwards.
        edge(canvas.Cr(), 1);
        cairo_set_source_rgba(canvas.Cr(), 1, 0.88, 0.4, 1);
        cairo_set_line_width(canvas.Cr(), 2);
        cairo_set_line_join(canvas.Cr(), CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(canvas.Cr());
    }
    return canvas;
}

Canvas BonusBanner() {
    Canvas strip(136, 160);
    for (int frame = 0; frame < 4; ++frame) {
        Canvas box(136, 40);
        cairo_t* cr = box.Cr();
        // Strength drives the whole pulse: ribbon and text colour are mixed by it and the glow
        // grows with it. Frame 0 is the resting state without a glow.
        const double strengths[4] = {0, 0.25, 0.6, 1.0};
        const double strength = strengths[frame];
        // The picture's left part lies over the board's frame: the ribbon starts right of it.
        const Shape ribbon = [](cairo_t* c, double inset) {
            // Six corners, clockwise from the top left. The middle points at x 122 and 58 lie 8
            // pixels inside the ends, which cuts a notch into both sides of the ribbon.
            const double points[] = {50 + inset,  5 + inset,  130 - inset, 5 + inset,
                                     122 - inset, 20,         130 - inset, 35 - inset,
                                     50 + inset,  35 - inset, 58 + inset,  20};
            cairo_move_to(c, points[0], points[1]);
            for (int i = 1; i < 6; ++i) {
                cairo_line_to(c, points[2 * i], points[2 * i + 1]);
            }
            cairo_close_path(c);
        };
        if (frame > 0) {
            Glow(box, ribbon, {1, 0.85, 0.3, 1}, 2 + frame, 0.3 + 0.7 * strength, 2 * strength);
        }
        BevelStyle style;
        style.bevel = 2.5;
        style.gloss = 0.2 + 0.1 * frame;
        Bevel(cr, ribbon, 50, 5, 80, 30,
              Mix(FromBytes(110, 16, 30), FromBytes(255, 128, 84), strength), style);
        TextStyle text;
        text.size = 11;
        text.bold = true;
        text.colour = Mix(FromBytes(255, 226, 140), FromBytes(255, 255, 235), strength);
        text.shadow = 1.5;
        DrawTextCentred(cr, "Bonus turn!", text, 54, 20, 72);
        // Not even the glow's faint edge may reach over the board's frame.
        cairo_save(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        // Columns 0 to 43 are emptied. The ribbon starts at x 50, so the glow keeps 6 pixels on
        // its left.
        cairo_rectangle(cr, 0, 0, 44, 40);
        cairo_fill(cr);
        cairo_restore(cr);
        strip.Paint(box, 0, frame * 40);
    }
    return strip;
}

// Arrows pointing from the two fields of the learner's token up towards the
// start field they touch, pulsing over three frames.
Canvas TutorialArrows() {
    Canvas strip(137, 237);
    for (int frame = 0; frame < 3; ++frame) {
        Canvas box(137, 79);
        // Both ends rise by 0, 3 and 6 pixels, so an arrow moves without changing its length or
        // angle.
        const double lift = frame * 3.0;
        const double alpha = 0.55 + 0.2 * frame;
        for (int side = 0; side < 2; ++side) {
            const double sx = side == 0 ? 36 : 102;
            const double sy = 66 - lift;
            const double tx = side == 0 ? 60 : 78;
            const double ty = 14 - lift;
            const double angle = std::atan2(ty - sy, tx - sx);
            // Shaft and head overlap, so they are drawn opaque on a canvas of their own and faded
            // together; drawn see-through, the overlap would show as a brighter patch.
            Canvas arrow(137, 79);
            cairo_t* a = arrow.Cr();
            cairo_move_to(a, sx, sy);
            // The shaft stops 10 pixels short of the tip, so its round cap ends under the head
            // instead of blunting the point.
            cairo_line_to(a, tx - 10 * std::cos(angle), ty - 10 * std::sin(angle));
            cairo_set_line_width(a, 5);
            cairo_set_line_cap(a, CAIRO_LINE_CAP_ROUND);
            cairo_set_source_rgba(a, 1, 0.92, 0.5, 1);
            cairo_stroke(a);
            cairo_move_to(a, tx, ty);
            // The head's back corners lie 16 pixels from the tip, 0.45 radians to either side of
            // the shaft, which makes it about 14 pixels long and 14 wide.
            cairo_line_to(a, tx - 16 * std::cos(angle - 0.45), ty - 16 * std::sin(angle - 0.45));
            cairo_line_to(a, tx - 16 * std::cos(angle + 0.45), ty - 16 * std::sin(angle + 0.45));
            cairo_close_path(a);
            cairo_fill(a);
            Canvas halo(137, 79);
            halo.Paint(arrow, 0, 0);
            halo.Blur(3);
            box.Paint(halo, 0, 0, alpha);
            box.Paint(halo, 1.5, 2, 0.25);
            box.Paint(arrow, 0, 0, alpha);
        }
        strip.Paint(box, 0, frame * 79);
    }
    return strip;
}

}  // namespace

void GenerateFields(ImageSet& images) {
    for (int k = 1; k <= kColourCount; ++k) {
        const std::string n = std::to_string(k);
        // No design is passed, so these pictures count as shared by all designs. A failure is
        // recorded in the ImageSet and does not stop the remaining ones.
        images.Png("Images/HexFields/" + n + ".png", PlacedHalf(k));
        images.Png("Images/HexFields/" + n + "_sel.png", PreviewHalf(k));
        images.Png("Images/HexFields/" + n + "_counted.png", CountedStrip(k));
        images.Png("Images/HexFieldsRack/" + n + ".png", RackHalf(k, false));
        images.Png("Images/HexFieldsRack/" + n + "_sel.png", RackHalf(k, true));
    }
    images.Png("Images/HexFields/allowedfields.png", AllowedStrip());
    images.Png("Images/HexFields/disabled.png", DisabledField());
    images.Png("Images/Animation/bonusturn.png", BonusBanner());
    images.Png("Images/Tutorial/arrows.png", TutorialArrows());
}

}  // namespace hexalume::assets
