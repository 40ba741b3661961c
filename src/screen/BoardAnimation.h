#pragma once

#include <array>

namespace hexalume {

class Board;

// What the board's animations need from their window: one-shot timers, the
// due dialogs and the match's next seat. Kept free of window types so the
// state machine runs in tests without a display.
class BoardAnimationHost {
  public:
    virtual ~BoardAnimationHost() = default;

    // One-shot timer `id` (BoardAnimation::PauseTimer, CountingTimer,
    // kHighlightTimer) fires once after `ms` milliseconds; restarting
    // replaces the pending run.
    virtual void StartTimer(int id, int ms) = 0;
    virtual void StopTimer(int id) = 0;

    // A dialog can be opened now (the game screen is shown).
    virtual bool CanShowDialog() const = 0;
    // Run modally; they return when the dialog has closed.
    virtual void ShowExchangeDialog() = 0;
    virtual void ShowMatchEndDialog() = 0;

    virtual int CurrentSeat() const = 0;
    // The match waits for an exchange answer (last turn end ExchangeOffered).
    virtual bool ExchangeOffered() const = 0;
    virtual void ActivateCurrentSeat() = 0;

    virtual void Redraw() = 0;
};

// The counting animation per seat with its pause, the dialog that follows
// it, and the highlight frames of the board window.
class BoardAnimation {
  public:
    static constexpr int kSeats = 4;
    static constexpr int kHighlightTimer = 8;
    // A line record holds at most this many counted lines.
    static constexpr int kMaxSteps = 10;
    static constexpr int kMaxStepEntries = 14;

    static constexpr int PauseTimer(int seat) { return seat; }
    static constexpr int CountingTimer(int seat) { return 4 + seat; }

    explicit BoardAnimation(BoardAnimationHost& host) : m_host(host) {}

    // The slowest of the settings' speeds.
    static constexpr int kSlowestSpeed = 130;

    // Animation speed v: one frame every v ms; the pause after a placement
    // is 15v (v > 30), 19v (v <= 30) or 1 ms for v = 1. A speed is taken
    // within 1..kSlowestSpeed, so the pause stays below two seconds.
    void SetSpeed(int speed);
    int Speed() const { return m_speed; }
    int StepMs() const { return m_speed; }
    int PauseMs() const;

    // The leading non-empty lines of `seat`'s line record.
    static int CountSteps(const Board& board, int seat);

    // Starts the pause and the counting of `seat` over `steps` lines
    // (0: nothing to light, only the pause runs); `followUp` is a
    // CountingFollowUp naming the dialog due afterwards.
    void StartCounting(int seat, int followUp, int steps);
    // A new match: every seat's animation stops, nothing is due.
    void ResetCounting();

    // Timer `id` fired.
    void OnTimer(int id);

    // True while a pause or counting runs or a due dialog is open. When all
    // have ended and a dialog is due, opens it here (once), then runs one
    // more pause of the seat on turn.
    bool IsBusy();

    // Per seat: 0 = off, 1..3 the lit strength of the counted fields.
    int CountingFrame(int seat) const;
    int CurrentStep(int seat) const;
    int StepCount(int seat) const;
    bool PauseActive(int seat) const;
    bool AnyCounting() const;
    bool ExchangeDialogDue() const { return m_exchangeDue; }

    // Highlight kind 1..7 (0 off); frames run 1, 2, 3, 2, 1, 0 and then
    // start again (loop; kinds 6 and 7 alternate) or end.
    void StartHighlight(int kind, bool loop);
    void StopHighlight();
    int HighlightKind() const { return m_highlightKind; }
    int HighlightFrame() const { return m_highlightFrame; }
    bool HighlightLoops() const { return m_highlightLoop; }

  private:
    struct SeatAnimation {
        bool pause = false;
        int frame = 0;
        bool rising = true;
        int steps = 0;
        int step = 0;
    };

    static bool IsSeat(int seat) { return seat >= 0 && seat < kSeats; }
    void OnPauseOver(int seat);
    void OnCountingStep(int seat);
    void OnHighlightStep();
    void ActivateUnlessWaiting();

    BoardAnimationHost& m_host;
    int m_speed = 130;
    std::array<SeatAnimation, kSeats> m_seats{};
    bool m_exchangeDue = false;
    bool m_matchEndDue = false;
    bool m_dialogRunning = false;
    int m_highlightKind = 0;
    int m_highlightFrame = 0;
    bool m_highlightRising = true;
    bool m_highlightLoop = false;
};

}  // namespace hexalume
