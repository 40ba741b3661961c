/*
 * Gives the GUI tests confirmed mouse and key input, generated pictures, and steps that run while
 * a modal dialog blocks the test. Input helpers note how many events of a kind were logged,
 * simulate the input and pump the event loop until the count rises or time runs out. A shared hook
 * keeps the stack of open dialogs, and ModalDriver reads it on a timer to run its steps from
 * within the dialog's own loop. InstallHarness has to register that hook first, or no dialog is
 * ever found.
 */
#include "GuiTest.h"

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/stopwatch.h>
#include <wx/utils.h>

#include "dialogs/ButtonWindow.h"
#include "dialogs/ImageProvider.h"

namespace hexalume::guitest {

namespace {

// Keeps the stack of modal dialogs so that tests can find the one shown now.
class ModalTracker : public wxModalDialogHook {
  public:
    // Innermost dialog last. The pointers are borrowed and valid only while the dialog is shown.
    std::vector<wxDialog*> open;
    // Only ever grows, so the driver can tell a newly shown dialog from the previous one even if
    // both have the same address.
    int entered = 0;

  protected:
    int Enter(wxDialog* dialog) override {
        open.push_back(dialog);
        ++entered;
        // Lets the dialog appear as usual; any other value would become the result of ShowModal
        // without showing it.
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (!open.empty() && open.back() == dialog) {
            open.pop_back();
        }
    }
};

ModalTracker& Tracker();

}  // namespace

// Show returns before the window system has mapped the window, so this pumps events until it and
// its parents really are on screen. A window without a native counterpart yet counts as not ready.
bool WaitUntilViewable(wxWindow& window) {
    window.Show();
    return PumpUntil([&window] {
        auto* widget = static_cast<GtkWidget*>(window.GetHandle());
        GdkWindow* gdkWindow = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
        return gdkWindow != nullptr && gdk_window_is_viewable(gdkWindow);
    });
}

namespace {

ModalTracker& Tracker() {
    static ModalTracker tracker;
    return tracker;
}

// Makes a wx assertion fail the running test instead of opening wx's own assert dialog, which
// would wait for an answer.
void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                  const wxString& msg) {
    std::fprintf(stderr, "wx assert %s:%d in %s: %s %s\n", file.utf8_str().data(), line,
                 func.utf8_str().data(), cond.utf8_str().data(), msg.utf8_str().data());
    ADD_FAILURE() << "wx assert: " << cond.utf8_str().data() << " " << msg.utf8_str().data();
}

}  // namespace

void FailOnWxAsserts() {
    wxSetAssertHandler(FailOnAssert);
}

void InstallHarness() {
    Tracker().Register();
}

wxDialog* OpenModal() {
    ModalTracker& tracker = Tracker();
    return tracker.open.empty() ? nullptr : tracker.open.back();
}

void PumpPending() {
    // The innermost running loop: inside ShowModal that is the dialog's. Without one, only the
    // pending and idle work below is done.
    wxEventLoopBase* loop = wxEventLoopBase::GetActive();
    // The cap of 200 keeps a steady stream of events, such as repaints, from holding the caller
    // here for good.
    for (int i = 0; loop != nullptr && i < 200 && loop->Pending(); ++i) {
        loop->Dispatch();
    }
    wxTheApp->ProcessPendingEvents();
    // Idle processing also deletes windows whose destruction was put off.
    wxTheApp->ProcessIdle();
}

// The condition is tested several times a round, so calling it must change nothing. The limit is
// in milliseconds and is checked between rounds, so a slow handler can overrun it.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    wxStopWatch watch;
    while (!done()) {
        if (watch.Time() > timeoutMs) {
            return done();
        }
        PumpPending();
        // Sleeps only when the round brought no success, so a met condition returns at once and
        // waiting does not use up the processor.
        if (!done()) {
            wxMilliSleep(1);
        }
    }
    return true;
}

InputLog::InputLog() {
    // Filters see the events of every window in the program, and wx keeps a bare pointer to this
    // one, so the destructor must take it out again.
    wxEvtHandler::AddFilter(this);
}

InputLog::~InputLog() {
    wxEvtHandler::RemoveFilter(this);
}

int InputLog::FilterEvent(wxEvent& event) {
    if (event.GetEventCategory() == wxEVT_CATEGORY_USER_INPUT) {
        m_types.push_back(event.GetEventType());
        // Runs after the event is counted but before its handlers, so a callback sees the state
        // the event is about to change. The window is null when the event came from something
        // else.
        if (onEvent) {
            onEvent(event, dynamic_cast<wxWindow*>(event.GetEventObject()));
        }
    }
    // Lets the event go on to its normal handlers; another value would end its processing here.
    return Event_Skip;
}

int InputLog::Count(wxEventType type) const {
    int count = 0;
    for (const wxEventType seen : m_types) {
        count += seen == type ? 1 : 0;
    }
    return count;
}

