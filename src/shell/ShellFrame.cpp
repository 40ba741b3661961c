#include "shell/ShellFrame.h"

#include <wx/filename.h>
#include <wx/iconbndl.h>
#include <wx/image.h>
#include <wx/mediactrl.h>
#include <wx/mstream.h>

#include <hexalume/WindowIcon.h>

#include "dialogs/MainMenu.h"
#include "media/IntroSequence.h"
#include "media/MediaCtrlMovie.h"
#include "platform/Platform.h"
#include "screen/MainFrame.h"
#include "shell/GameApp.h"

namespace hexalume {

namespace {

// The window icon is compiled in, so it shows even without the data folders.
wxIconBundle WindowIcons() {
    wxIconBundle icons;
    for (const auto& image : generated::kWindowIcons) {
        wxMemoryInputStream stream(image.png, image.size);
        wxImage decoded(stream, wxBITMAP_TYPE_PNG);
        if (decoded.IsOk()) {
            wxIcon icon;
            icon.CopyFromBitmap(wxBitmap(decoded));
            icons.AddIcon(icon);
        }
    }
    return icons;
}

}  // namespace

ShellFrame::ShellFrame(GameApp& app)
    : wxFrame(nullptr, wxID_ANY, "Hexalume", wxDefaultPosition,
              wxSize(MainFrame::kWidth, MainFrame::kHeight), wxBORDER_NONE, "ShellFrame"),
      m_app(app),
      m_watchdog(this) {
    SetBackgroundColour(*wxBLACK);
    SetIcons(WindowIcons());
    m_menu = new MainMenu(this, app, wxPoint(0, 0));
    m_menu->Hide();

    // Mouse events do not travel to the parent: the movie control forwards
    // its own (see StartIntro).
    for (const auto& type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                             wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION}) {
        Bind(type, &ShellFrame::OnMouse, this);
    }
    Bind(wxEVT_CHAR_HOOK, &ShellFrame::OnCharHook, this);
    Bind(wxEVT_TIMER, &ShellFrame::OnWatchdog, this);
    Bind(wxEVT_CLOSE_WINDOW, &ShellFrame::OnClose, this);
}

ShellFrame::~ShellFrame() {
    m_watchdog.Stop();
    m_app.OnShellDestroyed();
    m_displayMode.Restore();
}

MainFrame* ShellFrame::GameScreen() {
    if (m_gameScreen == nullptr) {
        // Hidden before anything is drawn: the menu stays in view.
        m_gameScreen = new MainFrame(this, m_menu->GetPosition(), m_app.LiveSettings().design);
        m_gameScreen->Hide();
        m_gameScreen->SetBackHandler([this] { return m_app.ShowMainMenu(true); });
        m_gameScreen->SetQuitHandler([this] { m_app.QuitProgram(); });
        m_app.AttachGameScreen(*m_gameScreen);
    }
    return m_gameScreen;
}

platform::ScreenSize ShellFrame::DisplaySize() const {
    // The X server knows a new mode at once; the toolkit learns it later.
    if (const auto size = m_displayMode.CurrentSize()) {
        return *size;
    }
    const wxSize size = wxGetDisplaySize();
    return {size.GetWidth(), size.GetHeight()};
}

bool ShellFrame::DisplayTooSmall() const {
    const platform::ScreenSize size = DisplaySize();
    return size.width < MainFrame::kWidth || size.height < MainFrame::kHeight;
}

void ShellFrame::ApplyDisplayMode(bool on) {
    if (on) {
        m_displayMode.SwitchToGameSize();
    } else {
        m_displayMode.Restore();
    }
    FillDisplay();
}

void ShellFrame::FillDisplay() {
    const platform::ScreenSize size = DisplaySize();
    SetSize(0, 0, size.width, size.height);
    if (m_movie) {
        m_movie->SetSize(0, 0, size.width, size.height);
    }
    wxPoint origin(0, 0);
    if (size.width > MainFrame::kWidth && size.height > MainFrame::kHeight) {
        origin =
            wxPoint((size.width - MainFrame::kWidth) / 2, (size.height - MainFrame::kHeight) / 2);
    }
    if (m_gameScreen != nullptr) {
        m_gameScreen->Move(origin);
    }
    m_menu->Move(origin);
}

void ShellFrame::ShowCovering() {
    FillDisplay();
    // Without a window manager nobody answers a full-screen request; the
    // borderless frame of the display's size is then exact by itself.
    if (platform::WindowManagerRunning()) {
        ShowFullScreen(true, wxFULLSCREEN_ALL);
    }
    Show();
    Raise();
}

