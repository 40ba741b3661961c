#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

namespace hexalume {

// How the placement preview shows that a click there would be refused: the half as a
// faint ghost over a free field, and a red rim around every field it would cover, which
// leaves a token already lying there in plain view. Built once per design, so a frame
// only blits them.
namespace previewlook {

// The rim's colour; tests look for it in the frame.
inline const wxColour kRefusedRim(235, 40, 40);

// A 48 x 56 picture with only the red rim of the field's hexagon, transparent inside.
wxBitmap RefusedRim();

// `half` (a 48 x 56 field picture with alpha) faded and greyed, so the colour can still
// be told but does not look placed.
wxBitmap Ghost(const wxBitmap& half);

}  // namespace previewlook
}  // namespace hexalume
