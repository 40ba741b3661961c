#pragma once

#include <future>
#include <memory>
#include <utility>
#include <vector>

#include <wx/app.h>
#include <wx/cmdline.h>
#include <wx/timer.h>

#include "config/ConfigFiles.h"
#include "dialogs/MenuHost.h"
#include "platform/AnimatedCursor.h"
#include "platform/GameFolders.h"
#include "rules/TimeLimitTable.h"
#include "shell/StartupLog.h"
#include "shell/TimingReport.h"

namespace hexalume {

class ComputerOpponent;
class MainFrame;
class Match;
class ScreenMatch;
class SdlAudioBackend;
class ShellFrame;
class SoundPlayer;

enum class MessageKind;

namespace platform {
class UserRootLock;
}  // namespace platform

namespace net {
class NetworkSession;
class ShellView;
}  // namespace net

class IngameChat;
class NetworkTrace;
class NetworkDialog;

// The application object and the single root of the program: reads the
// command line and the configuration, writes the start-up log, creates the
// top-level window, and after the intro the long-lived game objects; from
// then on it switches between the main menu and the game screen.
class GameApp : public wxApp, public MenuHost {
  public:
    GameApp();
    ~GameApp() override;

    bool OnInit() override;
    int OnExit() override;
    void OnInitCmdLine(wxCmdLineParser& parser) override;
    bool OnCmdLineParsed(wxCmdLineParser& parser) override;

    // Creates the sound player and the match, starts a match behind the
    // scenes and shows the main menu. Runs once, when the intro ends.
    void StartShell();
    // The game screen has been made (ShellFrame::GameScreen): it shows the match and
    // serves the network session from now on.
    void AttachGameScreen(MainFrame& screen);
    // To the main menu (false when the player declines to leave the
    // tutorial) or to the game screen.
    bool ShowMainMenu(bool toMenu);
    // Clamped to 10..100; the music volume reaches the sound player at once,
    // the effects volume applies to the next effect.
    void SetMusicVolume(int volume);
    void SetEffectsVolume(int volume);

    void SetPointerHidden(bool hidden);
    // The top-level window is going away: nothing may reach it any more.
    void OnShellDestroyed();

    // main() marks the moment the process started, for the start-up figure.
    static void MarkProcessStart();

    const CommandLineOptions& Options() const { return m_options; }
    // Where the data is read and the player's files are written (decided at start-up).
    const platform::GameFolders& Folders() const { return m_folders; }
    Settings& LiveSettings() { return m_settings; }
    const TimeLimitTable& TimeLimits() const { return m_timeLimits; }
    bool IntroFinished() const { return m_introFinished; }
    ShellFrame* Shell() const { return m_shell; }
    ScreenMatch* GetMatch() const { return m_match.get(); }
    SoundPlayer* Sound() const { return m_sound.get(); }
    net::NetworkSession* Session() const { return m_session.get(); }

    // WidgetHost
    void PlayEffect(int soundCode) override;
    void SetPointer(bool pressed) override;

    // MenuHost
    void ShowGameScreen() override;
    bool IsMatchOver() const override;
    bool HasTimeLimit() const override;
    void StartTurnClock() override;
    void ResetTurnClocks() override;
    void StopTurnClocks() override;
    bool AskNamesSetting() const override;
    std::vector<int> HumanSeats() const override;
    wxString SeatName(int seat) const override;
    void SetSeatName(int seat, const wxString& name) override;
    void StartNewMatch() override;
    void StartTutorial() override;
    bool SaveMatchTo(const std::string& path) override;
    bool LoadMatchFrom(const std::string& path) override;
    Match* SetupMatch() override;
    void SeatsChanged() override;
    GameOptions CurrentOptions() const override;
    void SetMusicOn(bool on) override;
    void SetEffectsOn(bool on) override;
    void ChangeMusicVolume(int volume) override;
    void ChangeEffectsVolume(int volume) override;
    void SetDesign(int design) override;
    void SetSpeed(int speed) override;
    void SetAskNames(bool on) override;
    void SetFullScreen(bool on) override;
    // RackButtonTarget, for the settings dialog's rack options
    void HideNextPlayerButtons(RackGroup group) override;
    void EnableRackOnTurn() override;
    // Ends open dialogs first (the innermost on each tick, as Escape would), then closes
    // the screens and destroys the top-level window.
    void QuitProgram() override;
    void OpenNetworkDialog() override;
    bool InNetworkGame() const override;

    // The open network lobby (also while it gives way to the game screen), or nullptr.
    NetworkDialog* Lobby() const { return m_lobby; }
    IngameChat* Chat() const { return m_ingameChat.get(); }

  private:
    class OpenDialogs;
    // The network session with its lobby hooks, made after the match (GameAppNetwork.cpp).
    void CreateNetworkSession();
    // Runs the lobby modally until it gives way to the game screen or is left.
    void RunLobby();
    // Back from the game screen to the lobby (a finished or broken network game).
    void ReturnToLobby();
    // Ends a modal lobby run before the program quits; true when it had to.
    bool CloseLobbyForQuit();

    // Decides the data and user folders, makes the user folder, keeps other copies off it
    // and works in it from then on; false (the program ends) after telling the player why
    // it cannot (GameAppFolders.cpp).
    bool SettleFolders();
    bool RefuseStart(MessageKind kind, const platform::FolderProblem& problem);

    void LoadCursors();
    void MakeGameScreenAfterMenuPaint();
    void OnFirstMenuPaint(wxPaintEvent& event);
    void OnGameScreenPaint(wxPaintEvent& event);
    void OnWarmUp(wxTimerEvent& event);
    // The network session's hooks into the game screen: its tick, the in-game chat.
    void ConnectSessionToScreen(MainFrame& screen);
    void OnIdle(wxIdleEvent& event);
    void ScheduleAutoQuit();
    void OnQuitPoll(wxTimerEvent& event);
    void ContinueQuitting();

    CommandLineOptions m_options;
    platform::GameFolders m_folders;
    std::unique_ptr<platform::UserRootLock> m_userRootLock;  // held until the process ends
    Settings m_settings;
    TimeLimitTable m_timeLimits;
    bool m_introFinished = false;
    bool m_started = false;  // OnInit completed: the settings are written at exit
    ShellFrame* m_shell = nullptr;
    std::future<std::pair<platform::AnimatedCursorFrames, platform::AnimatedCursorFrames>>
        m_cursorFrames;  // normal and pressed, while they are decoded
    std::unique_ptr<platform::CursorAnimator> m_cursor;
    std::unique_ptr<SdlAudioBackend> m_audio;  // opening, until the sound player takes it
    std::unique_ptr<SoundPlayer> m_sound;
    std::unique_ptr<ComputerOpponent> m_opponent;  // outlives the match that calls it
    std::unique_ptr<ScreenMatch> m_match;
    std::unique_ptr<net::ShellView> m_sessionShell;
    std::unique_ptr<net::NetworkSession> m_session;  // goes before the match it is attached to
    std::unique_ptr<IngameChat> m_ingameChat;
    std::unique_ptr<NetworkTrace> m_trace;
    NetworkDialog* m_lobby = nullptr;
    bool m_lobbyRunning = false;
    bool m_reopenPending = false;
    std::unique_ptr<wxTimer> m_autoQuit;
    std::unique_ptr<OpenDialogs> m_openDialogs;
    wxTimer m_quitPoll;
    wxTimer m_warmUp;  // the game screen's first drawing, off the screen
    TimingReport m_timing;
    bool m_quitting = false;  // the quit sequence waits for open dialogs to end
};

}  // namespace hexalume

wxDECLARE_APP(hexalume::GameApp);
