#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tools/assetgen/images/Canvas.h"

namespace hexalume::assets {

// A small picture of a tutorial page: how tall it is at the column's width, and
// how to draw it with its top-left corner at (x, y).
struct TutorialPicture {
    double height = 0;
    std::function<void(Canvas& canvas, double x, double y)> draw;
};

// The picture a page's "[name arguments]" asks for, `width` pixels wide; false
// with `error` for an unknown name or arguments that do not fit it.
//   token C1 C2        a token lying flat, colours by name (red, green, ...)
//   rack               the learner's rack, the green double in the second slot lit
//   mouse left|right   a mouse with that button lit
//   lines              a half and the five lines that lead away from it
//   count              a placed half counting 2 + 3 fields of its colour
//   scores S1..S6      one score board, colours in board order, the weakest marked
//   compare A1..A6 B1..B6   two score boards side by side
//   startfields        the two-player board with its six start fields
//   rings              the whole board, its areas for two, three and four players
//   sign people|person|hourglass|computer   a large pictogram
bool MakeTutorialPicture(const std::vector<std::string>& words, double width,
                         TutorialPicture& picture, std::string& error);

}  // namespace hexalume::assets
