/*
 * Carries the network side of a match: a host applies and rebroadcasts what clients report, while
 * a client applies what the host announces. Each handler checks its role first and returns false
 * when it refuses a message, before the match itself has changed. Reports to the host must also
 * come from the seat on turn, since m_currentSeat is the shared state that keeps the machines in
 * step. Accepted messages run through the ordinary rule methods, such as PlaceToken, PassTurn and
 * TimeOut.
 */
#include "rules/Match.h"
#include "rules/TurnClock.h"

namespace hexalume {

bool Match::IsHostingNetworkMatch() const {
    return m_network && m_network->IsHostingMatch();
}

bool Match::IsNetworkClient() const {
    return m_network && m_network->IsClientMatch();
}

int Match::LocalNetworkSeat() const {
    return IsNetworkMatch() ? m_network->OwnSeat() : -1;
}

// A move of the seat on turn, as the host announced it.
bool Match::OnMoveMessage(int seat, int slot, int field, int direction) {
    if (!IsNetworkClient() || seat != m_currentSeat || !IsSeat(seat) ||
        !m_seats[seat].rack.HasToken(slot) || !SelectRackSlot(slot)) {
        return false;
    }
    return CanPlaceToken(field, direction) && PlaceToken(field, direction);
}

bool Match::OnReportMove(int senderSeat, int slot, int field, int direction) {
    if (!IsHostingNetworkMatch() || senderSeat != m_currentSeat || !IsSeat(senderSeat) ||
        IsMatchOver() || m_lastTurnEnd == TurnEnd::ExchangeOffered ||
        !m_seats[senderSeat].rack.HasToken(slot)) {
        return false;
    }
    Rack& rack = m_seats[senderSeat].rack;
    // Selecting is needed because PlaceToken takes its token from the selected slot; a refused
    // move gets the earlier selection back.
    const int previousSelection = rack.SelectedSlot();
    rack.Select(slot);
    if (!CanPlaceToken(field, direction)) {
        rack.Select(previousSelection);
        return false;
    }
    // Sent before placing, so that the move goes out ahead of whatever PlaceToken itself sends,
    // such as the remaining time from StopTurnClock.
    m_network->SendMove(senderSeat, slot, field, direction);
    return PlaceToken(field, direction);
}

// Only the host fills racks; a fill from anywhere else is not trusted. The
// observer hears the host's draw as it happened there.
bool Match::OnFillRack(int seat, int slot, int a, int b) {
    if (!IsNetworkClient() || !SetRackSlot(seat, slot, a, b)) {
        return false;
    }
    // A fill with (0,0) sets the slot but is not reported as a draw.
    if (m_observer && (a != 0 || b != 0)) {
        m_observer->OnTokenDrawn(seat, slot, Token{a, b});
    }
    return true;
}

bool Match::OnReportExchange(int senderSeat, bool exchange) {
    if (!IsHostingNetworkMatch() || senderSeat != m_currentSeat || !IsSeat(senderSeat) ||
        m_lastTurnEnd != TurnEnd::ExchangeOffered) {
        return false;
    }
    if (exchange) {
        ExchangeSlots(senderSeat);
    } else {
        FillEmptySlots(senderSeat);
    }
    if (m_screen) {
        m_screen->RedrawRack(senderSeat);
    }
    // The turn passes first, so the seat sent out is already the next one.
    PassTurn();
    m_network->SendSetActivePlayer(m_currentSeat);
    EndTurn(TurnEnd::Normal);
    ActivateCurrentSeat(false);
    return true;
}

// The host's turn pass after an exchange decision; the seat only informs.
bool Match::OnSetActivePlayer(int seat) {
    static_cast<void>(seat);
    if (!IsNetworkClient() || m_lastTurnEnd != TurnEnd::ExchangeOffered) {
        return false;
    }
    PassTurn();
    EndTurn(TurnEnd::Normal);
    return true;
}

bool Match::OnEnableNextPlayer() {
    if (!IsNetworkClient()) {
        return false;
    }
    // Forced, because without it ActivateCurrentSeat returns early on a client.
    ActivateCurrentSeat(true);
    return true;
}

bool Match::OnTimeLimitOut() {
    if (!IsNetworkClient() || !m_timeLimitOn || IsMatchOver()) {
        return false;
    }
    // On a client the activation inside TimeOut does nothing; the next rack waits for
    // OnEnableNextPlayer.
    TimeOut();
    return true;
}

// A client may give up only its own turn's time.
bool Match::OnReportTimeLimitOut(int senderSeat) {
    if (!IsHostingNetworkMatch() || senderSeat != m_currentSeat || !m_timeLimitOn ||
        IsMatchOver() || !IsHumanSeat(senderSeat)) {
        return false;
    }
    m_network->SendTimeLimitOut();
    TimeOut();
    return true;
}

bool Match::OnCurrentTimeLimit(int seat, int seconds) {
    if (!IsNetworkClient() || seat < 0 || seat >= kMaxSeats || seconds < 0) {
        return false;
    }
    SetRemainingTime(seat, seconds);
    return true;
}

}  // namespace hexalume
