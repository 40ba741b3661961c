/*
 * Keeps one UTF-8 string and paints it over the parent's background; SetText only stores it and
 * requests a repaint, and OnPaint redraws everything from it.
 */
#include "lobby/StatusLine.h"

#include <wx/dcbuffer.h>

#include "dialogs/ButtonWindow.h"

namespace hexalume {

const wxColour StatusLine::kColour(248, 226, 170);

StatusLine::StatusLine(wxWindow* parent, const wxPoint& position, const wxSize& size,
                       const wxString& windowName) {
    // wxAutoBufferedPaintDC needs this style. It also stops the toolkit erasing the background, so
    // OnPaint must cover the whole window itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, size, wxBORDER_NONE, windowName);
    Bind(wxEVT_PAINT, &StatusLine::OnPaint, this);
}

void StatusLine::SetText(const std::string& text) {
    if (text != m_text) {
        m_text = text;
        Refresh(false);
    }
}

void StatusLine::OnPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    if (auto* owner = dynamic_cast<PaintedBackground*>(GetParent())) {
        owner->DrawBackgroundUnder(dc, GetRect());
    } else {
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
    dc.SetFont(wxFont(10, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_BOLD));
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(kColour);
    const wxString text = wxString::FromUTF8(m_text);
    const wxSize extent = dc.GetTextExtent(text);
    // Centred vertically: a 20 pixel high window with 16 pixel text draws at y = 2.
    dc.DrawText(text, 4, (GetClientSize().y - extent.y) / 2);
}

}  // namespace hexalume
