#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/timer.h>
#include <wx/window.h>

#include "dialogs/ButtonSet.h"
#include "dialogs/ButtonWindow.h"
#include "dialogs/ImageDialog.h"
#include "dialogs/MessageDialog.h"
#include "rules/MatchListeners.h"
#include "rules/TurnClock.h"
#include "screen/BoardWindow.h"
#include "screen/ScreenNotice.h"

namespace hexalume {

class Match;
class PlayerWindow;
class RackWindow;
class RoundWindow;
class ScoreWindow;
class TutorialWindows;

// The game screen: 1024 x 768, borderless, named "MainFrame". It hosts the board window,
// one rack window, score board and player panel per seat, the round counter, the
// back-to-menu button, the time counters and the bonus banner, and it is the controller
// between the match and those views: the match tells it how turns end (GameScreenListener)
// and runs its turn clock through it (TurnClock).
class MainFrame : public wxWindow,
                  public ButtonOwner,
                  public PaintedBackground,
                  public ScreenPainter,
                  public GameScreenListener,
                  public TurnClock,
                  public BoardWindowHost {
  public:
    static constexpr int kWidth = 1024;
    static constexpr int kHeight = 768;
    static constexpr int kWakeUpMs = 50;
    static constexpr int kSeats = 4;
    static constexpr int kTimeUpTimerId = 7;
    static constexpr int kSecondTimerId = 8;
    static constexpr int kWakeUpTimerId = 9;
    static constexpr int kNoticeTimerId = 10;
    // How long the notices over the board stay, and from how many seconds left a
    // clock looks urgent.
    static constexpr int kOutOfTimeNoticeMs = 2500;
    static constexpr int kLoadedNoticeMs = 2000;
    static constexpr int kTimeBudgetNoticeMs = 4000;
    static constexpr int kUrgentSeconds = 10;
    static constexpr int kOptionsButtonId = 2;

    // Child rectangles of the screen.
    static inline const wxRect kBoardRect{128, 21, 780, 645};
    static inline const wxRect kRoundRect{36, 285, 70, 70};
    static inline const wxPoint kOptionsPosition{34, 372};
    static inline const wxRect kBackButtonRect{22, 260, 100, 87};
    static inline const wxRect kRackRect{397, 689, 232, 63};
    static inline const wxRect kBannerRect{876, 359, 136, 40};
    // Under the banner's ribbon (right of the board's frame): whose bonus turn it is.
    static inline const wxRect kBannerNameRect{922, 399, 90, 18};
    static inline const wxSize kPanelSize{190, 38};
    static constexpr int kScoreWidth = 203;
    static constexpr int kTallScoreHeight = 279;
    static constexpr int kShortScoreHeight = 98;
    static inline const wxSize kDefaultCounterSize{89, 76};

    // `design` is the board design of the settings (0 counts as 1).
    MainFrame(wxWindow* parent, const wxPoint& position, int design = 1);
    ~MainFrame() override;

    // Every picture the screen reads when it is made with `design` and when it first shows
    // a match, to be decoded ahead (ImageProvider::Prefetch).
    static std::vector<ImageName> Pictures(int design);

    // Where the screen reaches the rest of the program. `back` returns to the main menu
    // (false when the player chose to stay), `quit` ends the program at once (Alt+F3).
    void SetBackHandler(std::function<bool()> back) { m_back = std::move(back); }
    void SetQuitHandler(std::function<void()> quit) { m_quit = std::move(quit); }
    // Runs first in every idle cycle, before the match's idle step (the network
    // session's tick).
    void SetIdleStep(std::function<void()> step) { m_idleStep = std::move(step); }
    // A click on a person's panel in a network match (the in-game chat).
    void SetChatHandler(const std::function<void(int seat)>& handler);
    // "networklobby" in the match end dialog: back to the network lobby.
    void SetNetworkLobbyHandler(std::function<void()> handler) {
        m_networkLobby = std::move(handler);
    }

    // Attaches the screen and its views to the match as its listeners (nullptr detaches)
    // and lays the screen out for it.
    void AttachMatch(Match* match);
    Match* GetMatch() const { return m_match; }
    // Where the board window's rotate and error sounds go.
    void SetSoundListener(SoundListener* sound);
    // The animation speed setting (ms per frame) for the board and the score boards.
    void SetAnimationSpeed(int speed);

    void StopWakeUpTimer() { m_wakeUp.Stop(); }

    // Loads every image of design n; false (blank background, "Optionen" shown) when the
    // background is missing.
    bool SetDesign(int design);
    int Design() const { return m_design; }
    bool BackgroundLoaded() const { return m_backgroundOk; }

    // Binds racks, score boards and panels to the match's seats and shows the seats in play.
    void LayoutForMatch();

    // The turn clock as the match drives it; StopTurnClock charges the seat on turn one
    // second, HaltTurnClock only stops the timers.
    void StartTurnClock(int seat);
    void StopTurnClock();
    void HaltTurnClock();
    void ResetTurnClocks();
    bool ClockRunning() const { return m_timeUp.IsRunning(); }
    int ClockSeat() const { return m_clockSeat; }
    // The time counters shown: seats played by a person, with a time limit and background.
    bool ShowsCounter(int seat) const;
    wxRect CounterRect(int seat) const;

    // Runs the exchange question after a placement (false only records that none runs),
    // and the match end dialog. A request while the screen is hidden waits until it is
    // shown again; a second request while one dialog is open is ignored.
    void ShowExchangeDialog(bool show) override;
    void ShowMatchEndDialog() override;
    bool ExchangeDialogOpen() const { return m_exchangeOpen; }
    bool MatchEndDialogOpen() const { return m_matchEndOpen; }
    bool DialogWaiting() const { return m_waitingDialog != WaitingDialog::None; }
    // A new match has begun (in a network match the host may start it while this machine
    // still shows the last result): the match end dialog, open or waiting, goes.
    void ForgetMatchEnd();

    // The board window's counting animation, its pause or its dialog is pending.
    bool IsBoardBusy() const;

    // "Optionen" and Escape wait for a busy board (quit request); the back-to-menu button
    // leaves at once.
    void RequestMenu(bool waitForBoard);
    // A yes/no question over the dimmed game screen ("exit", "tutorialbreak"), with the
    // turn clock held while it is open; true for yes.
    bool Ask(MessageKind kind);
    bool AskToQuit() { return Ask(MessageKind::Exit); }

    // The notice over the board: "<name> is out of time" holds play until it has been
    // read (or clicked away): computer seats and due dialogs wait and the next seat's
    // clock starts only then. The budget of a timed match that starts ("You have 3:00
    // for the whole match") holds play the same way until it has been read or the rack
    // or board is clicked. "Game loaded" holds nothing. A notice shown while the screen
    // is hidden starts its time when the screen comes back, except in a network match,
    // which goes on without this machine's player (and whose machines keep one clock).
    void ShowLoadedNote();
    void EndNotice();
    const ScreenNotice& Notice() const { return m_notice; }
    bool HoldsPlay() const override;
    // A clock start that waits for the notice to end.
    bool ClockDeferred() const { return m_deferredClockSeat >= 0; }
    // The seat's counter shows its last seconds as urgent.
    bool CounterUrgent(int seat) const;

    // Bonus banner: the score board's bonus animation passes frames 0..3.
    void SetBonusFrame(int frame);
    bool BonusBannerOn() const { return m_bannerOn; }
    int BonusFrame() const { return m_bannerFrame; }
    // The name shown under the banner while it is lit; empty otherwise.
    wxString BonusBannerName() const;

    BoardWindow* BoardWindowOf() const { return m_board; }
    RackWindow* RackWindowOf(int seat) const;
    ScoreWindow* ScoreWindowOf(int seat) const;
    PlayerWindow* PlayerWindowOf(int seat) const;
    RoundWindow* RoundWindowOf() const { return m_round; }
    // The tutorial's page and buttons (the match's tutorial listener).
    TutorialWindows* Tutorial() const { return m_tutorial.get(); }
    ButtonWindow* BackButton() const { return m_backButton; }
    wxButton* OptionsButton() const { return m_options; }

    // GameScreenListener
    void AnimateScoreBoard(int board, bool scored, bool bonus) override;
    void RedrawScoreBoard(int board) override;
    void ClearScoreBoardHighlights() override;
    void MatchStarted() override;
    void ShowBonusBanner(bool shown) override;
    void RedrawRack(int seat) override;
    void EnableRack(int seat, bool accepting) override;
    void SetRackCovered(int seat, bool covered) override;
    void HighlightPlayerPanel(int seat) override;
    void RedrawPlayerPanel(int seat) override;
    void ShowRound(int round) override;
    void ShowOutOfTime(int seat) override;
    void ReturnToMenu() override;

    // TurnClock
    void Start(int seat, int seconds) override;
    void Stop() override;
    void ShowTimes() override;

    // BoardWindowHost
    void OnBoardMouse(wxMouseEvent& event) override;
    void DrawOverBoard(wxDC& dc, const wxPoint& origin) override;

    // ButtonOwner, PaintedBackground, ScreenPainter
    void OnButtonMouse(wxMouseEvent& event) override;
    void DrawBackgroundUnder(wxDC& dc, const wxRect& rect) const override;
    void PaintScreen(wxDC& dc, const wxSize& displaySize) const override;

    // Draws the screen's own layer (background, banner, counters) into `dc` at `origin`.
    void Render(wxDC& dc, const wxPoint& origin) const;
    // The whole screen with every child as it looks now, into `dc` at (0, 0).
    void RenderWithChildren(wxDC& dc) const;

    bool Show(bool show = true) override;

  private:
    enum class WaitingDialog { None, Exchange, MatchEnd };

    void CreateChildren();
    void LoadDesignImages();
    void DrawOverlays(wxDC& dc, const wxPoint& origin) const;
    void DrawCounter(wxDC& dc, int seat, const wxPoint& origin) const;
    void ShowCurrentRack();
    const wxColour& TextColour() const;
    void RefreshCounters();
    void RefreshBanner();
    void RefreshNotice(const wxRect& rect);
    void StartNoticeTimer();
    void LeaveNow();
    void RunWaitingDialog();
    void RunExchangeDialog();
    void RunMatchEndDialog();

    void OnPaint(wxPaintEvent& event);
    void OnMouse(wxMouseEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnTimer(wxTimerEvent& event);
    void OnIdle(wxIdleEvent& event);

    Match* m_match = nullptr;
    BoardWindow* m_board = nullptr;
    RoundWindow* m_round = nullptr;
    std::array<RackWindow*, kSeats> m_racks{};
    std::array<ScoreWindow*, kSeats> m_scores{};
    std::array<PlayerWindow*, kSeats> m_panels{};
    int m_design = 1;
    bool m_backgroundOk = false;
    wxBitmap m_background;
    wxBitmap m_counter;
    wxBitmap m_activeCounter;
    wxSize m_counterSize = kDefaultCounterSize;
    std::array<wxBitmap, 4> m_bannerFrames;
    int m_bannerFrame = 0;
    bool m_bannerOn = false;

    wxButton* m_options = nullptr;
    ButtonWindow* m_backButton = nullptr;
    ButtonSet m_buttons;
    std::unique_ptr<TutorialWindows> m_tutorial;

    wxTimer m_timeUp;
    wxTimer m_second;
    wxTimer m_wakeUp;
    int m_clockSeat = -1;
    int m_deferredClockSeat = -1;
    int m_deferredClockSeconds = 0;

    ScreenNotice m_notice;
    wxTimer m_noticeTimer;
    // The notice's time, not yet running while the screen is hidden; 0 when running.
    int m_noticeWaitingMs = 0;

    bool m_exchangeOpen = false;
    bool m_matchEndOpen = false;
    wxDialog* m_openDialog = nullptr;
    WaitingDialog m_waitingDialog = WaitingDialog::None;

    std::function<bool()> m_back;
    std::function<void()> m_quit;
    std::function<void()> m_idleStep;
    std::function<void()> m_networkLobby;
};

}  // namespace hexalume
