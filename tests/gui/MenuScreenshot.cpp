// Shows the main menu and its dialogs with the pictures of the working directory and
// saves a capture of the X screen for each: menu.png, exit.png, newgame.png, credits.png,
// playername.png in the folder given as the only argument. Run it under Xvfb from the
// game folder; it is a look at the real art, not a test.

#include <cstdio>

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "GuiTest.h"
#include "dialogs/CreditsDialog.h"
#include "dialogs/MainMenu.h"
#include "dialogs/MenuHost.h"

namespace {

using namespace hexalume;

class QuietHost : public MenuHost {
  public:
    void PlayEffect(int) override {}
    void SetPointer(bool) override {}
    void ShowGameScreen() override {}
    bool IsMatchOver() const override { return false; }
    bool HasTimeLimit() const override { return false; }
    void StartTurnClock() override {}
    void ResetTurnClocks() override {}
    void StopTurnClocks() override {}
    bool AskNamesSetting() const override { return false; }
    std::vector<int> HumanSeats() const override { return {0}; }
    wxString SeatName(int) const override { return "Player 1"; }
    void SetSeatName(int, const wxString&) override {}
    void StartNewMatch() override {}
    void StartTutorial() override {}
    void QuitProgram() override {}
};

class ShotApp : public wxApp {
  public:
    bool OnInit() override { return true; }
};

// Captures the whole X screen; the arguments go to the tool as a list, never through a shell.
bool Capture(const wxString& path) {
    const wxScopedCharBuffer file = path.utf8_str();
    const char* argv[] = {"import", "-silent", "-window", "root", file.data(), nullptr};
    const long status = wxExecute(const_cast<char**>(argv), wxEXEC_SYNC | wxEXEC_NOEVENTS);
    if (status != 0) {
        std::fprintf(stderr, "capture of %s failed (%ld)\n", file.data(), status);
    }
    return status == 0;
}

// Lets the screen settle (every button's input lock ends, pending paints are done).
void Settle() {
    wxStopWatch watch;
    guitest::PumpUntil([&] { return watch.Time() > 400; }, 1000);
}

int Run(const wxString& folder) {
    QuietHost host;
    SetWidgetHost(&host);
    const wxSize display = wxGetDisplaySize();
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Hexalume", wxPoint(0, 0), display, wxBORDER_NONE);
    frame->SetBackgroundColour(*wxBLACK);
    wxStopWatch built;
    auto* menu = new MainMenu(
        frame, host,
        wxPoint((display.x - MainMenu::kWidth) / 2, (display.y - MainMenu::kHeight) / 2));
    menu->SetResumeEnabled(true);
    std::printf("main menu built in %ld ms (pictures loaded, ornaments drawn)\n", built.Time());
    guitest::WaitUntilViewable(*frame);
    Settle();
    bool ok = Capture(folder + "/menu.png");

    const auto shoot = [&](const wxString& name) {
        return [&ok, name, &folder](wxDialog&) {
            Settle();
            ok = Capture(folder + "/" + name) && ok;
            return true;
        };
    };
    const auto close = [](wxDialog& dialog) {
        static_cast<ImageDialog&>(dialog).Finish(wxID_CANCEL);
        return true;
    };
    {
        guitest::ModalDriver driver;
        driver.Add(shoot("exit.png"));
        driver.Add(close);
        menu->Ask(MessageKind::Exit);
    }
    {
        guitest::ModalDriver driver;
        driver.Add(shoot("newgame.png"));
        driver.Add(close);
        menu->Ask(MessageKind::NewGame);
    }
    {
        guitest::ModalDriver driver;
        driver.Add([](wxDialog& dialog) {
            // Part of the way through the text, as a player would see it.
            return static_cast<CreditsDialog&>(dialog).Scroll().Offset() >= 120 ||
                   !static_cast<CreditsDialog&>(dialog).IsScrolling();
        });
        driver.Add(shoot("credits.png"));
        driver.Add(close);
        menu->ShowCredits();
    }
    {
        guitest::ModalDriver driver;
        driver.Add(shoot("playername.png"));
        driver.Add(close);
        menu->ShowPlayerNameDialog(0);
    }
    SetWidgetHost(nullptr);
    frame->Destroy();
    guitest::PumpPending();
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    wxApp::SetInstance(new ShotApp);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) {
        std::fprintf(stderr, "cannot start the toolkit: is there an X display?\n");
        return 1;
    }
    delete wxLog::SetActiveTarget(new wxLogStderr);
    wxInitAllImageHandlers();
    guitest::InstallHarness();
    int status = 0;
    {
        wxGUIEventLoop loop;
        wxEventLoopActivator activate(&loop);
        status = Run(wxString::FromUTF8(argv[1]));
    }
    wxTheApp->OnExit();
    wxEntryCleanup();
    return status;
}
