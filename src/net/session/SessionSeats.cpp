// The host's seats: accepting and refusing players, seat numbers, the seat
// list, players leaving, computer seats, and the start of the match.
#include <algorithm>

#include "net/messages/Messages.h"
#include "net/session/NetworkSession.h"
#include "rules/Match.h"

namespace hexalume::net {

void NetworkSession::SlotListener::OnData(BitStream& frame, std::uint32_t) {
    session->OnSlotData(slot, frame);
}

// The lobby takes players while it is open, and again once its match is
// over, so a finished match does not shut the lobby until the next one.
bool NetworkSession::Accepting() const {
    return m_state == SessionState::HostingLobby ||
           (m_state == SessionState::HostingMatch && m_match.IsMatchOver());
}

bool NetworkSession::MatchRunning() const {
    return (m_state == SessionState::HostingMatch || m_state == SessionState::StartingMatch) &&
           !m_match.IsMatchOver();
}

void NetworkSession::TurnAway(TcpConnection& connection, const std::string& reason) {
    MessageStream stream;
    PackMessage(MPDisconnectionReasonEvent(reason), stream);
    connection.Send(stream.Bits());
    connection.Close();
}

void NetworkSession::OnAccept(TcpConnection& connection) {
    if (!Accepting()) {
        TurnAway(connection, kReasonGameBusy);
        return;
    }
    int slot = 0;
    while (slot < kConnectionSlots && m_slots[slot].connection) {
        ++slot;
    }
    int seat = 1;
    while (seat < kSeats && m_seats[seat].occupied) {
        ++seat;
    }
    // A seat is taken only together with a connection slot: without one a
    // newcomer could not be told apart from the player already in that slot.
    if (OccupiedSeats() >= m_maxPlayers || slot == kConnectionSlots || seat == kSeats) {
        TurnAway(connection, kReasonGameFull);
        return;
    }
    m_slots[slot].connection = &connection;
    connection.SetListener(&m_slots[slot].listener);
    LobbySeat& entry = m_seats[seat];
    entry = LobbySeat{};
    entry.occupied = true;
    entry.lastHeard = NetworkClock();
    entry.seatedAt = entry.lastHeard;
    entry.connectionIndex = slot;
    entry.seatIndex = seat;
    SendToSeat(seat, MPSetClientIdEvent(seat));
}

void NetworkSession::OnDisconnect(TcpConnection& connection) {
    if (m_closingServer) {
        return;
    }
    for (int slot = 0; slot < kConnectionSlots; ++slot) {
        if (m_slots[slot].connection != &connection) {
            continue;
        }
        m_slots[slot].connection = nullptr;
        for (int seat = 1; seat < kSeats; ++seat) {
            if (m_seats[seat].occupied && m_seats[seat].connectionIndex == slot) {
                m_seats[seat].connectionIndex = -1;
                PlayerLeft(seat);
                return;
            }
        }
        return;
    }
}

void NetworkSession::OnSlotData(int slot, const BitStream& frame) {
    if (m_leaveFlag) {
        return;
    }
    int seat = 1;
    while (seat < kSeats && !(m_seats[seat].occupied && m_seats[seat].connectionIndex == slot)) {
        ++seat;
    }
    // A connection bound to no seat has nobody to speak for.
    if (seat == kSeats) {
        return;
    }
    if (frame.BitCount() > 0) {
        m_seats[seat].lastHeard = NetworkClock();
    }
    m_frameSeat = seat;
    m_stopFrame = false;
    const UnpackResult result = UnpackFrame(frame, FrameOrigin::Client, seat, *this);
    const bool stopped = m_stopFrame;
    m_frameSeat = -1;
    m_stopFrame = false;
    // A client that sends what only a host may send is cut off.
    if (result.end == FrameEnd::WrongDirection && !stopped) {
        RefuseSeat(seat, kReasonConnectionBroken);
        PlayerLeft(seat);
    }
}

void NetworkSession::SendToSeat(int seat, const NetMessage& message) {
    if (seat < 1 || seat >= kSeats || !m_seats[seat].IsRemote()) {
        return;
    }
    TcpConnection* connection = m_slots[m_seats[seat].connectionIndex].connection;
    if (!connection) {
        return;
    }
    MessageStream stream;
    PackMessage(message, stream);
    connection->Send(stream.Bits());
}

void NetworkSession::RefuseSeat(int seat, const std::string& reason) {
    if (seat < 1 || seat >= kSeats || !m_seats[seat].IsRemote()) {
        return;
    }
    const int slot = m_seats[seat].connectionIndex;
    TcpConnection* connection = m_slots[slot].connection;
    // The slot is free at once; the end the transport reports later belongs
    // to nobody any more.
    m_slots[slot].connection = nullptr;
    m_seats[seat].connectionIndex = -1;
    if (seat == m_frameSeat) {
        m_stopFrame = true;
    }
    if (!connection) {
        return;
    }
    connection->SetListener(nullptr);
    TurnAway(*connection, reason);
}

void NetworkSession::PlayerLeft(int seat) {
    if (seat < 1 || seat >= kSeats || !m_seats[seat].occupied) {
        return;
    }
    LobbySeat& entry = m_seats[seat];
    if (entry.IsRemote()) {
        m_slots[entry.connectionIndex].connection = nullptr;
    }
    const bool running = MatchRunning();
    if (entry.Named()) {
        QueueBroadcast(std::make_unique<MPOnPlayerDisconnectedEvent>(
            running ? kReasonLeaveMatch : kReasonLeaveLobby, seat));
        if (m_lobby) {
            m_lobby->ShowPlayerLeft(seat, entry.name, running);
        }
    }
    if (seat == m_frameSeat) {
        m_stopFrame = true;
    }
    entry = LobbySeat{};
    // A running match keeps its seat numbers: a moved seat would let one
    // client's move count as another's.
    if (!running) {
        Compact(seat);
    }
    if (m_lobby) {
        m_lobby->RefreshSeats();
    }
    BroadcastSeatList();
    // One player leaving ends the match for everybody.
    if (running) {
        m_leaveFlag = true;
    }
}

void NetworkSession::BroadcastSeatList() {
    if (!m_server) {
        return;
    }
    auto list = std::make_unique<MPPlayerInfoEvent>();
    list->occupied = OccupiedSeats();
    for (int seat = 0; seat < kSeats; ++seat) {
        const LobbySeat& entry = m_seats[seat];
        if (entry.occupied && entry.Named()) {
            list->seats[seat] = {entry.name, entry.seatIndex,
                                 AnnouncedSkillLevel(entry.skillLevel)};
        }
    }
    list->maxPlayers = m_maxPlayers;
    QueueBroadcast(std::move(list));
}

void NetworkSession::Compact(int seat) {
    for (int gap = seat; gap >= 1 && gap < kSeats - 1; ++gap) {
        LobbySeat& moved = m_seats[gap + 1];
        if (m_seats[gap].occupied || !moved.occupied || !moved.Named()) {
            return;
        }
        m_seats[gap] = moved;
        m_seats[gap].seatIndex = gap;
        moved = LobbySeat{};
        if (m_server && m_seats[gap].IsRemote()) {
            SendToSeat(gap, MPSetClientIdEvent(gap));
        }
    }
}

void NetworkSession::CloseGaps() {
    for (int seat = kSeats - 1; seat >= 1; --seat) {
        if (!m_seats[seat].occupied) {
            Compact(seat);
        }
    }
}

void NetworkSession::ApplySeatSilence() {
    const std::int64_t now = NetworkClock();
    for (int seat = 1; seat < kSeats; ++seat) {
        const LobbySeat& entry = m_seats[seat];
        const bool gone = now - entry.lastHeard > kSilenceLimit ||
                          (!entry.Named() && now - entry.seatedAt > kHelloLimit);
        if (seat != m_ownSeat && entry.occupied && entry.skillLevel == 0 && entry.IsRemote() &&
            gone) {
            RefuseSeat(seat, kReasonConnectionBroken);
            PlayerLeft(seat);
            // The seats may have moved down: look at this number again.
            --seat;
        }
    }
}

bool NetworkSession::SetComputerSeat(int seat, int level, const std::string& name) {
    if (seat < 1 || seat >= kSeats || level < 1 || level > kMostSkillLevel ||
        m_seats[seat].IsRemote() || MatchRunning()) {
        return false;
    }
    LobbySeat& entry = m_seats[seat];
    entry = LobbySeat{};
    entry.occupied = true;
    entry.skillLevel = level;
    entry.name = name;
    entry.seatIndex = seat;
    BroadcastSeatList();
    return true;
}

bool NetworkSession::ClearSeat(int seat, bool sort) {
    if (seat < 1 || seat >= kSeats || m_seats[seat].IsRemote() || MatchRunning()) {
        return false;
    }
    m_seats[seat] = LobbySeat{};
    if (sort) {
        Compact(seat);
    }
    BroadcastSeatList();
    return true;
}

bool NetworkSession::StartMatch() {
    if (!Accepting()) {
        return false;
    }
    for (const LobbySeat& entry : m_seats) {
        if (entry.occupied && !entry.Named()) {
            return false;
        }
    }
    // Both sides number the match's seats alike: the gaps are closed here,
    // before the clients hear of the start, and they get their new numbers.
    CloseGaps();
    BroadcastSeatList();
    m_state = SessionState::StartingMatch;
    QueueBroadcast(std::make_unique<MPStartMatchEvent>());
    Flush();
    m_state = SessionState::HostingMatch;
    BuildMatch();
    return true;
}

// Both sides: the match of the lobby's seats in seat order. On the host a
// seat with a skill level is a computer seat; on a client every seat is
// played by a person somewhere (the host plays the computers).
void NetworkSession::BuildMatch() {
    const bool server = IsServerState();
    int count = server ? OccupiedSeats() : m_listedPlayers;
    if (!server) {
        CloseGaps();
        const bool fits = count >= 1 && count <= kSeats && NamedSeats() == count &&
                          m_ownSeat >= 1 && m_ownSeat < count;
        for (int seat = 0; fits && seat < count; ++seat) {
            if (!m_seats[seat].Named()) {
                count = 0;
            }
        }
        if (!fits || count == 0) {
            ConnectionBroken();
            return;
        }
    }
    m_match.RemoveAllSeats();
    m_match.SetMode(m_teamPlay && count == 4 ? MatchMode::Team
                                             : (count == 1 ? MatchMode::Solo : MatchMode::Normal));
    for (int seat = 0; seat < count; ++seat) {
        m_match.AddSeat();
        m_match.SetSeatKind(seat, server ? m_seats[seat].skillLevel : 0);
        m_match.SetSeatName(seat, m_seats[seat].name);
    }
    // Every seat starts with the whole allowance of the match's level.
    m_match.SetTimeLimit(count, m_match.TimeLimitLevel());
    m_match.NewMatch();
    if (server) {
        m_match.ActivateCurrentSeat(false);
    }
    if (m_lobby) {
        m_lobby->StartMatch();
    }
    if (m_shell) {
        m_shell->ShowGameScreen();
    }
}

}  // namespace hexalume::net
