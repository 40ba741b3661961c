#include "shell/GameApp.h"

#include <wx/frame.h>
#include <wx/timer.h>

namespace hexalume {

void GameApp::OnInitCmdLine(wxCmdLineParser& parser) {
    static const wxCmdLineEntryDesc kEntries[] = {
        {wxCMD_LINE_OPTION, "autoquit", "autoquit", "close after this many milliseconds (tests)",
         wxCMD_LINE_VAL_NUMBER, wxCMD_LINE_HIDDEN},
        wxCMD_LINE_DESC_END};
    parser.SetDesc(kEntries);
    parser.SetSwitchChars("-");
}

bool GameApp::OnCmdLineParsed(wxCmdLineParser& parser) {
    parser.Found("autoquit", &m_autoQuitMs);
    return true;
}

bool GameApp::OnInit() {
    if (!wxApp::OnInit()) {
        return false;
    }
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Hexalume", wxPoint(0, 0), wxSize(1024, 768), wxBORDER_NONE);
    frame->SetName("ShellFrame");
    frame->SetBackgroundColour(*wxBLACK);
    frame->Show();
    if (m_autoQuitMs > 0) {
        auto* timer = new wxTimer(frame);
        frame->Bind(wxEVT_TIMER, [frame](wxTimerEvent&) { frame->Close(true); });
        timer->StartOnce(static_cast<int>(m_autoQuitMs));
    }
    return true;
}

}  // namespace hexalume
