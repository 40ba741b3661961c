#pragma once

namespace hexalume {

// The countdown of the seat on turn under a time limit. The match owns the
// remaining seconds and decides when the clock runs; an implementation (the
// game screen) only keeps time: while running it calls
// Match::OnTurnClockSecond once a second and Match::OnTurnClockExpired when
// the started seconds have passed.
class TurnClock {
  public:
    virtual ~TurnClock() = default;

    // Starts counting down `seconds` (at least 1) for `seat`.
    virtual void Start(int seat, int seconds) = 0;

    // Stops the countdown; nothing happens when it is not running.
    virtual void Stop() = 0;

    // The remaining times changed: redraw the counters.
    virtual void ShowTimes() = 0;
};

}  // namespace hexalume
