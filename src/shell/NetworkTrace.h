#pragma once

#include <chrono>
#include <map>
#include <string>

#include <wx/event.h>
#include <wx/timer.h>

#include "rules/MatchListeners.h"

namespace hexalume {

class GameApp;

// A test and measuring aid (hidden option "-trace"): writes to standard
// output, one line each, what the player sees — the open dialog with the
// screen position of every button and field that takes input, the lobby's
// seat names, chat lines and status line, the player panels with their names, pending
// messages and which one is lit, the turn clocks, the notice over the board,
// the tutorial page shown (0 for none), the match's result and its picture,
// the main menu's buttons that take a click — and, when the local player of a
// network match is on turn, a placement that the rules allow with the screen
// points to click for it. Placements and the first board frame that shows them
// are stamped with the monotonic clock in milliseconds. Nothing of the game
// changes.
class NetworkTrace : public MatchObserver {
  public:
    explicit NetworkTrace(GameApp& app);
    ~NetworkTrace() override;

    // Called from the application's idle step.
    void Step();
    // Lets go of the match and the board window while both still exist.
    void Detach();

    void OnTokenDrawn(int seat, int slot, const Token& token) override;
    void OnTokenReturned(const Token& token) override;
    void OnPlacement(const PlacementRecord& placement) override;
    void OnMatchOver(int round) override;

  private:
    void TraceDialogs();
    void TracePicture();
    void TraceMenu();
    void TraceLobby();
    void TracePanels();
    void TraceHint();
    void OnBoardPaint(wxPaintEvent& event);
    static void Line(const std::string& text);

    GameApp& m_app;
    // Wakes the idle step while a shown button is still locked: its lock's end is no
    // window event, so nothing else would list the button once it takes clicks.
    wxTimer m_lockCheck;
    std::string m_dialogs;
    std::map<std::string, std::string> m_shown;
    int m_placements = 0;
    int m_pendingDrawn = -1;
    int m_hintKey = -1;
    std::chrono::steady_clock::time_point m_hintTime;
    bool m_boardBound = false;
    bool m_detached = false;
    bool m_boardShown = false;
    bool m_resultShown = false;
};

}  // namespace hexalume
