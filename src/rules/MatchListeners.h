#pragma once

#include <cstdint>
#include <string>

#include "rules/BoardListener.h"
#include "rules/Token.h"

namespace hexalume {

// How a turn ended; the last turn end also tells which state the match is in.
enum class TurnEnd : std::int32_t { Normal = 0, BonusTurn = 1, ExchangeOffered = 2, MatchOver = 3 };

// Sound effects by code, the only way the rules ask for a sound.
enum SoundCode : int {
    kSoundSelectToken = 0,
    kSoundRotateToken = 1,
    kSoundSetToken = 2,
    kSoundError = 3,
    kSoundClick = 4,
    kSoundMouseOver = 5,
    kSoundShout = 6,
    kSoundDisappointment = 7,
    kSoundApplause = 8,
    kSoundPraiseNormal = 9,
    kSoundPraiseGood = 10,
    kSoundPraiseVeryGood = 11,
};

// What follows the counting animation of a placement.
enum CountingFollowUp : int {
    kFollowUpNone = 0,
    kFollowUpExchangeDialog = 2,
    kFollowUpMatchEndDialog = 3,
};

// Every listener below is attached to the match with a setter and not owned;
// nullptr detaches it, and nothing is called on a detached listener.

// The board window. Besides the board's own notifications it runs the
// highlights and the counting animation after each placement; when that
// animation ends it opens the due dialog or calls Match::ActivateCurrentSeat.
class BoardViewListener : public BoardListener {
  public:
    // Highlight kind 1..7; a looping highlight runs until stopped.
    virtual void StartHighlight(int kind, bool loop) = 0;
    virtual void StopHighlight() = 0;

    // Animates the fields in `seat`'s line record; `followUp` is a
    // CountingFollowUp.
    virtual void StartCounting(int seat, int followUp) = 0;

    virtual void Redraw() = 0;

    // True while a counting animation, its pause or a dialog it opened is
    // pending; the match then leaves the computer seats waiting.
    virtual bool IsBusy() = 0;
};

// The game screen: racks, score boards, player panels, round counter, bonus
// banner and the dialogs the match opens itself.
class GameScreenListener {
  public:
    virtual ~GameScreenListener() = default;

    // Score board 0..3 (team matches share boards 0 and 3): animate the new
    // points, with bonus emphasis, or drop its pending highlight when the
    // placement scored nothing.
    virtual void AnimateScoreBoard(int board, bool scored, bool bonus) = 0;
    virtual void RedrawScoreBoard(int board) = 0;
    // A new match: every score board drops its pending highlight.
    virtual void ClearScoreBoardHighlights() = 0;
    // A new match has been dealt and waits for its first move (its time limit, seats
    // and budgets are those of the match now).
    virtual void MatchStarted() {}

    virtual void ShowBonusBanner(bool shown) = 0;

    virtual void RedrawRack(int seat) = 0;
    virtual void EnableRack(int seat, bool accepting) = 0;
    virtual void SetRackCovered(int seat, bool covered) = 0;

    // Lights the panel of `seat` and no other; -1 lights none.
    virtual void HighlightPlayerPanel(int seat) = 0;
    // A seat's name changed.
    virtual void RedrawPlayerPanel(int seat) = 0;

    virtual void ShowRound(int round) = 0;

    // The match ended by time (a placement's end follows its animation).
    virtual void ShowMatchEndDialog() = 0;

    // `seat` has just lost its turn for want of time; told before the turn
    // passes or the match ends by time.
    virtual void ShowOutOfTime(int seat) { static_cast<void>(seat); }

    // The quit request is carried out: back to the main menu.
    virtual void ReturnToMenu() = 0;
};

// The tutorial's page and its two paging buttons.
class TutorialListener {
  public:
    virtual ~TutorialListener() = default;

    // Creates the buttons when missing and shows the page of `step`.
    virtual void ShowTutorialWindows(int step) = 0;
    virtual void HideTutorialWindows() = 0;
    virtual void ShowTutorialPage(int step) = 0;
    // Hides and disables both buttons until the learner has acted.
    virtual void HideTutorialButtons() = 0;
};

class SoundListener {
  public:
    virtual ~SoundListener() = default;

    // `code` is a SoundCode.
    virtual void PlayEffect(int code) = 0;
};

// Network play, as far as the match needs it: the role of this machine,
// the lobby seats, and the messages the match sends. The Send methods queue
// one message each, in call order. The network session implements it; a
// match without one is never a network match.
class NetworkListener {
  public:
    virtual ~NetworkListener() = default;

    // This machine plays a network match as host (server) or as client.
    virtual bool IsHostingMatch() const = 0;
    virtual bool IsClientMatch() const = 0;

    // The seat the local player occupies in the network match.
    virtual int OwnSeat() const = 0;

    // Lobby information: the seat is played by a person (skill level 0), and
    // the name the lobby shows for it.
    virtual bool IsLobbySeatHuman(int seat) const = 0;
    virtual std::string LobbySeatName(int seat) const = 0;

    // A move, host to clients.
    virtual void SendMove(int seat, int slot, int field, int direction) = 0;
    // A client's move, reported to the host.
    virtual void SendReportMove(int slot, int field, int direction) = 0;
    // A token drawn into a rack slot, host to clients (every draw).
    virtual void SendFillRack(int seat, int slot, int a, int b) = 0;
    // A client's exchange decision, to the host: exchange or keep the rack.
    virtual void SendReportExchange(bool exchange) = 0;
    // The turn passed after an exchange decision, host to clients.
    virtual void SendSetActivePlayer(int seat) = 0;
    // The seat on turn activated, host to clients (every activation).
    virtual void SendEnableNextPlayer() = 0;
    // The seat on turn ran out of time, host to clients.
    virtual void SendTimeLimitOut() = 0;
    // A seat's remaining time, host to clients.
    virtual void SendCurrentTimeLimit(int seat, int seconds) = 0;
    // The host's match is over: flush what is queued at once.
    virtual void AnnounceMatchOver() = 0;
};

// One placement as it happened: round and seat at the moment of placing, the
// slot played, where and how the token went, the token as it stood in the
// slot, the uncapped line counts and the turn end it led to.
struct PlacementRecord {
    int round = 0;
    int seat = 0;
    int slot = 0;
    int field = 0;
    int direction = 0;
    Token token;
    int countA = 0;
    int countB = 0;
    TurnEnd end = TurnEnd::Normal;
};

// A plain record of the match's course, for logs (the headless arena). The
// placement is told before the draws of the refill or exchange that follow
// it.
class MatchObserver {
  public:
    virtual ~MatchObserver() = default;

    // A token went from the bag into a rack slot (deal, refill, exchange).
    virtual void OnTokenDrawn(int seat, int slot, const Token& token) = 0;
    // A token went back to the end of the bag.
    virtual void OnTokenReturned(const Token& token) = 0;
    virtual void OnPlacement(const PlacementRecord& placement) = 0;
    // The match ended (by a placement or by time) at this round.
    virtual void OnMatchOver(int round) = 0;
};

}  // namespace hexalume
