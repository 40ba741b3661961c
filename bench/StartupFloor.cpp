// The yardstick for the game's start-up: the least a wx program does to put one
// borderless 1024 x 768 frame on the screen. It links only the toolkit's core and
// base libraries, paints the frame black and quits after its first paint, so that
// scripts/measure-startup can time it beside the game as a whole process.
//
//   hexalume_startup_floor [-autoquit MS] [-timing]
//
// -autoquit: quit MS milliseconds after the frame is shown, as the game does after
// its main menu, but never before the first paint (default 0: at the first paint).
// -timing: print the time from main() to the end of the first paint.

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include <chrono>
#include <cstdio>

namespace {

std::chrono::steady_clock::time_point g_start;

class FloorFrame : public wxFrame {
  public:
    FloorFrame(long autoQuitMs, bool timing)
        : wxFrame(nullptr, wxID_ANY, "Hexalume floor", wxPoint(0, 0), wxSize(1024, 768),
                  wxBORDER_NONE),
          m_timing(timing),
          m_quitTimer(this) {
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, &FloorFrame::OnPaint, this);
        Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            m_timeUp = true;
            QuitWhenDone();
        });
        if (autoQuitMs > 0) {
            m_quitTimer.StartOnce(static_cast<int>(autoQuitMs));
        } else {
            m_timeUp = true;
        }
    }

  private:
    void OnPaint(wxPaintEvent&) {
        wxPaintDC dc(this);
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        if (!m_painted) {
            m_painted = true;
            if (m_timing) {
                const auto elapsed = std::chrono::steady_clock::now() - g_start;
                std::printf("floor: first paint after %.1f ms\n",
                            std::chrono::duration<double, std::milli>(elapsed).count());
                std::fflush(stdout);
            }
            CallAfter([this] { QuitWhenDone(); });
        }
    }

    void QuitWhenDone() {
        if (m_painted && m_timeUp && !m_closing) {
            m_closing = true;
            Destroy();
        }
    }

    bool m_timing;
    wxTimer m_quitTimer;
    bool m_painted = false;
    bool m_timeUp = false;
    bool m_closing = false;
};

class FloorApp : public wxApp {
  public:
    void OnInitCmdLine(wxCmdLineParser& parser) override {
        static const wxCmdLineEntryDesc kEntries[] = {
            {wxCMD_LINE_OPTION, "autoquit", "autoquit", "quit this many ms after showing",
             wxCMD_LINE_VAL_NUMBER, 0},
            {wxCMD_LINE_SWITCH, "timing", "timing", "print the time to the first paint",
             wxCMD_LINE_VAL_NONE, 0},
            wxCMD_LINE_DESC_END};
        parser.SetDesc(kEntries);
        parser.SetSwitchChars("-");
    }

    bool OnCmdLineParsed(wxCmdLineParser& parser) override {
        parser.Found("autoquit", &m_autoQuitMs);
        m_timing = parser.Found("timing");
        return true;
    }

    bool OnInit() override {
        if (!wxApp::OnInit()) {
            return false;
        }
        auto* frame = new FloorFrame(m_autoQuitMs, m_timing);
        SetTopWindow(frame);
        frame->Show();
        return true;
    }

  private:
    long m_autoQuitMs = 0;
    bool m_timing = false;
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(FloorApp);

int main(int argc, char** argv) {
    g_start = std::chrono::steady_clock::now();
    return wxEntry(argc, argv);
}
