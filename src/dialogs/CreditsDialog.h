#pragma once

#include <wx/timer.h>

#include "dialogs/Backdrop.h"
#include "dialogs/ImageDialog.h"

namespace hexalume {

// The credits: a text picture scrolling up one row every 35 ms through a window of the
// dialog's picture, stopping at its end; "back" closes it.
class CreditsDialog : public ImageDialog {
  public:
    static constexpr int kStepMs = 35;
    static constexpr int kMaxViewportHeight = 288;

    explicit CreditsDialog(wxWindow* parent, const wxBitmap& backdrop = wxNullBitmap);
    ~CreditsDialog() override;

    const ScrollingText& Scroll() const { return m_scroll; }
    bool IsScrolling() const { return m_timer.IsRunning(); }
    wxRect Viewport() const;

  private:
    void PaintOver(wxDC& dc) override;
    void OnTimer(wxTimerEvent& event);

    wxBitmap m_text;
    ScrollingText m_scroll;
    wxTimer m_timer;
};

}  // namespace hexalume
