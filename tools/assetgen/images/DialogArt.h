#pragma once

#include <string>

#include "tools/assetgen/images/Canvas.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/Text.h"

namespace hexalume::assets {

// An opaque dialog picture: metal frame, dark graded panel and, when given,
// a title centred in the band from y `titleTop` down.
Canvas DialogPanel(int width, int height, const std::string& title, double titleTop = 12,
                   double titleSize = 26);

// A dialog's gold frame, bevelled `bevel` pixels deep along `frame`, and the face inside
// it (`inner`): the graded panel under a faint honeycomb, with soft light from the upper
// left when `light` is set, and a shadow along the frame.
void DialogFrame(cairo_t* cr, const Shape& frame, const Shape& inner, double width, double height,
                 double bevel, bool light);

// Text in the house style: normal body text, a gold caption, a muted hint.
TextStyle BodyText(double size = 15);
TextStyle CaptionText(double size = 15);
TextStyle HintText(double size = 13);

// A recessed box for a text field, list or table at exactly that rectangle.
void FieldWell(cairo_t* cr, double x, double y, double width, double height);
// The scrolling credits text (500 x 1000), opaque on the text window's colour.
Canvas CreditsText();

// A faint engraved line across the panel.
void Divider(cairo_t* cr, double x, double y, double width);

}  // namespace hexalume::assets
