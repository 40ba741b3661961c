/*
 * Moves a tall text picture upwards behind a fixed window in the dialog's picture. Each timer tick
 * advances the scroll position and asks for a repaint of the viewport alone; the repaint then
 * copies the rows that start at the current offset. The timer stops itself once the scroll
 * position can go no further.
 */
#include "dialogs/CreditsDialog.h"

#include <wx/dcmemory.h>

#include "dialogs/ImageProvider.h"

namespace hexalume {

namespace {

wxBitmap LoadText() {
    return ImageProvider::Get().Bitmap(ImageFolder::Backgrounds, "credits_text.png");
}

}  // namespace

// m_text is declared before m_scroll, so its height is known when the scroll is set up; a picture
// that failed to load counts as height 0.
CreditsDialog::CreditsDialog(wxWindow* parent, const wxBitmap& backdrop)
    : ImageDialog(parent, "MainMenuCreditsDialog", "dlg_credits.png", backdrop),
      m_text(LoadText()),
      m_scroll(m_text.IsOk() ? m_text.GetHeight() : 0, kMaxViewportHeight),
      m_timer(this) {
    AddButton("back", wxPoint(193, 388), wxSize(160, 50), [this] { Finish(wxID_OK); });
    Bind(wxEVT_TIMER, &CreditsDialog::OnTimer, this);
    if (m_text.IsOk() && !m_scroll.AtEnd()) {
        m_timer.Start(kStepMs);
    }
}

CreditsDialog::~CreditsDialog() {
    m_timer.Stop();
}

wxRect CreditsDialog::Viewport() const {
    const int width = m_text.IsOk() ? m_text.GetWidth() : 0;
    return wxRect(Origin() + wxPoint(23, 71), wxSize(width, m_scroll.ViewportHeight()));
}

void CreditsDialog::PaintOver(wxDC& dc) {
    const wxRect viewport = Viewport();
    if (!m_text.IsOk() || viewport.IsEmpty()) {
        return;
    }
    wxMemoryDC source;
    source.SelectObjectAsSource(m_text);
    dc.Blit(viewport.x, viewport.y, viewport.width, viewport.height, &source, 0, m_scroll.Offset());
}

void CreditsDialog::OnTimer(wxTimerEvent&) {
    if (!m_scroll.Step()) {
        m_timer.Stop();
    }
    RefreshRect(Viewport(), false);
}

}  // namespace hexalume
