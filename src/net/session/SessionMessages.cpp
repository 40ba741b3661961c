// What each received message makes this machine do. The host executes only
// what a client may send, a client only what a host sends (the frame layer
// sorts that out); every value is range-checked here before it reaches the
// lobby or the match.
#include <algorithm>
#include <cmath>

#include "net/messages/Messages.h"
#include "net/session/NetworkSession.h"
#include "rules/Board.h"
#include "rules/Match.h"
#include "rules/Rack.h"

namespace hexalume::net {

namespace {

// Seat 0, the host's, passes here; handlers that deal only with remote players test for 1 to 3
// themselves.
bool IsSeatNumber(int seat) {
    return seat >= 0 && seat < NetworkSession::kSeats;
}

bool IsSlot(int slot) {
    return slot >= 0 && slot < Rack::kCapacity;
}

bool IsField(int field) {
    return field >= 0 && field < Board::kFieldCount;
}

bool IsDirection(int direction) {
    return direction >= 0 && direction < kDirectionCount;
}

}  // namespace

// A frame can carry several messages, and the rest is dropped on either flag: m_stopFrame when the
// seat speaking in this frame was refused or has left, m_leaveFlag when the whole session is about
// to leave.
bool NetworkSession::KeepUnpacking() const {
    return !m_stopFrame && !m_leaveFlag;
}

// Tells who speaks by the seat the frame came in on, never by a value inside the message. The
// bounds are tested before m_seats is indexed, and a newcomer without an accepted hello yields -1.
int NetworkSession::NamedSender(const NetMessage& message) const {
    const int seat = message.SenderSeat();
    return seat >= 1 && seat < kSeats && m_seats[seat].occupied && m_seats[seat].Named() &&
                   m_seats[seat].IsRemote()
               ? seat
               : -1;
}

// The state stays ClientMatch after the last move, so the match itself must be asked too. Handlers
// that test this drop early or late match messages quietly instead of treating them as nonsense.
bool NetworkSession::ClientMatchRunning() const {
    return m_state == SessionState::ClientMatch && !m_match.IsMatchOver();
}

// --- Received by the host --------------------------------------------------------

void NetworkSession::On(const MPAckPingEvent& message) {
    const int seat = message.SenderSeat();
    // A seat that has not introduced itself yet may answer pings as well, so NamedSender is not
    // used. The finite test matters because std::clamp would let a NaN through into the seat's
    // ping.
    if (!IsServerState() || seat < 1 || seat >= kSeats || !m_seats[seat].occupied ||
        !std::isfinite(message.serverTime)) {
        return;
    }
    // The client echoes the host's own time, so only the host's clock counts. That clock runs in
    // whole seconds: a ping sent at 100 and answered at 101 gives 1000 ms, one answered within the
    // same second gives 0, and an echoed time in the future is clamped to 0.
    const double milliseconds =
        (static_cast<double>(NetworkClock()) - static_cast<double>(message.serverTime)) * 1000.0;
    m_seats[seat].ping = static_cast<float>(std::clamp(milliseconds, 0.0, 65535.0));
}

void NetworkSession::On(const MPHelloEvent& message) {
    const int seat = message.SenderSeat();
    // NamedSender would reject every first hello here, since the seat gets its name only further
    // down.
    if (!IsServerState() || seat < 1 || seat >= kSeats || !m_seats[seat].IsRemote()) {
        return;
    }
    // Another version would not read this one's messages alike.
    if (message.version != kVersionText) {
        // RefuseSeat has to come before PlayerLeft: it needs the seat's connection to send the
        // reason, and PlayerLeft wipes the seat and may move others down into it. Both also stop
        // the rest of this frame.
        RefuseSeat(seat, kReasonConnectionBroken);
        PlayerLeft(seat);
        return;
    }
    // Exactly as typed, letter case included; an empty host password
    // takes anything.
    if (!m_password.empty() && message.password != m_password) {
        RefuseSeat(seat, kReasonWrongPassword);
        PlayerLeft(seat);
        return;
    }
    // A repeated hello cannot rename a seat, but its version and password have been checked again
    // by now, so a wrong one still costs the seat.
    if (m_seats[seat].Named()) {
        return;
    }
    // A seat without a name would count as empty everywhere else.
    if (message.playerName.empty()) {
        RefuseSeat(seat, kReasonConnectionBroken);
        PlayerLeft(seat);
        return;
    }
    m_seats[seat].name = message.playerName;
    // The seat list carries only named seats, so this is the first list in which the newcomer
    // appears.
    BroadcastSeatList();
    if (m_lobby) {
        m_lobby->ShowSeat(seat, message.playerName);
    }
}

// The line goes out under the name of the seat it came from, whatever name
// the client put into it.
void NetworkSession::On(const MPReportChatEvent& message) {
    const int seat = NamedSender(message);
    if (!IsServerState() || seat < 0 || message.text.empty()) {
        return;
    }
    const std::string& name = m_seats[seat].name;
    QueueBroadcast(std::make_unique<MPChatEvent>(name, message.text));
    if (m_lobby) {
        m_lobby->AppendChat(name, message.text);
    }
}

void NetworkSession::On(const MPReportIngameChatEvent& message) {
    const int seat = NamedSender(message);
    const int addressee = message.addressee;
    // The range is tested before the seat is looked up. A named computer seat is accepted as
    // addressee, but SendToSeat then sends nothing to it because it has no connection.
    if (!IsServerState() || seat < 0 || message.text.empty() || addressee < -1 ||
        addressee >= kSeats || (addressee >= 0 && !m_seats[addressee].Named())) {
        return;
    }
    RelayIngameChat(seat, addressee == seat ? -1 : addressee, message.text);
}

void NetworkSession::On(const MPReportMoveEvent& message) {
    const int seat = NamedSender(message);
    // A bad report is dropped without cutting the client off. Only ranges are tested here; the
    // match gets the seat of the connection, so a client cannot move for somebody else.
    if (!IsHostingMatch() || seat < 0 || !IsSlot(message.slot) || !IsField(message.field) ||
        !IsDirection(message.direction)) {
        return;
    }
    m_match.OnReportMove(seat, message.slot, message.field, message.direction);
}

void NetworkSession::On(const MPReportExchangeEvent& message) {
    const int seat = NamedSender(message);
    if (IsHostingMatch() && seat >= 0) {
        m_match.OnReportExchange(seat, message.exchange);
    }
}

void NetworkSession::On(const MPReportTimeLimitOutEvent& message) {
    const int seat = NamedSender(message);
    if (IsHostingMatch() && seat >= 0) {
        m_match.OnReportTimeLimitOut(seat);
    }
}

// --- Chat --------------------------------------------------------------------------

bool NetworkSession::SendChat(const std::string& text) {
    if (text.empty() || m_playerName.empty()) {
        return false;
    }
    // The host view can exist without an open server, when the game port could not be opened; the
    // line is then refused with false.
    if (IsServerState() && m_server) {
        QueueBroadcast(std::make_unique<MPChatEvent>(m_playerName, text));
        if (m_lobby) {
            m_lobby->AppendChat(m_playerName, text);
        }
        return true;
    }
    if (IsClientState()) {
        // Nothing is shown locally yet: the client sees its own line when the host broadcasts it
        // back to everybody.
        QueueToServer(std::make_unique<MPReportChatEvent>(m_playerName, text));
        return true;
    }
    return false;
}

bool NetworkSession::SendIngameChat(int addressee, const std::string& text) {
    if (text.empty() || m_playerName.empty() || addressee < -1 || addressee >= kSeats) {
        return false;
    }
    if (addressee == m_ownSeat) {
        addressee = -1;
    }
    if (IsServerState() && m_server) {
        RelayIngameChat(m_ownSeat, addressee, text);
        return true;
    }
    if (IsClientState()) {
        QueueToServer(std::make_unique<MPReportIngameChatEvent>(addressee, text));
        return true;
    }
    return false;
}

// A public line goes to everybody in the next flush; a private one at once
// to the addressee and, as its echo, to the sender. The host shows a
// client's line when it concerns the host.
void NetworkSession::RelayIngameChat(int sender, int addressee, const std::string& text) {
    if (addressee == -1) {
        QueueBroadcast(std::make_unique<MPIngameChatEvent>(-1, text));
    } else {
        // Seat 0 has no connection, so the host's share is handled further down. With sender 2 and
        // addressee 3, seat 3 receives "other party 2" and seat 2 receives "other party 3", while
        // the host shows nothing.
        if (addressee > 0) {
            SendToSeat(addressee, MPIngameChatEvent(sender, text));
        }
        if (sender > 0) {
            SendToSeat(sender, MPIngameChatEvent(addressee, text));
        }
    }
    if (sender != m_ownSeat && m_lobby) {
        if (addressee == m_ownSeat) {
            m_lobby->AppendIngameChat(sender, text);
        } else if (addressee == -1) {
            // The own seat number marks a public line for the lobby, just as a client does for
            // other party -1. The sender's number is not passed on in that case.
            m_lobby->AppendIngameChat(m_ownSeat, text);
        }
    }
}

// --- Received by a client ------------------------------------------------------------

void NetworkSession::On(const MPSetClientIdEvent& message) {
    if (!IsClientState()) {
        return;
    }
    // Seat numbers change only between matches; seat 0 is the host's.
    if (message.seat < 1 || message.seat >= kSeats || ClientMatchRunning()) {
        ConnectionBroken();
        return;
    }
    m_ownSeat = message.seat;
}

void NetworkSession::On(const MPPingEvent& message) {
    if (!IsClientState()) {
        return;
    }
    for (int seat = 0; seat < kSeats; ++seat) {
        m_seats[seat].ping = message.pings[seat];
    }
    // The host's time goes back unchanged, so the two machines' clocks need not agree.
    QueueToServer(std::make_unique<MPAckPingEvent>(message.serverTime));
}

void NetworkSession::On(const MPStartMatchEvent&) {
    // A start during a running match is ignored; after a finished one it begins the next match.
    const bool inLobby = m_state == SessionState::JoinedLobby ||
                         m_state == SessionState::Connecting ||
                         (m_state == SessionState::ClientMatch && m_match.IsMatchOver());
    if (!inLobby) {
        return;
    }
    m_state = SessionState::ClientMatch;
    // Builds from the last seat list and m_ownSeat, so both must have arrived before the start; if
    // they do not fit together, BuildMatch leaves as on a broken connection.
    BuildMatch();
}

// Nothing to do: the client takes the end of a match from m_match.IsMatchOver().
void NetworkSession::On(const MPMatchFinishedEvent&) {}

void NetworkSession::On(const MPDisconnectionReasonEvent& message) {
    if (!IsClientState()) {
        return;
    }
    // The first cause of a leave wins; a later reason does not replace it. The leave itself waits
    // for Tick, as this frame is still being executed.
    if (!m_leaveFlag) {
        m_leaveReason = message.reason;
        m_leaveFlag = true;
    }
    m_stopFrame = true;
}

void NetworkSession::On(const MPChatEvent& message) {
    if (IsClientState() && m_lobby && !message.text.empty()) {
        m_lobby->AppendChat(message.playerName, message.text);
    }
}

void NetworkSession::On(const MPIngameChatEvent& message) {
    if (!IsClientState()) {
        return;
    }
    if (message.otherParty < -1 || message.otherParty >= kSeats) {
        ConnectionBroken();
        return;
    }
    if (m_lobby && !message.text.empty()) {
        m_lobby->AppendIngameChat(message.otherParty == -1 ? m_ownSeat : message.otherParty,
                                  message.text);
    }
}

void NetworkSession::On(const MPOnPlayerDisconnectedEvent& message) {
    if (!IsClientState()) {
        return;
    }
    if (message.seat < 1 || message.seat >= kSeats) {
        ConnectionBroken();
        return;
    }
    // A copy, because the next statement empties the seat while the name is still needed for the
    // lobby.
    const std::string name = m_seats[message.seat].name;
    m_seats[message.seat] = LobbySeat{};
    if (m_lobby) {
        if (!name.empty()) {
            m_lobby->ShowPlayerLeft(message.seat, name, message.reason == kReasonLeaveMatch);
        }
        // Later seats are not moved up here; the host sends a fresh seat list after a player has
        // left.
        m_lobby->ClearSeat(message.seat);
    }
}

void NetworkSession::On(const MPPlayerInfoEvent& message) {
    if (!IsClientState()) {
        return;
    }
    int named = 0;
    // The whole list is checked before ResetSeats, so a bad one leaves the present seats
    // untouched.
    bool valid = message.maxPlayers >= 1 && message.maxPlayers <= kSeats && message.occupied >= 0 &&
                 message.occupied <= kSeats;
    for (const MPPlayerInfoEvent::Entry& entry : message.seats) {
        if (entry.name.empty()) {
            continue;
        }
        ++named;
        valid = valid && IsSeatNumber(entry.seatIndex) && entry.skillLevel >= 0 &&
                entry.skillLevel <= 3;
    }
    // Fewer names than occupied seats is normal: a newcomer who has not said hello is counted but
    // not listed. Three occupied with two names passes; two occupied with three names does not.
    if (!valid || named > message.occupied) {
        ConnectionBroken();
        return;
    }
    ResetSeats();
    for (const MPPlayerInfoEvent::Entry& entry : message.seats) {
        if (entry.name.empty()) {
            continue;
        }
        // The entry's own seat number decides, not its place in the list.
        LobbySeat& seat = m_seats[entry.seatIndex];
        seat.occupied = true;
        seat.name = entry.name;
        seat.skillLevel = entry.skillLevel;
        seat.seatIndex = entry.seatIndex;
    }
    // BuildMatch later takes this as the number of seats in the match and requires a name for each
    // of them.
    m_listedPlayers = message.occupied;
    m_maxPlayers = message.maxPlayers;
    if (m_lobby) {
        m_lobby->RefreshSeats();
    }
}

// A move the client's own match refuses means the two matches differ: the
// client leaves rather than play on out of step.
void NetworkSession::On(const MPMoveEvent& message) {
    if (!ClientMatchRunning()) {
        return;
    }
    // The match call stands last so that it sees only values in range. It also carries the move
    // out, so it must run just once per message.
    if (!IsSeatNumber(message.seat) || !IsSlot(message.slot) || !IsField(message.field) ||
        !IsDirection(message.direction) ||
        !m_match.OnMoveMessage(message.seat, message.slot, message.field, message.direction)) {
        ConnectionBroken();
    }
}

void NetworkSession::On(const MPFillRackEvent& message) {
    if (!ClientMatchRunning()) {
        return;
    }
    // The values a and b are not tested here; the match judges them, and its refusal ends the
    // session like a bad seat or slot.
    if (!IsSeatNumber(message.seat) || !IsSlot(message.slot) ||
        !m_match.OnFillRack(message.seat, message.slot, message.a, message.b)) {
        ConnectionBroken();
    }
}

void NetworkSession::On(const MPSetActivePlayerEvent& message) {
    if (!ClientMatchRunning()) {
        return;
    }
    if (!IsSeatNumber(message.seat) || !m_match.OnSetActivePlayer(message.seat)) {
        ConnectionBroken();
    }
}

void NetworkSession::On(const MPEnableNextPlayerEvent&) {
    if (ClientMatchRunning()) {
        m_match.OnEnableNextPlayer();
    }
}

void NetworkSession::On(const MPTimeLimitOutEvent&) {
    // The match is asked only while it runs, so a time-out arriving after the end does not break
    // the connection.
    if (ClientMatchRunning() && !m_match.OnTimeLimitOut()) {
        ConnectionBroken();
    }
}

void NetworkSession::On(const MPCurrentTimeLimitEvent& message) {
    if (!ClientMatchRunning()) {
        return;
    }
    // Zero seconds is a valid remainder; only a negative one counts as nonsense.
    if (!IsSeatNumber(message.seat) || message.seconds < 0 ||
        !m_match.OnCurrentTimeLimit(message.seat, message.seconds)) {
        ConnectionBroken();
    }
}

}  // namespace hexalume::net