int Pointer::Presses() const {
    // The second press of a quick pair arrives as a double click.
    return m_log.Count(wxEVT_LEFT_DOWN) + m_log.Count(wxEVT_LEFT_DCLICK);
}

// The count has to be taken before the input is simulated, or an event that arrives quickly would
// be missed. A timeout is recorded as a failure, and the test goes on.
void Pointer::WaitFor(wxEventType type, int before) {
    const auto count = [&] { return type == wxEVT_LEFT_DOWN ? Presses() : m_log.Count(type); };
    const bool arrived = PumpUntil([&] { return count() > before; });
    EXPECT_TRUE(arrived) << "a simulated mouse event never reached the program: "
                         << (type == wxEVT_MOTION      ? "motion"
                             : type == wxEVT_LEFT_DOWN ? "press"
                                                       : "release")
                         << " at " << wxGetMousePosition().x << "," << wxGetMousePosition().y;
}

void Pointer::MoveTo(const wxPoint& screen) {
    // A window mapped a moment ago may miss the first motion: step aside and come back.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int before = m_log.Count(wxEVT_MOTION);
        // Moving the pointer to where it already is produces no motion event, so it first goes one
        // pixel aside. The result of that wait is ignored, as only the move back has to arrive.
        if (attempt > 0 || wxGetMousePosition() == screen) {
            m_simulator.MouseMove(screen + wxPoint(1, 1));
            PumpUntil([&] { return m_log.Count(wxEVT_MOTION) > before; }, 500);
        }
        // Counted anew after the side step, so that its motion is not taken for the arrival.
        const int moved = m_log.Count(wxEVT_MOTION);
        m_simulator.MouseMove(screen);
        if (PumpUntil([&] { return m_log.Count(wxEVT_MOTION) > moved; }, 1000)) {
            return;
        }
    }
    ADD_FAILURE() << "the pointer's motion to " << screen.x << "," << screen.y
                  << " never reached the program";
}

void Pointer::MoveTo(const wxWindow& window, const wxPoint& client) {
    // Converted at the time of the call, so a window that has moved since is still hit.
    MoveTo(window.ClientToScreen(client));
}

void Pointer::Press() {
    const int before = Presses();
    m_simulator.MouseDown();
    WaitFor(wxEVT_LEFT_DOWN, before);
}

void Pointer::Release() {
    const int before = m_log.Count(wxEVT_LEFT_UP);
    m_simulator.MouseUp();
    WaitFor(wxEVT_LEFT_UP, before);
}

void Pointer::ClickAt(const wxWindow& window, const wxPoint& client) {
    MoveTo(window, client);
    Press();
    Release();
}

void PressKey(int keyCode) {
    InputLog log;
    // The release comes last, so once it is seen the key press has been delivered too.
    const int before = log.Count(wxEVT_KEY_UP);
    wxUIActionSimulator simulator;
    simulator.Char(keyCode);
    EXPECT_TRUE(PumpUntil([&] { return log.Count(wxEVT_KEY_UP) > before; }))
        << "a simulated key never reached the program";
}

void TypeText(const char* text) {
    for (const char* c = text; *c != '\0'; ++c) {
        PressKey(*c);
    }
}

// Remembers the provider's root before pointing it at a new folder, so the destructor can put it
// back.
TestImages::TestImages() : m_previousRoot(ImageProvider::Get().Root()) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/hexalume-gui-XXXXXX";
    const char* made = mkdtemp(pattern);
    m_root = made != nullptr ? made : "/tmp";
    wxFileName::Mkdir(m_root + "/Buttons", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    wxFileName::Mkdir(m_root + "/Backgrounds", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    ImageProvider::Get().SetRoot(m_root);
}

TestImages::~TestImages() {
    ImageProvider::Get().SetRoot(m_previousRoot);
    wxFileName::Rmdir(m_root, wxPATH_RMDIR_RECURSIVE);
}

void TestImages::WriteStrip(const std::string& buttonName, int width, int height, int frames,
                            bool hexagon) {
    wxImage strip(width, height);
    strip.InitAlpha();
    // Height should be a multiple of the frame count, as in 590 / 5 = 118; leftover rows would
    // start an extra frame.
    const int frameHeight = height / frames;
    for (int y = 0; y < height; ++y) {
        const int frame = y / frameHeight;
        // Distances are measured from pixel centres, so the shape is symmetrical: in a frame of
        // 118 rows they run from -58.5 to 58.5.
        const double dy = (y % frameHeight) + 0.5 - frameHeight / 2.0;
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - width / 2.0;
            // A flat-topped hexagon: full width at mid-height, half width at top and bottom.
            const double halfWidth =
                width / 2.0 - (std::abs(dy) / (frameHeight / 2.0)) * width / 4.0;
            // In the top row of a 136 by 118 frame the half width is about 34.3, which leaves
            // columns 34 to 101 opaque.
            const bool inside = !hexagon || std::abs(dx) <= halfWidth;
            // Each frame has its own colour, so a test can tell from one pixel which frame was
            // drawn.
            strip.SetRGB(x, y, static_cast<unsigned char>(40 + 40 * frame),
                         static_cast<unsigned char>(200 - 30 * frame), 100);
            strip.SetAlpha(x, y, inside ? 255 : 0);
        }
    }
    const std::string path = m_root + "/Buttons/" + buttonName + ".png";
    EXPECT_TRUE(strip.SaveFile(path, wxBITMAP_TYPE_PNG)) << path;
}

