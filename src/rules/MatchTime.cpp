/*
 * Keeps each seat's remaining thinking time and decides what happens when it runs out.
 * SetTimeLimit turns the allowance, held in milliseconds, into whole seconds per seat; the
 * attached clock then reports seconds and expiry back through OnTurnClockSecond and
 * OnTurnClockExpired. TimeOut either ends the match or passes the turn. The clock is optional, and
 * the times in m_remainingTime are kept without it.
 */
#include "rules/Match.h"
#include "rules/TurnClock.h"

namespace hexalume {

// Levels 1 to 3 switch the limit on and any other level switches it off with zero allowance. A
// seat count out of range is looked up as 2.
void Match::SetTimeLimit(int seats, int level) {
    if (seats < 1 || seats > kMaxSeats) {
        seats = 2;
    }
    if (level >= 1 && level <= 3) {
        m_timeLimitOn = true;
        m_timeLimitLevel = level;
        m_allowanceMs = m_timeLimits.Lookup(seats, level);
    } else {
        m_timeLimitOn = false;
        m_timeLimitLevel = 0;
        m_allowanceMs = 0;
    }
    // Integer division drops a started second: 90500 ms would give 90.
    m_remainingTime.fill(m_allowanceMs / 1000);
    if (m_clock) {
        m_clock->ShowTimes();
    }
}

int Match::RemainingTime(int seat) const {
    return seat >= 0 && seat < kMaxSeats ? m_remainingTime[seat] : 0;
}

void Match::SetRemainingTime(int seat, int seconds) {
    if (seat < 0 || seat >= kMaxSeats) {
        return;
    }
    m_remainingTime[seat] = seconds > 0 ? seconds : 0;
    if (m_clock) {
        m_clock->ShowTimes();
    }
}

// Ends the current seat's time for good. The clock halts before the turn passes, because
// activating the next seat may start it again.
void Match::TimeOut() {
    if (!m_timeLimitOn || !IsSeat(m_currentSeat) || IsMatchOver()) {
        return;
    }
    const int seat = m_currentSeat;
    m_remainingTime[seat] = 0;
    HaltTurnClock();
    if (m_clock) {
        m_clock->ShowTimes();
    }
    if (m_screen) {
        m_screen->ShowBonusBanner(false);
        m_screen->ShowOutOfTime(seat);
    }
    m_seats[seat].rack.Deselect();
    if (m_boardView) {
        m_boardView->Redraw();
    }

    int humansWithTime = 0;
    for (int each = 0; each < SeatCount(); ++each) {
        if (IsHumanSeat(each) && m_remainingTime[each] != 0) {
            ++humansWithTime;
        }
    }
    const int computers = SeatCount() - CountHumanSeats();
    // Two humans and no computer: one runs out, one is left, and the match ends. With a computer
    // also seated that same human plays on, while a computer without any human who has time left
    // ends it.
    if (humansWithTime == 0 || (humansWithTime == 1 && computers == 0)) {
        PlaySound(kSoundDisappointment);
        RecordResults(seat, false);
        DisableAllRacks();
        m_end = {MatchEndReason::Time, seat};
        m_activationDue = false;
        EndTurn(TurnEnd::MatchOver);
        WriteHighscores();
        if (m_screen) {
            m_screen->ShowMatchEndDialog();
        }
        return;
    }
    if (m_screen) {
        m_screen->EnableRack(seat, false);
    }
    PassTurn();
    ActivateCurrentSeat(false);
    if (m_screen) {
        m_screen->RedrawRack(m_currentSeat);
    }
}

void Match::StartTurnClock(int seat) {
    if (!IsSeat(seat) || !IsHumanSeat(seat) || IsMatchOver()) {
        return;
    }
    if (m_remainingTime[seat] > 0) {
        if (m_clock) {
            m_clock->Start(seat, m_remainingTime[seat]);
            m_clock->ShowTimes();
        }
        return;
    }
    // A seat activated with no time left loses its turn at once. TimeOut activates the next seat,
    // so this may repeat until a seat can play or the match ends.
    if (m_timeLimitOn && seat == m_currentSeat) {
        if (IsHostingNetworkMatch()) {
            m_network->SendTimeLimitOut();
        }
        TimeOut();
    }
}

void Match::HaltTurnClock() {
    if (m_clock) {
        m_clock->Stop();
    }
}

// Each stop costs one second, so 30 becomes 29 however short the move was; the value stays at 0
// once there. The host sends the result so that clients hold the same figure.
void Match::StopTurnClock() {
    HaltTurnClock();
    if (!IsSeat(m_currentSeat)) {
        return;
    }
    if (m_remainingTime[m_currentSeat] > 0) {
        --m_remainingTime[m_currentSeat];
    }
    if (IsHostingNetworkMatch()) {
        m_network->SendCurrentTimeLimit(m_currentSeat, m_remainingTime[m_currentSeat]);
    }
    if (m_clock) {
        m_clock->ShowTimes();
    }
}

void Match::ResetTurnClocks() {
    HaltTurnClock();
    // Without an allowance the entry for one seat at level 1 is used, so the clocks do not start
    // empty.
    if (m_allowanceMs <= 0) {
        m_allowanceMs = m_timeLimits.Lookup(1, 1);
    }
    m_remainingTime.fill(m_allowanceMs / 1000);
    if (m_clock) {
        m_clock->ShowTimes();
    }
    StartTurnClock(0);
}

// Clients count down as well, and OnCurrentTimeLimit overwrites their figure with the host's.
void Match::OnTurnClockSecond() {
    if (!m_timeLimitOn || !IsSeat(m_currentSeat)) {
        return;
    }
    if (m_remainingTime[m_currentSeat] > 0) {
        --m_remainingTime[m_currentSeat];
    }
    if (m_clock) {
        m_clock->ShowTimes();
    }
}

void Match::OnTurnClockExpired() {
    // On a client the host decides when time is up.
    if (IsNetworkClient() || !m_timeLimitOn || !IsHumanSeat(m_currentSeat) || IsMatchOver()) {
        return;
    }
    if (IsHostingNetworkMatch()) {
        m_network->SendTimeLimitOut();
    }
    TimeOut();
}

}  // namespace hexalume
