#pragma once

#include <wx/window.h>

namespace hexalume {

// The round counter: "Round" and the round number (1-based, two digits). Named
// "RoundWindow"; drawn over the parent's background when the parent is a
// PaintedBackground.
class RoundWindow : public wxWindow {
  public:
    static constexpr int kSize = 70;

    RoundWindow(wxWindow* parent, const wxPoint& position);

    // The match's 0-based round; repaints only when it changed.
    void SetRound(int round);
    int Round() const { return m_round; }
    // The text shown below "Round": "01".."09", then "10", "11", ...
    static wxString RoundText(int round);

    // The text colour of a design number.
    void SetDesign(int design);
    const wxColour& TextColour() const { return m_textColour; }

    void Compose(wxDC& dc) const;

  private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    int m_round = 0;
    wxColour m_textColour;
};

}  // namespace hexalume
