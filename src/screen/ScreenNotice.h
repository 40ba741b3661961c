#pragma once

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

class wxDC;

namespace hexalume {

// A short message over the middle of the board: a seat that ran out of time, a game
// that was just loaded, the time budget of a timed match that starts. Drawn once into a
// picture when shown, so that every frame only blits it.
class ScreenNotice {
  public:
    enum class Kind { None, OutOfTime, Loaded, TimeBudget };

    // The centre of the board window on the game screen; notices are centred on it.
    static inline const wxPoint kCentre{518, 343};

    void Show(Kind kind, const wxString& text);
    void Hide();

    Kind Current() const { return m_kind; }
    bool IsShown() const { return m_kind != Kind::None; }
    const wxString& Text() const { return m_text; }
    // Where it lies on the game screen; empty while nothing is shown.
    wxRect Rect() const { return IsShown() ? m_rect : wxRect(); }

    // Draws the notice with the game screen's (0, 0) at `origin`.
    void Draw(wxDC& dc, const wxPoint& origin) const;

  private:
    Kind m_kind = Kind::None;
    wxString m_text;
    wxBitmap m_picture;
    wxRect m_rect;
};

}  // namespace hexalume
