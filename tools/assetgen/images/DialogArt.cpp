/*
 * Draws with cairo what the dialog pictures have in common: the gold frame around a graded panel,
 * the house text styles, recessed boxes and engraved lines. DialogPanel makes a new canvas, fills
 * it, has the frame and title drawn on it and returns it, so callers add their own text and boxes
 * on top afterwards. Colours come mainly from HouseStyle(). A Shape only appends to the current
 * path, so the path must be empty when the frame is drawn.
 */
#include "tools/assetgen/images/DialogArt.h"

#include <algorithm>
#include <cmath>

#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/Palette.h"
#include "tools/assetgen/images/ScreenLabels.h"

namespace hexalume::assets {

void DialogFrame(cairo_t* cr, const Shape& frame, const Shape& inner, double width, double height,
                 double bevel, bool light) {
    const House& house = HouseStyle();
    BevelStyle rim;
    rim.bevel = bevel;
    rim.rimContrast = 0.55;
    rim.faceContrast = 0.15;
    rim.gloss = 0;
    Bevel(cr, frame, 0, 0, width, height, house.gold, rim);
    cairo_save(cr);
    inner(cr, 0);
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, 0, width * 0.3, height);
    AddStop(fill, 0, Lighten(house.panel, 0.06));
    AddStop(fill, 1, house.panelDark);
    cairo_set_source(cr, fill);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(fill);
    cairo_clip(cr);
    // A faint honeycomb watermark and, on dialogs, soft light from the upper left.
    for (int row = 0; row * 40 < height + 40; ++row) {
        for (int column = 0; column * 46 < width + 46; ++column) {
            const double x = column * 46 + (row % 2 != 0 ? 23 : 0) - 20;
            const double y = row * 40 - 20;
            // Columns stand one cell width (46) apart and rows 40 apart, about three quarters of
            // the cell height 53, so the cells interlock once odd rows shift by 23. The inset of 2
            // leaves a gap between neighbours. The whole pattern gathers in one path for a single
            // stroke.
            PointyHex(x, y, 46, 53)(cr, 2);
        }
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.025);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    if (light) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(width * 0.2, 0, 10, width * 0.2, 0,
                                                            std::max(width, height));
        AddStop(glow, 0, {1, 0.95, 0.85, 0.14});
        AddStop(glow, 1, {1, 0.95, 0.85, 0});
        cairo_set_source(cr, glow);
        cairo_paint(cr);
        cairo_pattern_destroy(glow);
    }
    // The clip is still the inner shape, so only the inward half of this 4 pixel line shows: a 2
    // pixel shadow along the frame.
    inner(cr, 0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    cairo_restore(cr);
}

Canvas DialogPanel(int width, int height, const std::string& title, double titleTop,
                   double titleSize) {
    const House& house = HouseStyle();
    Canvas canvas(width, height);
    cairo_t* cr = canvas.Cr();
    // Opaque everywhere: the corners get the frame's dark edge, never transparency.
    cairo_set_source_rgb(cr, 0.03, 0.03, 0.05);
    cairo_paint(cr);
    const Shape frame = RoundedRect(0, 0, width, height, 12);
    DialogFrame(cr, frame, RoundedRect(5, 5, width - 10, height - 10, 8), width, height, 5, true);
    // An empty title skips both the label and the text, so a dialog can set its own heading
    // elsewhere.
    if (!title.empty()) {
        RecordScreenLabel(title);
        TextStyle style;
        style.size = titleSize;
        style.bold = true;
        style.serif = true;
        style.shadow = 2;
        DrawGradientText(cr, title, style, 0, titleTop, width, Align::Centre, house.title,
                         FromBytes(214, 160, 70));
    }
    return canvas;
}

TextStyle BodyText(double size) {
    TextStyle style;
    style.size = size;
    style.colour = HouseStyle().text;
    style.shadow = 1;
    return style;
}

TextStyle CaptionText(double size) {
    TextStyle style;
    style.size = size;
    style.bold = true;
    style.colour = HouseStyle().title;
    style.shadow = 1;
    return style;
}

TextStyle HintText(double size) {
    TextStyle style;
    style.size = size;
    style.colour = HouseStyle().muted;
    return style;
}

void FieldWell(cairo_t* cr, double x, double y, double width, double height) {
    Well(cr, x, y, width, height, 4, HouseStyle().well);
}

// A dark row with a faint warm one directly beneath reads as a groove lit from above. It fills the
// rows y and y + 1, so whole-number positions keep it crisp.
void Divider(cairo_t* cr, double x, double y, double width) {
    cairo_rectangle(cr, x, y, width, 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.45);
    cairo_fill(cr);
    cairo_rectangle(cr, x, y + 1, width, 1);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.09);
    cairo_fill(cr);
}

}  // namespace hexalume::assets
