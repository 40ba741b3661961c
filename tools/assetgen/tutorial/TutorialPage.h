#pragma once

#include <string>

#include "tools/assetgen/images/Canvas.h"
#include "tools/assetgen/tutorial/TutorialText.h"

namespace hexalume::assets {

// A page is drawn with its lower-right corner at the screen's (1024 x 768); every
// page has the same size, so that changing pages repaints exactly the old one.
constexpr int kTutorialPageWidth = 256;
constexpr int kTutorialPageHeight = 768;

// The part of the page that lies under the board window (screen x below 908, y
// below 666) is never seen; the page leaves it transparent. What shows is a
// column along the right edge of the screen and, below the board, a band that
// holds the two page buttons ("small_back" at screen (770, 708), "small_next"
// at (903, 708), 96 x 40 each).
constexpr int kTutorialHiddenRight = 140;
constexpr int kTutorialHiddenBottom = 666;
// The bottom rows are not repainted when the page changes (the buttons lie there):
// they are the same on every page.
constexpr int kTutorialFixedRows = 63;
// Where the bonus banner appears during a match (screen y 359 to 399): no text there.
constexpr int kTutorialBannerTop = 359;
constexpr int kTutorialBannerBottom = 399;
// The column's text, in page coordinates.
constexpr int kTutorialTextLeft = 150;
constexpr int kTutorialTextWidth = 100;

// Draws one page; false with `error` when a picture is unknown or the content does
// not fit the column (a word wider than a line, or text below the column's end).
bool DrawTutorialPage(const TutorialPage& page, Canvas& canvas, std::string& error);

}  // namespace hexalume::assets