void ShellFrame::StartIntro(bool skip) {
    const std::string movieFolder = m_app.Folders().DataFolder("Movie");
    const wxString firstMovie = wxString::FromUTF8(movieFolder) + "Tolo.mpg";
    // The media control costs a GStreamer set-up: it is made only when a
    // movie can play.
    if (!skip && wxFileName::FileExists(firstMovie)) {
        m_movie = new wxMediaCtrl();
        // A control's default is the theme's border: a light line round the picture.
        if (m_movie->Create(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                            wxBORDER_NONE, wxEmptyString, wxDefaultValidator, "mediaCtrl")) {
            m_movieControl = std::make_unique<MediaCtrlMovie>(*m_movie);
            for (const auto& type :
                 {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP,
                  wxEVT_MIDDLE_DOWN, wxEVT_MIDDLE_UP, wxEVT_MOTION}) {
                m_movie->Bind(type, &ShellFrame::OnMouse, this);
            }
        } else {
            delete m_movie;  // never became a window
            m_movie = nullptr;
        }
    }
    ShowCovering();
    if (!m_movieControl) {
        EndIntro();
        return;
    }
    Bind(wxEVT_MEDIA_STOP, &ShellFrame::OnMovieStop, this);
    m_intro = std::make_unique<IntroSequence>(
        *m_movieControl, [this] { EndIntro(); }, [] { return platform::TickCount(); }, movieFolder);
    m_app.SetPointerHidden(true);
    if (m_intro->Start(false)) {
        m_movie->SetFocus();
        m_watchdog.Start(kWatchdogPeriodMs);
        // The video sink may show the picture in a window of its own, which would take
        // the clicks and keys that skip the movies: the intro holds them while it runs.
        HoldInput();
    }
}

bool ShellFrame::IntroRunning() const {
    return m_intro && !m_intro->Finished();
}

int ShellFrame::IntroMoviesStarted() const {
    return m_intro ? m_intro->MoviesStarted() : 0;
}

void ShellFrame::EndIntro() {
    m_watchdog.Stop();
    m_inputGrab.Release();
    if (m_movie) {
        m_movie->Hide();
    }
    m_app.StartShell();
}

void ShellFrame::PaintBlack() {
    SetBackgroundColour(*wxBLACK);
    ClearBackground();
}

// The window manager's close button and Alt+F4 ask as "Exit" does: a running match is
// lost only on "yes". Before the menu exists there is nothing to lose.
void ShellFrame::OnClose(wxCloseEvent& event) {
    if (!event.CanVeto() || !m_app.IntroFinished()) {
        m_app.QuitProgram();
        return;
    }
    event.Veto();
    if (m_askingToQuit) {
        return;
    }
    m_askingToQuit = true;
    const bool quit = m_gameScreen != nullptr && m_gameScreen->IsShown()
                          ? m_gameScreen->AskToQuit()
                          : m_menu->Ask(MessageKind::Exit);
    m_askingToQuit = false;
    if (quit) {
        m_app.QuitProgram();
    }
}

void ShellFrame::OnMovieStop(wxMediaEvent& event) {
    if (IntroRunning() && m_intro->OnMovieStop()) {
        event.Veto();
        return;
    }
    event.Skip();
}

void ShellFrame::OnMouse(wxMouseEvent& event) {
    if (IntroRunning()) {
        m_app.SetPointerHidden(true);
        if (event.GetEventType() == wxEVT_LEFT_UP) {
            m_intro->OnLeftUp();
        }
        return;
    }
    m_app.SetPointerHidden(false);
    // A click on the border around a centred screen must not leave the
    // keyboard without a screen.
    if (event.GetEventType() == wxEVT_LEFT_DOWN && VisibleScreen()) {
        VisibleScreen()->SetFocus();
    }
    event.Skip();
}

wxWindow* ShellFrame::VisibleScreen() const {
    if (m_gameScreen != nullptr && m_gameScreen->IsShown()) {
        return m_gameScreen;
    }
    return m_menu->IsShown() ? m_menu : nullptr;
}

void ShellFrame::OnCharHook(wxKeyEvent& event) {
    if (IntroRunning()) {
        int code = event.GetKeyCode();
        if (code == WXK_NUMPAD_ENTER) {
            code = IntroSequence::kKeyReturn;
        }
        if (m_intro->OnKey(code)) {
            return;
        }
        event.Skip();
        return;
    }
    // Keys that reach the frame itself belong to the visible screen; keys
    // that came up from a screen were already offered to it.
    wxWindow* screen = VisibleScreen();
    if (event.GetEventObject() == this && screen && screen->ProcessWindowEventLocally(event)) {
        return;
    }
    event.Skip();
}

void ShellFrame::HoldInput() {
    if (!m_inputGrab.Held()) {
        m_inputGrab.Take(*this);
    }
}

void ShellFrame::OnWatchdog(wxTimerEvent&) {
    if (IntroRunning()) {
        HoldInput();
        m_intro->OnWatchdog();
    }
}

}  // namespace hexalume
