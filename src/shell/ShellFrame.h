#pragma once

#include <memory>

#include <wx/frame.h>
#include <wx/timer.h>

#include "platform/DisplayMode.h"
#include "platform/InputGrab.h"

class wxMediaCtrl;
class wxMediaEvent;

namespace hexalume {

class GameApp;
class IntroSequence;
class MainFrame;
class MainMenu;
class MovieControl;

// The one top-level window. It covers the whole display, holds the game
// screen and the main menu (1024 x 768 each, centred on a larger display),
// switches the display mode on request and plays the intro movies. The main
// menu is made with the frame; the game screen, which the start does not show,
// when it is first asked for (GameApp::StartShell asks once the menu is on the
// screen).
class ShellFrame : public wxFrame {
  public:
    static constexpr int kWatchdogPeriodMs = 250;

    explicit ShellFrame(GameApp& app);
    ~ShellFrame() override;

    // On: 1024 x 768 when the display offers it. Off: the mode the desktop had.
    // Either way the frame then covers the display and the screens are placed.
    void ApplyDisplayMode(bool on);
    // The display is smaller than a screen in either direction.
    bool DisplayTooSmall() const;

    // Plays the intro, or skips it when asked or when the first movie is
    // missing; GameApp::StartShell runs when it ends.
    void StartIntro(bool skip);
    bool IntroRunning() const;
    int IntroMoviesStarted() const;

    // The game screen, made at the first call.
    MainFrame* GameScreen();
    // The game screen if it has been made, else nullptr.
    MainFrame* ExistingGameScreen() const { return m_gameScreen; }
    MainMenu* Menu() const { return m_menu; }

    void PaintBlack();

  private:
    platform::ScreenSize DisplaySize() const;
    // The game screen or the main menu, whichever is shown; none during the intro.
    wxWindow* VisibleScreen() const;
    void FillDisplay();
    void ShowCovering();
    void EndIntro();
    // Takes pointer and keyboard while the intro runs, again when they were lost.
    void HoldInput();

    void OnClose(wxCloseEvent& event);
    void OnMovieStop(wxMediaEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnWatchdog(wxTimerEvent& event);

    GameApp& m_app;
    MainFrame* m_gameScreen = nullptr;
    MainMenu* m_menu = nullptr;
    wxMediaCtrl* m_movie = nullptr;
    std::unique_ptr<MovieControl> m_movieControl;
    std::unique_ptr<IntroSequence> m_intro;
    wxTimer m_watchdog;
    platform::DisplayMode m_displayMode;
    platform::InputGrab m_inputGrab;
    bool m_askingToQuit = false;
};

}  // namespace hexalume
