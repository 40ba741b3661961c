/*
 * Centres a picture over a backdrop in a borderless window as large as the display and runs image
 * buttons on it. The constructor composes backdrop and picture once into m_composed; repaints and
 * child windows both copy from that bitmap, which is why the children look transparent. Mouse
 * events on the dialog and on its buttons meet in m_buttons, whose actions can close the dialog
 * through Finish().
 */
#include "dialogs/ImageDialog.h"

#include <wx/dcbuffer.h>
#include <wx/dcmemory.h>
#include <wx/display.h>

#include "dialogs/Backdrop.h"
#include "dialogs/ImageProvider.h"
#include "dialogs/WidgetHost.h"

namespace hexalume {

wxBitmap MakeBackdrop(const ScreenPainter& screen, const wxSize& displaySize, bool darken) {
    wxBitmap shot(displaySize, 24);
    {
        // The DC must be gone before the shot is returned or converted, hence the block.
        wxMemoryDC dc(shot);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        screen.PaintScreen(dc, displaySize);
    }
    if (!darken) {
        return shot;
    }
    wxImage image = shot.ConvertToImage();
    // The length passed is in pixels, not bytes; the image's data is changed in place.
    DarkenToGrey(image.GetData(), static_cast<std::size_t>(image.GetWidth()) *
                                      static_cast<std::size_t>(image.GetHeight()));
    return wxBitmap(image);
}

ImageDialog::ImageDialog(wxWindow* parent, const wxString& windowName, const wxString& pictureFile,
                         const wxBitmap& backdrop) {
    // wxAutoBufferedPaintDC in OnPaint() requires this style, which also keeps the toolkit from
    // erasing the window first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    const wxSize displaySize = wxGetDisplaySize();
    Create(parent, wxID_ANY, wxString(), wxPoint(0, 0), displaySize, wxBORDER_NONE, windowName);
    m_picture = ImageProvider::Get().Bitmap(ImageFolder::Backgrounds, pictureFile);
    if (m_picture.IsOk()) {
        // An 800 pixel wide picture on a 1920 pixel wide display starts at (1920 - 800) / 2 = 560.
        // Without a picture the origin is the display's centre, so the buttons still get a place.
        m_origin = wxPoint((displaySize.x - m_picture.GetWidth()) / 2,
                           (displaySize.y - m_picture.GetHeight()) / 2);
    } else {
        m_origin = wxPoint(displaySize.x / 2, displaySize.y / 2);
    }

    // Where neither backdrop nor picture lies the dialog is black rather than undefined.
    m_composed = wxBitmap(displaySize, 24);
    {
        wxMemoryDC dc(m_composed);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        if (backdrop.IsOk()) {
            dc.DrawBitmap(backdrop, 0, 0, false);
        }
        if (m_picture.IsOk()) {
            // Drawn with its mask, unlike the backdrop, so the backdrop shows through transparent
            // parts.
            dc.DrawBitmap(m_picture, m_origin, true);
        }
    }

    Bind(wxEVT_PAINT, &ImageDialog::OnPaint, this);
    // Every control has its fixed place; the toolkit's default would stretch a dialog's
    // only child over the whole window.
    Bind(wxEVT_SIZE, [](wxSizeEvent&) {});
    Bind(wxEVT_CHAR_HOOK, &ImageDialog::OnCharHook, this);
    for (const wxEventTypeTag<wxMouseEvent>& type :
         {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_LEFT_DCLICK, wxEVT_MOTION, wxEVT_ENTER_WINDOW,
          wxEVT_LEAVE_WINDOW}) {
        Bind(type, &ImageDialog::OnMouse, this);
    }
    if (WidgetHost* host = GetWidgetHost()) {
        host->SetPointer(false);
    }
}

ButtonWindow* ImageDialog::AddButton(const wxString& buttonName, const wxPoint& offset,
                                     const wxSize& size, ButtonSet::Action action) {
    auto* button = new ButtonWindow(this, m_origin + offset, size, buttonName);
    return m_buttons.Add(button, std::move(action));
}

// Does nothing outside a modal run, where EndModal() would not be valid.
void ImageDialog::Finish(int result) {
    if (IsModal()) {
        EndModal(result);
    }
}

void ImageDialog::OnButtonMouse(wxMouseEvent& event) {
    m_buttons.HandleMouse(event);
}

// Reads m_composed and not the window, so what PaintOver() draws is not part of the piece.
void ImageDialog::DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const {
    wxMemoryDC source;
    source.SelectObjectAsSource(m_composed);
    dc.Blit(0, 0, rect.width, rect.height, &source, rect.x, rect.y);
}

void ImageDialog::PaintOver(wxDC&) {}

void ImageDialog::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    Render(dc);
}

void ImageDialog::Render(wxDC& dc) {
    dc.DrawBitmap(m_composed, 0, 0, false);
    PaintOver(dc);
}

// Receives events on the dialog's own surface; those of the buttons arrive through
// OnButtonMouse(). Skip() leaves the toolkit its default handling.
void ImageDialog::OnMouse(wxMouseEvent& event) {
    m_buttons.HandleMouse(event);
    event.Skip();
}

// The hook sees keys before the focused child does, so Escape works wherever the focus is; other
// keys travel on.
void ImageDialog::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Dismiss();
        return;
    }
    event.Skip();
}

}  // namespace hexalume
