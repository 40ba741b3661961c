#include "screen/MainFrame.h"

#include <wx/app.h>
#include <wx/dcclient.h>

namespace hexalume {

MainFrame::MainFrame(wxWindow* parent, const wxPoint& position) : m_wakeUp(this) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Create(parent, wxID_ANY, position, wxSize(kWidth, kHeight), wxBORDER_NONE | wxWANTS_CHARS,
           "MainFrame");
    Bind(wxEVT_PAINT, &MainFrame::OnPaint, this);
    Bind(wxEVT_CHAR_HOOK, &MainFrame::OnCharHook, this);
    // Idle events stop without input; the timer's wake-up keeps the music
    // check and the match running.
    Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxWakeUpIdle(); });
    m_wakeUp.Start(kWakeUpMs);
}

MainFrame::~MainFrame() {
    m_wakeUp.Stop();
}

void MainFrame::OnPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.SetBackground(*wxBLACK_BRUSH);
    dc.Clear();
}

void MainFrame::OnCharHook(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && IsShown() && m_back) {
        m_back();
        return;
    }
    event.Skip();
}

}  // namespace hexalume
