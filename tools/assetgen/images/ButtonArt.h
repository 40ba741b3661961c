#pragma once

#include <functional>
#include <vector>

#include "tools/assetgen/images/Canvas.h"
#include "tools/assetgen/images/Draw.h"

namespace hexalume::assets {

// The look of one frame of a button strip.
enum class ButtonState { Normal, Hover, Selected, Pressed, Disabled, Checked, CheckedDisabled };

// The frame order of a five-frame push button strip.
const std::vector<ButtonState>& PushFrames();

// Colours of a state in the house style.
struct StateColours {
    Rgba face;
    Rgba rim;
    Rgba ink;  // labels and pictograms
    double glow = 0;
    bool sunken = false;
};
StateColours ColoursOf(ButtonState state);

// Draws the content (label, pictogram) of a frame; (dx, dy) is the press offset.
using ButtonContent = std::function<void(cairo_t* cr, ButtonState state,
                                         const StateColours& colours, double dx, double dy)>;

// One frame: shadow, optional glow, metal rim, graded face, then the content.
// The shape's box is (x, y, width, height) inside a frame of frameWidth x frameHeight.
Canvas ButtonFrame(int frameWidth, int frameHeight, const Shape& shape, double x, double y,
                   double width, double height, ButtonState state, const ButtonContent& content,
                   double bevel = 3);

// Stacks frames vertically into a strip.
Canvas StackFrames(const std::vector<Canvas>& frames);

// A centred label in the state's ink, made smaller where it would come
// closer than `padding` to either side of the box.
void DrawLabel(cairo_t* cr, const char* text, double size, double x, double centreY, double width,
               const StateColours& colours, double dx, double dy, double padding = 6);

}  // namespace hexalume::assets
