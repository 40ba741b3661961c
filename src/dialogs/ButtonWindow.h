#pragma once

#include <array>

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "dialogs/ButtonStrip.h"

namespace hexalume {

// A window that owns image buttons: it receives every mouse event of its buttons,
// in its own coordinates, and runs the button handler on them.
class ButtonOwner {
  public:
    virtual ~ButtonOwner() = default;
    virtual void OnButtonMouse(wxMouseEvent& event) = 0;
};

// A window whose children look transparent: it draws its own picture under a rectangle
// of its client area, so a child can paint that piece first.
class PaintedBackground {
  public:
    virtual ~PaintedBackground() = default;
    // Draws the owner's picture under `rect` (owner coordinates) at (0, 0) of `dc`.
    virtual void DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const = 0;
};

// The image-strip button used by every screen. Its look is cut from
// Buttons/<name>.png; its mouse events go to the parent, which must be a ButtonOwner.
class ButtonWindow : public wxWindow {
  public:
    // Lock against clicks right after creation, so that a button appearing under the
    // pointer does not take the click that opened its screen.
    static constexpr int kInputLockMs = 200;

    ButtonWindow(wxWindow* parent, const wxPoint& position, const wxSize& size,
                 const wxString& buttonName, const wxBitmap& backgroundPiece = wxNullBitmap,
                 int ownerValue = 0);
    ~ButtonWindow() override;

    void SetNormal();
    void SetDisabled();
    void SetHover();  // push buttons only
    void SetPressed();
    void SetChecked() { SetPressed(); }
    void SetSelected();         // push buttons only
    void SetCheckedDisabled();  // toggles only

    int State() const { return m_state; }
    bool IsChecked() const { return m_state == kStatePressed; }
    bool IsNormal() const { return m_state == kStateNormal; }
    bool IsSelected() const { return m_state == kStateSelected || m_selectedLatch; }
    bool IsButtonEnabled() const { return m_state != kStateDisabled; }

    // Whether (x, y) in the parent's coordinates lies on the painted shape of the button.
    // Moves a push button between normal and hover as a side effect (and plays the
    // mouse-over sound on entering), as every button handler relies on.
    bool HitTestAt(int x, int y);

    const wxString& ButtonName() const { return m_buttonName; }
    int OwnerValue() const { return m_ownerValue; }
    ButtonKind Kind() const { return m_layout.kind; }
    bool IsPush() const { return m_layout.kind == ButtonKind::Push; }
    bool IsToggleButton() const { return IsToggle(m_layout.kind); }
    bool IsSilent() const { return m_silent; }
    void SetSilent(bool silent) { m_silent = silent; }
    bool IsInputLocked() const { return m_inputLock.IsRunning(); }

    void SetBackgroundPiece(const wxBitmap& piece);

    // Buttons never take the keyboard focus: keys stay with their screen.
    bool AcceptsFocus() const override { return false; }

    // Draws the current state's image (without the background) at `at` of `dc`.
    void DrawFace(wxDC& dc, const wxPoint& at) const;
    // Draws the whole window as it is painted: background piece (or the owner's picture),
    // the overlapping neighbours' images, then its own.
    void Render(wxDC& dc) const;

  private:
    void CutStrip();
    void ChangeState(int state);
    template <typename Visit>
    void ForEachOverlappingSibling(Visit visit) const;
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);

    wxString m_buttonName;
    wxBitmap m_backgroundPiece;
    int m_ownerValue = 0;
    int m_state = kStateNormal;
    bool m_selectedLatch = false;
    bool m_silent = false;
    StripLayout m_layout;
    std::array<wxBitmap, kButtonStateCount> m_stateImages;
    wxImage m_normalImage;  // frame 0, kept for the hit test's alpha
    wxTimer m_inputLock;
};

// The tooltip text a button of that name carries, empty for most buttons.
wxString TooltipForButton(const wxString& buttonName);

}  // namespace hexalume