void TestImages::WriteBackground(const std::string& fileName, int width, int height,
                                 const wxColour& colour, bool striped) {
    wxImage picture(width, height);
    for (int y = 0; y < height; ++y) {
        // With stripes the blue value gives the row, modulo 256: row 300 has blue 44.
        const auto shade = static_cast<unsigned char>(striped ? y % 256 : colour.Blue());
        for (int x = 0; x < width; ++x) {
            picture.SetRGB(x, y, colour.Red(), colour.Green(), shade);
        }
    }
    const std::string path = m_root + "/Backgrounds/" + fileName;
    const wxBitmapType type =
        wxString(fileName).EndsWith(".bmp") ? wxBITMAP_TYPE_BMP : wxBITMAP_TYPE_PNG;
    EXPECT_TRUE(picture.SaveFile(path, type)) << path;
}

void TestImages::WriteMenuSet() {
    for (const char* name :
         {"mainmenu_continue", "mainmenu_newgame", "mainmenu_player", "mainmenu_savegame",
          "mainmenu_highscore", "mainmenu_loadgame", "mainmenu_tutorial", "mainmenu_credits",
          "mainmenu_options", "mainmenu_network", "mainmenu_exit"}) {
        WriteStrip(name, 136, 590, 5);
    }
    for (const char* name : {"yes", "no", "ok", "back"}) {
        WriteStrip(name, 160, 250, 5, false);
    }
    for (int i = 1; i <= 6; ++i) {
        WriteStrip("mainmenu_ornament" + std::to_string(i), 136, 118, 1);
    }
    WriteBackground("mainmenu.bmp", 1024, 768, wxColour(90, 120, 150));
    for (const char* name : {"dlg_exit.png", "dlg_breakoldgame.png", "dlg_tutorialbreak.png",
                             "dlg_delete.png", "dlg_overwrite.png"}) {
        WriteBackground(name, 370, 170, wxColour(200, 180, 160));
    }
    WriteBackground("dlg_wrongpassword.png", 370, 175, wxColour(200, 180, 160));
    for (const char* name : {"dlg_alreadyrunning.png", "dlg_nouserfolder.png"}) {
        WriteBackground(name, 420, 240, wxColour(200, 180, 160));
    }
    WriteBackground("dlg_credits.png", 546, 460, wxColour(60, 50, 40));
    for (int seat = 1; seat <= 4; ++seat) {
        WriteBackground("dlg_askplayername" + std::to_string(seat) + ".png", 331, 210,
                        wxColour(70, 60, 50));
    }
}

ModalDriver::ModalDriver() : m_timer(this) {
    Bind(wxEVT_TIMER, &ModalDriver::OnTick, this);
    // Ticks come through whichever event loop is running, so steps get their turn even while
    // ShowModal has not returned to the test.
    m_timer.Start(10);
}

ModalDriver::~ModalDriver() {
    m_timer.Stop();
}

void ModalDriver::OnTick(wxTimerEvent&) {
    wxDialog* dialog = OpenModal();
    // A step may pump events itself, as a click does, and so let the timer fire again; the busy
    // flag keeps that tick from starting the step a second time.
    if (m_busy || dialog == nullptr || Finished()) {
        return;
    }
    // Notes each dialog once however many ticks it stays open. The name is copied because the
    // dialog may be gone when the test looks.
    if (Tracker().entered != m_lastEntered) {
        m_lastEntered = Tracker().entered;
        m_seen.push_back(dialog->GetName());
    }
    m_busy = true;
    // A step that returns false is run again on the next tick; true moves on to the following one.
    if (m_steps[m_next](*dialog)) {
        ++m_next;
    }
    m_busy = false;
}

namespace steps {

ModalDriver::Step ClickButton(const wxString& buttonName) {
    // Holds the name by value, since the step runs long after this call has returned.
    return [buttonName](wxDialog& dialog) {
        for (wxWindow* child : dialog.GetChildren()) {
            auto* button = dynamic_cast<ButtonWindow*>(child);
            if (button != nullptr && button->ButtonName() == buttonName) {
                if (button->IsInputLocked()) {
                    // Asks to be tried again on a later tick, because a click on a locked button
                    // would be lost.
                    return false;
                }
                Pointer pointer;
                pointer.ClickAt(*button, wxPoint(button->GetSize().x / 2, button->GetSize().y / 2));
                return true;
            }
        }
        ADD_FAILURE() << "no button " << buttonName << " in " << dialog.GetName();
        // Counts as done although it failed; otherwise the same failure would be reported on every
        // tick.
        return true;
    };
}

}  // namespace steps

}  // namespace hexalume::guitest
