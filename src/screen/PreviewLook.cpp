/*
 * Makes the two pictures the placement preview needs for a refused click, working on wxImage
 * pixels and returning bitmaps. RefusedRim strokes a hexagon onto a transparent image, while Ghost
 * greys and fades a copy of an existing field picture. Neither keeps any state.
 */
#include "screen/PreviewLook.h"

#include <memory>

#include <wx/graphics.h>
#include <wx/image.h>

#include "screen/BoardGeometry.h"

namespace hexalume::previewlook {

namespace {

using G = BoardGeometry;

constexpr double kRimWidth = 3.5;
constexpr double kGhostAlpha = 0.45;
constexpr double kGhostGrey = 0.35;

}  // namespace

wxBitmap RefusedRim() {
    wxImage image(G::kFieldWidth, G::kFieldHeight);
    image.InitAlpha();
    std::fill_n(image.GetAlpha(), G::kFieldWidth * G::kFieldHeight, 0);
    {
        // The context may write its drawing back to the image only when destroyed, so this block
        // must end before the image is converted.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            // Gives 3.25. The dark stroke is 6 wide and reaches 3 to each side, so the upright
            // sides stay just inside the picture.
            const double inset = kRimWidth / 2 + 1.5;
            const double r = G::kHalfWidth, h = G::kSlope, s = G::kSide, w = G::kFieldWidth,
                         hh = G::kFieldHeight;
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(r, inset);
            path.AddLineToPoint(w - inset, h + inset / 2);
            path.AddLineToPoint(w - inset, h + s - inset / 2);
            path.AddLineToPoint(r, hh - inset);
            path.AddLineToPoint(inset, h + s - inset / 2);
            path.AddLineToPoint(inset, h + inset / 2);
            path.CloseSubpath();
            // A dark edge under the red keeps the rim visible on red and orange tokens.
            gc->SetPen(
                gc->CreatePen(wxGraphicsPenInfo(wxColour(20, 10, 10, 200)).Width(kRimWidth + 2.5)));
            gc->StrokePath(path);
            gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(kRefusedRim).Width(kRimWidth)));
            gc->StrokePath(path);
        }
    }
    return wxBitmap(image);
}

wxBitmap Ghost(const wxBitmap& half) {
    if (!half.IsOk()) {
        return wxBitmap();
    }
    wxImage image = half.ConvertToImage();
    if (!image.HasAlpha()) {
        image.InitAlpha();
    }
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.GetAlpha();
    const int pixels = image.GetWidth() * image.GetHeight();
    for (int i = 0; i < pixels; ++i) {
        unsigned char* p = rgb + 3 * i;
        // Taken before the channels change. For (200, 0, 0) the grey is 60, and moving 35% of the
        // way there gives about (151, 21, 21).
        const double grey = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        for (int c = 0; c < 3; ++c) {
            p[c] = static_cast<unsigned char>(p[c] + (grey - p[c]) * kGhostGrey);
        }
        // Scales the existing alpha, so transparent corners stay transparent and 255 becomes 114.
        alpha[i] = static_cast<unsigned char>(alpha[i] * kGhostAlpha);
    }
    return wxBitmap(image);
}

}  // namespace hexalume::previewlook
