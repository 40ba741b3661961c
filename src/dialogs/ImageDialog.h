#pragma once

#include <wx/dialog.h>

#include "dialogs/ButtonSet.h"
#include "dialogs/ButtonWindow.h"

namespace hexalume {

// Draws the screen as it looks now, the whole display, for a dialog's backdrop. The
// screens render themselves from their state: a capture of the display is not reliable.
class ScreenPainter {
  public:
    virtual ~ScreenPainter() = default;
    virtual void PaintScreen(wxDC& dc, const wxSize& displaySize) const = 0;
};

// The picture of the screen that a dialog lies on: darkened for the dialogs opened from
// the main menu, as it is for a dialog over a screen that stays visible.
wxBitmap MakeBackdrop(const ScreenPainter& screen, const wxSize& displaySize, bool darken);
inline wxBitmap MakeDarkBackdrop(const ScreenPainter& screen, const wxSize& displaySize) {
    return MakeBackdrop(screen, displaySize, true);
}

// The base of every dialog: borderless, as large as the display, one picture from
// Backgrounds/ in its centre over an optional backdrop, image buttons placed relative to
// the picture's top-left corner. Its result is wxID_OK (5100) or wxID_CANCEL (5101).
class ImageDialog : public wxDialog, public ButtonOwner, public PaintedBackground {
  public:
    ImageDialog(wxWindow* parent, const wxString& windowName, const wxString& pictureFile,
                const wxBitmap& backdrop = wxNullBitmap);

    // Top-left corner of the picture; the dialog's centre when the picture is missing.
    wxPoint Origin() const { return m_origin; }
    bool HasPicture() const { return m_picture.IsOk(); }
    // The picture's size; empty when it is missing.
    wxSize PictureSize() const { return HasPicture() ? m_picture.GetSize() : wxSize(); }
    ButtonSet& Buttons() { return m_buttons; }

    // A push button at `offset` from the picture's corner.
    ButtonWindow* AddButton(const wxString& buttonName, const wxPoint& offset, const wxSize& size,
                            ButtonSet::Action action);

    // Ends the modal loop with `result` (does nothing when not shown modally).
    void Finish(int result);
    // The result Escape ends the dialog with: wxID_CANCEL unless a dialog whose cancel
    // result would destroy something chooses the answer that keeps everything.
    void SetEscapeResult(int result) { m_escapeResult = result; }
    // Ends the dialog as Escape would.
    void Dismiss() { Finish(m_escapeResult); }

    // Draws what a paint shows, without the child windows: picture, backdrop, PaintOver.
    void Render(wxDC& dc);

    void OnButtonMouse(wxMouseEvent& event) override;
    void DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const override;

  protected:
    // Lets a dialog draw over its picture (e.g. moving content) on every paint.
    virtual void PaintOver(wxDC& dc);

  private:
    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxBitmap m_picture;
    wxBitmap m_composed;  // backdrop and picture, what every paint starts from
    wxPoint m_origin;
    ButtonSet m_buttons;
    int m_escapeResult = wxID_CANCEL;
};

static_assert(wxID_OK == 5100 && wxID_CANCEL == 5101, "callers test the dialog results");

}  // namespace hexalume
