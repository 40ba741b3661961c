/*
 * Draws a small heading with the round number below it, sized to fit. SetRound and SetDesign store
 * a value and request a repaint, and Compose paints from those two fields over the parent's
 * background. Mouse events are passed to the parent and then left to the toolkit's default
 * handling.
 */
#include "screen/RoundWindow.h"

#include <wx/dcbuffer.h>

#include "screen/RackWindow.h"

namespace hexalume {

namespace {

constexpr int kTitlePoints = 14;
constexpr int kLargestPoints = 40;
constexpr int kSmallestPoints = 11;
// The same as the window's kSize; with the number starting at x = 0, the two need to change
// together.
constexpr int kNumberWidth = 70;
const wxPoint kTitleAt(4, 0);
const wxPoint kNumberAt(0, 14);

wxColour ColourOfDesign(int design) {
    switch (design) {
        case 0:
            return wxColour(227, 225, 226);
        case 1:
            return wxColour(232, 228, 220);
        // Every number other than 0 and 1 shares this colour, so an unknown design still gets one.
        default:
            return wxColour(233, 222, 221);
    }
}

}  // namespace

RoundWindow::RoundWindow(wxWindow* parent, const wxPoint& position)
    : m_textColour(ColourOfDesign(0)) {
    // Needed by the wxAutoBufferedPaintDC in OnPaint.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, wxSize(kSize, kSize), wxBORDER_NONE, "RoundWindow");
    Bind(wxEVT_PAINT, &RoundWindow::OnPaint, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_MOTION, wxEVT_ENTER_WINDOW, wxEVT_LEAVE_WINDOW}) {
        Bind(type, &RoundWindow::OnMouse, this);
    }
}

void RoundWindow::SetRound(int round) {
    if (round == m_round) {
        return;
    }
    m_round = round;
    Refresh(false);
}

wxString RoundWindow::RoundText(int round) {
    // Round 8 gives "09" and round 9 gives "10"; from 99 on the text has three digits.
    const int shown = round + 1;
    return wxString::Format(shown < 10 ? "0%i" : "%i", shown);
}

void RoundWindow::SetDesign(int design) {
    m_textColour = ColourOfDesign(design);
    Refresh(false);
}

void RoundWindow::Compose(wxDC& dc) const {
    DrawParentBackground(*this, dc);
    dc.SetTextForeground(m_textColour);
    dc.SetFont(wxFont(wxFontInfo(kTitlePoints).Family(wxFONTFAMILY_DEFAULT).Bold()));
    dc.DrawText("Round", kTitleAt);
    const wxString number = RoundText(m_round);
    // The largest size whose number fits the window's width.
    wxFont font(wxFontInfo(kSmallestPoints).Family(wxFONTFAMILY_DEFAULT));
    // Tries sizes from 40 down to 11 and stops at the first that fits. If none does, the font set
    // up above stays at 11 points and the number runs past the width.
    for (int points = kLargestPoints; points >= kSmallestPoints; --points) {
        const wxFont candidate(wxFontInfo(points).Family(wxFONTFAMILY_DEFAULT));
        dc.SetFont(candidate);
        if (dc.GetTextExtent(number).x <= kNumberWidth) {
            font = candidate;
            break;
        }
    }
    dc.SetFont(font);
    dc.DrawText(number, kNumberAt);
}

void RoundWindow::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Compose(dc);
}

void RoundWindow::OnMouse(wxMouseEvent& event) {
    PassMouseToScreen(*this, event);
    event.Skip();
}

}  // namespace hexalume
