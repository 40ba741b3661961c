#pragma once

#include <wx/app.h>
#include <wx/cmdline.h>

namespace hexalume {

// The application object: the single root of the program.
class GameApp : public wxApp {
  public:
    bool OnInit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

  private:
    long m_autoQuitMs = 0;  // test aid: close the window after this many ms
};

}  // namespace hexalume
