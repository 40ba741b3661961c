/*
 * Draws button frames and joins them into strips. ButtonFrame looks up the colours of a state with
 * ColoursOf, paints shadow, glow, rim and face from the bottom up, and then calls the content
 * callback with those colours and the press offset. Callbacks use DrawLabel for text that has to
 * fit its box. StackFrames joins finished frames from top to bottom, so the order of the list it
 * gets decides the frame numbers in the strip.
 */
#include "tools/assetgen/images/ButtonArt.h"

#include <algorithm>

#include "tools/assetgen/images/Palette.h"
#include "tools/assetgen/images/ScreenLabels.h"
#include "tools/assetgen/images/Text.h"

namespace hexalume::assets {

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference. A state's place in it is its frame number: Normal is 0, Disabled is 4. The two
// Checked states are left out.
const std::vector<ButtonState>& PushFrames() {
    static const std::vector<ButtonState> kFrames = {ButtonState::Normal, ButtonState::Hover,
                                                     ButtonState::Selected, ButtonState::Pressed,
                                                     ButtonState::Disabled};
    return kFrames;
}

// The values in each return follow the member order of StateColours: face, rim, ink, glow, sunken.
// Pressed is the one state that sets sunken, which ButtonFrame turns into an inverted rim, a face
// that is dark at the top, and shifted content.
StateColours ColoursOf(ButtonState state) {
    const House& house = HouseStyle();
    switch (state) {
        case ButtonState::Normal:
            return {FromBytes(40, 54, 98), house.gold, FromBytes(248, 234, 196), 0, false};
        case ButtonState::Hover:
            return {FromBytes(62, 84, 146), FromBytes(255, 222, 140), FromBytes(255, 255, 245),
                    0.55, false};
        case ButtonState::Selected:
            return {FromBytes(120, 92, 40), FromBytes(255, 236, 160), FromBytes(255, 246, 214), 0.4,
                    false};
        case ButtonState::Pressed:
            return {FromBytes(22, 30, 58), FromBytes(176, 140, 70), FromBytes(226, 206, 150), 0,
                    true};
        case ButtonState::Disabled:
            return {FromBytes(56, 58, 64), FromBytes(104, 104, 108), FromBytes(128, 128, 134), 0,
                    false};
        case ButtonState::Checked:
            return {FromBytes(72, 98, 160), FromBytes(255, 226, 140), FromBytes(255, 228, 130),
                    0.45, false};
        case ButtonState::CheckedDisabled:
            return {FromBytes(70, 72, 80), FromBytes(130, 126, 112), FromBytes(170, 160, 130), 0,
                    false};
    }
    // The switch covers each enumerator, so only a value from outside the enum gets here.
    return {};
}

Canvas ButtonFrame(int frameWidth, int frameHeight, const Shape& shape, double x, double y,
                   double width, double height, ButtonState state, const ButtonContent& content,
                   double bevel) {
    const StateColours colours = ColoursOf(state);
    Canvas canvas(frameWidth, frameHeight);
    cairo_t* cr = canvas.Cr();
    if (state != ButtonState::Pressed) {
        // Kept below half opacity so that the hit test sees only the shape.
        DropShadow(canvas, shape, 1.2, 1.8, 1, state == ButtonState::Disabled ? 0.2 : 0.42);
    }
    if (colours.glow > 0) {
        Glow(canvas, shape, colours.rim, 2, colours.glow, 0.5);
    }
    BevelStyle rim;
    rim.bevel = bevel;
    rim.raised = !colours.sunken;
    rim.rimContrast = 0.5;
    rim.gloss = 0;
    Bevel(cr, shape, x, y, width, height, colours.rim, rim);
    // The save and restore pair confines the clip set below to the face; without it the content
    // would be clipped too.
    cairo_save(cr);
    // Inset by the bevel, so the rim painted just before stays visible around the face.
    shape(cr, bevel);
    cairo_pattern_t* face = cairo_pattern_create_linear(x, y, x, y + height);
    if (colours.sunken) {
        AddStop(face, 0, Lighten(colours.face, -0.3));
        AddStop(face, 1, Lighten(colours.face, 0.08));
    } else {
        AddStop(face, 0, Lighten(colours.face, 0.22));
        AddStop(face, 0.5, colours.face);
        AddStop(face, 1, Lighten(colours.face, -0.3));
    }
    cairo_set_source(cr, face);
    // Keeps the path, because the clip two lines down is made from it.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(face);
    cairo_clip(cr);
    if (!colours.sunken && state != ButtonState::Disabled) {
        // Gloss on the upper half of the face.
        cairo_pattern_t* gloss = cairo_pattern_create_linear(x, y, x, y + height * 0.55);
        // The gradient is slightly longer than the rectangle it fills, so the gloss still has an
        // alpha of about 0.04 where it stops and leaves a faint edge across the middle.
        AddStop(gloss, 0, {1, 1, 1, 0.22});
        AddStop(gloss, 1, {1, 1, 1, 0.02});
        cairo_rectangle(cr, x, y, width, height * 0.5);
        cairo_set_source(cr, gloss);
        cairo_fill(cr);
        cairo_pattern_destroy(gloss);
    } else if (colours.sunken) {
        cairo_pattern_t* inner = cairo_pattern_create_linear(x, y, x, y + 8);
        AddStop(inner, 0, {0, 0, 0, 0.45});
        AddStop(inner, 1, {0, 0, 0, 0});
        cairo_set_source(cr, inner);
        // Below y + 8 the gradient continues with its last, transparent stop, so painting the
        // whole clip darkens only the top eight pixels.
        cairo_paint(cr);
        cairo_pattern_destroy(inner);
    }
    cairo_restore(cr);
    const double offset = colours.sunken ? 1 : 0;
    content(cr, state, colours, offset, offset);
    return canvas;
}

// The first pass finds the size, the second paints. Five frames of 160 x 50 give a strip of 160 x
// 250; a frame narrower than the widest sits at the left.
Canvas StackFrames(const std::vector<Canvas>& frames) {
    int height = 0;
    int width = 0;
    for (const Canvas& frame : frames) {
        height += frame.Height();
        width = std::max(width, frame.Width());
    }
    Canvas strip(width, height);
    int y = 0;
    for (const Canvas& frame : frames) {
        strip.Paint(frame, 0, y);
        y += frame.Height();
    }
    return strip;
}

void DrawLabel(cairo_t* cr, const char* text, double size, double x, double centreY, double width,
               const StateColours& colours, double dx, double dy, double padding) {
    RecordScreenLabel(text);
    TextStyle style;
    style.size = size;
    style.bold = true;
    style.colour = colours.ink;
    style.shadow = colours.ink.r > 0.6 ? 1.2 : 0;
    // Long labels shrink until they fit inside the button's face.
    double w = 0;
    double h = 0;
    MeasureText(cr, text, style, w, h);
    // The condensed face is tried before the size is touched.
    if (w > width - 2 * padding) {
        style.condensed = true;
        MeasureText(cr, text, style, w, h);
    }
    // Steps down by half a point and stops at 9 whatever the width is then. A label that starts at
    // 9 or less, such as the 8.5 of the list tabs, is condensed at most.
    while (w > width - 2 * padding && style.size > 9) {
        style.size -= 0.5;
        MeasureText(cr, text, style, w, h);
    }
    DrawTextCentred(cr, text, style, x + dx, centreY + dy, width);
}

}  // namespace hexalume::assets
