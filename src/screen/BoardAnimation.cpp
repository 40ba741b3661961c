/*
 * Runs the counting and highlight animations as state machines driven by one-shot timers of the
 * host. StartCounting sets a seat's pause and counting going side by side and notes the dialog due
 * afterwards. Whichever timer ends last finds nothing running in IsBusy, which then opens the due
 * dialog or lets the current seat be activated. Timers do not repeat, so each step that wants a
 * successor has to start it.
 */
#include "screen/BoardAnimation.h"

#include <algorithm>

#include "rules/Board.h"
#include "rules/MatchListeners.h"

namespace hexalume {

void BoardAnimation::SetSpeed(int speed) {
    // The speed is also the frame interval handed to StartTimer, so the lower bound of 1 keeps
    // that interval positive.
    m_speed = std::clamp(speed, 1, kSlowestSpeed);
}

int BoardAnimation::PauseMs() const {
    if (m_speed == 1) {
        return 1;
    }
    // The factor changes at 30, so the pause is not monotonic: speed 30 gives 570 ms, 31 gives 465
    // ms, and 130 gives 1950 ms.
    return m_speed > 30 ? 15 * m_speed : 19 * m_speed;
}

int BoardAnimation::CountSteps(const Board& board, int seat) {
    int steps = 0;
    while (steps < kMaxSteps && board.LineRecordAt(seat, steps, 0) != 0) {
        ++steps;
    }
    return steps;
}

void BoardAnimation::StartCounting(int seat, int followUp, int steps) {
    if (!IsSeat(seat)) {
        return;
    }
    // Another value of `followUp` sets nothing and leaves a dialog that is already due in place.
    if (followUp == kFollowUpExchangeDialog) {
        m_exchangeDue = true;
    } else if (followUp == kFollowUpMatchEndDialog) {
        m_matchEndDue = true;
    }
    SeatAnimation& animation = m_seats[seat];
    animation.pause = true;
    animation.rising = true;
    animation.step = 0;
    animation.steps = steps < 0 ? 0 : (steps > kMaxSteps ? kMaxSteps : steps);
    // The steps are known now, not when a frame is painted: a counting
    // without lines (or in a window that is never painted) still ends.
    animation.frame = animation.steps > 0 ? 1 : 0;
    m_host.StartTimer(PauseTimer(seat), PauseMs());
    if (animation.steps > 0) {
        m_host.StartTimer(CountingTimer(seat), StepMs());
    } else {
        // Stops a run left over from an earlier counting of this seat.
        m_host.StopTimer(CountingTimer(seat));
    }
}

void BoardAnimation::ResetCounting() {
    for (int seat = 0; seat < kSeats; ++seat) {
        m_seats[seat] = SeatAnimation{};
        m_host.StopTimer(PauseTimer(seat));
        m_host.StopTimer(CountingTimer(seat));
    }
    m_exchangeDue = false;
    m_matchEndDue = false;
}

// Ids 0..3 are pauses, 4..7 countings and 8 the highlight, so id 6 is the counting of seat 2.
// Other ids are ignored.
void BoardAnimation::OnTimer(int id) {
    if (id == kHighlightTimer) {
        OnHighlightStep();
    } else if (id >= PauseTimer(0) && id < PauseTimer(kSeats)) {
        OnPauseOver(id - PauseTimer(0));
    } else if (id >= CountingTimer(0) && id < CountingTimer(kSeats)) {
        OnCountingStep(id - CountingTimer(0));
    }
}

void BoardAnimation::OnPauseOver(int seat) {
    // Cleared before the call below, because IsBusy would otherwise still see this pause.
    m_seats[seat].pause = false;
    ActivateUnlessWaiting();
}

void BoardAnimation::OnCountingStep(int seat) {
    SeatAnimation& animation = m_seats[seat];
    if (animation.frame == 0) {
        return;
    }
    // A line takes five firings, and one more ends the counting: with one line the frame goes 2,
    // 3, 2, 1, then the step becomes 1, and the sixth firing arrives here.
    if (animation.step >= animation.steps) {
        // The pause flag is carried over because its own timer may still be running. No timer is
        // started, which ends the chain.
        animation = SeatAnimation{animation.pause, 0, true, 0, 0};
        ActivateUnlessWaiting();
        m_host.Redraw();
        return;
    }
    // Each counted line lights up 1, 2, 3, 2, 1, then the next line.
    if (animation.rising) {
        if (animation.frame < 3) {
            ++animation.frame;
        } else {
            animation.rising = false;
            animation.frame = 2;
        }
    } else if (animation.frame > 1) {
        --animation.frame;
    } else {
        ++animation.step;
        animation.rising = true;
    }
    m_host.StartTimer(CountingTimer(seat), StepMs());
    m_host.Redraw();
}

void BoardAnimation::ActivateUnlessWaiting() {
    // A pending exchange offer is answered first; its answer passes the turn.
    if (!IsBusy() && !m_host.ExchangeOffered()) {
        m_host.ActivateCurrentSeat();
    }
}

bool BoardAnimation::IsBusy() {
    // Timers can still fire while a modal dialog is open; this keeps such a call from opening a
    // second one or activating a seat.
    if (m_dialogRunning) {
        return true;
    }
    for (const SeatAnimation& animation : m_seats) {
        if (animation.pause || animation.frame != 0) {
            return true;
        }
    }
    if (!m_exchangeDue && !m_matchEndDue) {
        return false;
    }
    // A dialog due while the game screen is hidden waits for its return.
    if (!m_host.CanShowDialog()) {
        return true;
    }
    // With both dialogs due the exchange comes first, and the match end keeps its flag for a later
    // call.
    const bool exchange = m_exchangeDue;
    if (exchange) {
        m_exchangeDue = false;
    } else {
        m_matchEndDue = false;
    }
    m_dialogRunning = true;
    if (exchange) {
        m_host.ShowExchangeDialog();
    } else {
        m_host.ShowMatchEndDialog();
    }
    m_dialogRunning = false;
    const int seat = m_host.CurrentSeat();
    if (IsSeat(seat)) {
        m_seats[seat].pause = true;
        m_host.StartTimer(PauseTimer(seat), PauseMs());
    }
    // Still busy although the dialog has closed, so the caller does not go on before the extra
    // pause.
    return true;
}

int BoardAnimation::CountingFrame(int seat) const {
    return IsSeat(seat) ? m_seats[seat].frame : 0;
}

int BoardAnimation::CurrentStep(int seat) const {
    return IsSeat(seat) ? m_seats[seat].step : 0;
}

int BoardAnimation::StepCount(int seat) const {
    return IsSeat(seat) ? m_seats[seat].steps : 0;
}

bool BoardAnimation::PauseActive(int seat) const {
    return IsSeat(seat) && m_seats[seat].pause;
}

bool BoardAnimation::AnyCounting() const {
    for (const SeatAnimation& animation : m_seats) {
        if (animation.frame != 0) {
            return true;
        }
    }
    return false;
}

void BoardAnimation::StartHighlight(int kind, bool loop) {
    if (kind < 1 || kind > 7) {
        return;
    }
    m_highlightKind = kind;
    m_highlightLoop = loop;
    m_highlightFrame = 1;
    m_highlightRising = true;
    m_host.StartTimer(kHighlightTimer, StepMs());
    m_host.Redraw();
}

void BoardAnimation::StopHighlight() {
    m_highlightKind = 0;
    m_highlightFrame = 0;
    m_host.StopTimer(kHighlightTimer);
    m_host.Redraw();
}

void BoardAnimation::OnHighlightStep() {
    if (m_highlightKind == 0) {
        return;
    }
    // Frame 0 lasts one interval before the loop restarts at 1 or the highlight ends.
    if (m_highlightRising) {
        if (m_highlightFrame < 3) {
            ++m_highlightFrame;
        } else {
            m_highlightFrame = 2;
            m_highlightRising = false;
        }
    } else if (m_highlightFrame > 0) {
        --m_highlightFrame;
    } else if (m_highlightLoop) {
        m_highlightFrame = 1;
        m_highlightRising = true;
        if (m_highlightKind == 6 || m_highlightKind == 7) {
            // Swaps the pair: 13 - 6 = 7 and 13 - 7 = 6.
            m_highlightKind = 13 - m_highlightKind;
        }
    } else {
        m_highlightKind = 0;
    }
    if (m_highlightKind != 0) {
        m_host.StartTimer(kHighlightTimer, StepMs());
    }
    m_host.Redraw();
}

}  // namespace hexalume
