/*
 * Renders a short message into a picture once and blits it on request. Show measures the text,
 * paints plate, rim and text into a transparent image and stores the bitmap with its place around
 * kCentre; Draw only adds the caller's origin. Hide resets the kind, on which IsShown, Rect and
 * Draw depend.
 */
#include "screen/ScreenNotice.h"

#include <algorithm>
#include <memory>

#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>

namespace hexalume {

namespace {

constexpr int kTextPoints = 20;
constexpr int kPaddingX = 34;
constexpr int kHeight = 64;
constexpr double kCorner = 14;
const wxColour kPlate(24, 28, 44, 235);
const wxColour kOutOfTimeRim(235, 70, 60);
const wxColour kLoadedRim(214, 170, 90);
const wxColour kTimeBudgetRim(110, 170, 235);
const wxColour kText(250, 246, 236);

}  // namespace

void ScreenNotice::Show(Kind kind, const wxString& text) {
    if (kind == Kind::None) {
        Hide();
        return;
    }
    m_kind = kind;
    m_text = text;
    const wxFont font(wxFontInfo(kTextPoints).Bold());
    // The text's width decides the plate's: measured on a scratch picture first.
    wxDouble textWidth = 0;
    wxDouble textHeight = 0;
    {
        wxImage scratch(8, 8);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(scratch));
        if (gc) {
            gc->SetFont(font, kText);
            gc->GetTextExtent(text, &textWidth, &textHeight);
        }
    }
    // A text 200 wide gives 200 + 2 * 34 = 268. From 692 on the cap of 760 holds and the padding
    // shrinks.
    const int width = std::min(760, static_cast<int>(textWidth) + 2 * kPaddingX);
    wxImage image(width, kHeight);
    image.InitAlpha();
    // Starts fully transparent, so the area outside the rounded corners lets the board show
    // through.
    std::fill_n(image.GetAlpha(), width * kHeight, 0);
    {
        // The context must end before the bitmap is made, as its drawing reaches the image by
        // then.
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(image));
        if (gc) {
            gc->SetAntialiasMode(wxANTIALIAS_DEFAULT);
            const wxColour rim = kind == Kind::OutOfTime    ? kOutOfTimeRim
                                 : kind == Kind::TimeBudget ? kTimeBudgetRim
                                                            : kLoadedRim;
            gc->SetBrush(gc->CreateBrush(wxBrush(kPlate)));
            gc->SetPen(gc->CreatePen(wxGraphicsPenInfo(rim).Width(3)));
            // The inset of 2 leaves room for the outer half of the 3 pixel rim.
            gc->DrawRoundedRectangle(2, 2, width - 4, kHeight - 4, kCorner);
            gc->SetFont(font, kText);
            gc->DrawText(text, (width - textWidth) / 2, (kHeight - textHeight) / 2);
        }
    }
    m_picture = wxBitmap(image);
    m_rect = wxRect(kCentre.x - width / 2, kCentre.y - kHeight / 2, width, kHeight);
}

void ScreenNotice::Hide() {
    m_kind = Kind::None;
    m_text.clear();
    m_picture = wxNullBitmap;
}

void ScreenNotice::Draw(wxDC& dc, const wxPoint& origin) const {
    if (IsShown() && m_picture.IsOk()) {
        dc.DrawBitmap(m_picture, origin + m_rect.GetPosition(), true);
    }
}

}  // namespace hexalume
