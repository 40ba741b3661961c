/*
 * Runs one copy's part in a network game, as host or client, over a TCP server or client and a
 * discovery socket. Tick drives it: it polls the connection, sends what was queued, polls
 * discovery and last acts on a raised leave flag. Callbacks that find the connection gone only
 * record the failure and raise that flag, so the teardown in Leave happens after polling. The
 * match and the message handlers queue messages, and Flush packs them into one frame. The session
 * state decides which side's code runs, and closing either side resets it together with the seats.
 */
#include "net/session/NetworkSession.h"

#include <chrono>
#include <utility>

#include "net/messages/Messages.h"
#include "rules/Match.h"

namespace hexalume::net {

namespace {

// Seat returns a reference, so the answer for a number out of range has to be an object that
// outlives the call.
const LobbySeat kNoSeat{};

// Milliseconds since this call, not the time of day. The steady clock never runs backwards, so
// setting the system time cannot fake a silence or end a search early.
NetworkSession::Clock SteadyClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now() - start)
            .count();
    };
}

}  // namespace

// An empty clock selects the steady one; passing a clock lets the caller control every timeout.
// The listeners and the match keep a pointer to this object, so it must stay at its address until
// the destructor has run.
NetworkSession::NetworkSession(Match& match, SessionPorts ports, Clock clock)
    : m_match(match), m_ports(std::move(ports)), m_clock(clock ? std::move(clock) : SteadyClock()) {
    for (int slot = 0; slot < kConnectionSlots; ++slot) {
        m_slots[slot].listener.session = this;
        m_slots[slot].listener.slot = slot;
    }
    m_match.SetNetwork(this);
}

NetworkSession::~NetworkSession() {
    // The views are dropped first, so that closing both sides calls no screen that may already be
    // gone. The match is released last and therefore has to outlive the session.
    m_lobby = nullptr;
    m_shell = nullptr;
    CloseServer();
    CloseClient();
    m_discovery.reset();
    DropRetired();
    m_match.SetNetwork(nullptr);
}

// --- Queries -------------------------------------------------------------------

bool NetworkSession::IsServerState() const {
    // HostView counts as a server state although nothing is open: Leave then still returns to the
    // host controls, and Flush still empties the broadcast queue.
    return m_state == SessionState::StartingMatch || m_state == SessionState::HostingMatch ||
           m_state == SessionState::HostView || m_state == SessionState::HostingLobby;
}

bool NetworkSession::IsClientState() const {
    return m_state == SessionState::JoinedLobby || m_state == SessionState::ClientMatch ||
           m_state == SessionState::Connecting;
}

bool NetworkSession::IsMatchState() const {
    // StartingMatch is left out, so a host counts as in its match only once the start is complete.
    return m_state == SessionState::HostingMatch || m_state == SessionState::ClientMatch;
}

int NetworkSession::OccupiedSeats() const {
    int count = 0;
    for (const LobbySeat& seat : m_seats) {
        count += seat.occupied ? 1 : 0;
    }
    return count;
}

int NetworkSession::NamedSeats() const {
    int count = 0;
    for (const LobbySeat& seat : m_seats) {
        count += seat.occupied && seat.Named() ? 1 : 0;
    }
    return count;
}

const LobbySeat& NetworkSession::Seat(int seat) const {
    return seat >= 0 && seat < kSeats ? m_seats[seat] : kNoSeat;
}

bool NetworkSession::ReadyToStart() const {
    // Both counts are needed. With a maximum of 3, three named seats and a fourth connection that
    // has not introduced itself give 3 named but 4 occupied, and the match must wait.
    return NamedSeats() == m_maxPlayers && OccupiedSeats() == m_maxPlayers;
}

std::uint16_t NetworkSession::ServerPort() const {
    return m_server && m_server->IsOpen() ? m_server->Port() : 0;
}

std::uint16_t NetworkSession::DiscoveryPort() const {
    return m_discovery && m_discovery->IsOpen() ? m_discovery->Port() : 0;
}

std::int64_t NetworkSession::NetworkClock() const {
    // Cut to whole seconds: 1999 ms is still second 1. Differences between two readings can
    // therefore be off by almost a second.
    return m_clock() / 1000;
}

void NetworkSession::SetMaxPlayers(int players) {
    // A value out of range becomes 2 and is not moved to the nearest limit: both 1 and 5 give 2.
    m_maxPlayers = players >= 2 && players <= kSeats ? players : 2;
}

void NetworkSession::ResetSeats() {
    m_seats.fill(LobbySeat{});
}

// --- Role control ----------------------------------------------------------------

bool NetworkSession::Host(const std::string& playerName) {
    // Must come before seat 0 is filled, because CloseServer empties every seat and sets the state
    // to Idle.
    if (m_server) {
        CloseServer();
    }
    m_searchPending = false;
    if (OpenDiscovery()) {
        m_discovery->Poll();
    }
    m_ownSeat = 0;
    m_playerName = playerName;
    m_seats[0] = LobbySeat{};
    m_seats[0].occupied = true;
    m_seats[0].name = playerName;
    m_seats[0].seatIndex = 0;
    m_server = std::make_unique<TcpServer>();
    m_server->SetWakeUp(m_wakeUp);
    // On failure the half-made server is dropped and the state becomes HostView, while seat 0
    // stays filled with the host.
    if (!m_server->Listen(m_ports.game, this, false, 0, m_ports.bindAddress)) {
        m_server.reset();
        m_state = SessionState::HostView;
        if (m_lobby) {
            m_lobby->ShowConnectionFailure(ConnectionFailure::CannotListen);
        }
        return false;
    }
    // Starts the ping interval now, so the first ping goes out when the network clock reaches its
    // next second.
    m_lastPing = NetworkClock();
    m_state = SessionState::HostingLobby;
    // Only a hosting copy holds the discovery port; players can still join
    // by the address when it cannot be had.
    if (!m_discovery || !m_discovery->StartAnswering()) {
        if (m_lobby) {
            m_lobby->ShowConnectionFailure(ConnectionFailure::CannotAnnounce);
        }
    }
    return true;
}

bool NetworkSession::Join(const std::string& address) {
    if (m_client) {
        CloseClient();
    }
    m_searchPending = false;
    m_ownSeat = 0;
    m_listedPlayers = 0;
    // The silence limit counts from this attempt. A value left from an earlier game would make the
    // first Tick give up at once.
    m_serverLastHeard = NetworkClock();
    m_client = std::make_unique<TcpClient>();
    m_client->SetWakeUp(m_wakeUp);
    // A failure here is told directly and leaves the session Idle. One that shows later arrives
    // through OnConnect and ends in Leave.
    if (!m_client->Connect(address, m_ports.game, this)) {
        m_client.reset();
        m_state = SessionState::Idle;
        if (m_lobby) {
            m_lobby->ShowConnectionFailure(ConnectionFailure::CannotConnect);
        }
        return false;
    }
    m_state = SessionState::Connecting;
    return true;
}

void NetworkSession::CloseServer() {
    m_closingServer = true;
    // Remote players are refused before the server closes, while their connections still exist.
    // Seat 0 is the host, and computer seats have nobody to tell.
    for (int seat = 1; seat < kSeats; ++seat) {
        if (m_seats[seat].occupied && m_seats[seat].skillLevel == 0) {
            RefuseSeat(seat, kReasonServerClosed);
        }
    }
    if (m_server) {
        m_server->Close();
        // Inside a poll the server may be further up the call stack, so it is parked until Tick
        // calls DropRetired; destroying it here would return into a dead object. After the move
        // the reset below does nothing.
        if (m_polling > 0) {
            m_retiredServer = std::move(m_server);
        }
        m_server.reset();
    }
    // Flush sends through these pointers, so none may outlast the server's connections.
    for (ConnectionSlot& slot : m_slots) {
        slot.connection = nullptr;
    }
    m_closingServer = false;
    if (m_discovery) {
        m_discovery->StopAnswering();
    }
    m_broadcast.clear();
    m_state = SessionState::Idle;
    ResetSeats();
    m_ownSeat = 0;
}

void NetworkSession::CloseClient() {
    if (m_client) {
        // Taken off before Close: an OnLost call from there would raise the leave flag again for a
        // departure already under way.
        m_client->UnsetListener();
        m_client->Close();
        if (m_polling > 0) {
            m_retiredClient = std::move(m_client);
        }
        m_client.reset();
    }
    m_toServer.clear();
    m_state = SessionState::Idle;
    ResetSeats();
    m_ownSeat = 0;
    m_listedPlayers = 0;
}

void NetworkSession::Leave(bool quiet) {
    // The role is read before closing, since closing sets the state to Idle. Failure and reason
    // are taken out and cleared even when quiet, so they cannot turn up at the next departure.
    m_leaveFlag = false;
    const bool server = IsServerState();
    const bool client = IsClientState();
    const std::optional<ConnectionFailure> failure = std::exchange(m_leaveFailure, std::nullopt);
    const std::string reason = std::exchange(m_leaveReason, std::string());
    if (server) {
        CloseServer();
    } else if (client) {
        CloseClient();
    }
    if (quiet) {
        return;
    }
    if (m_shell) {
        m_shell->ShowMainMenu();
    }
    if (!m_lobby) {
        return;
    }
    if (server) {
        m_lobby->ShowHostView();
    } else if (client) {
        // The view changes first and the messages follow, so that a wrong password or a failure is
        // shown over the controls the player ends up with.
        m_lobby->ShowDisconnectedView(reason);
        if (reason == kReasonWrongPassword) {
            m_lobby->ShowWrongPassword();
        }
    }
    if (failure) {
        m_lobby->ShowConnectionFailure(*failure);
    }
}

bool NetworkSession::Search(const std::string& address, std::uint16_t port) {
    m_searchPending = false;
    // Port 0 means the configured discovery port. If the query cannot be sent, no search is
    // pending and ShowSearchEnded will not follow.
    if (!OpenDiscovery() ||
        !m_discovery->SendQuery(port != 0 ? port : m_ports.discovery, GameQuery(), address)) {
        return false;
    }
    m_searchPending = true;
    m_searchSentMs = m_clock();
    m_searchAnswers = 0;
    return true;
}

void NetworkSession::EndSearchWhenDue() {
    if (m_searchPending && m_clock() - m_searchSentMs >= kSearchWaitMs) {
        // Cleared before the call, because the lobby may start a new search from inside it;
        // clearing afterwards would cancel that one.
        m_searchPending = false;
        if (m_lobby) {
            m_lobby->ShowSearchEnded(m_searchAnswers);
        }
    }
}

// --- Tick ------------------------------------------------------------------------

void NetworkSession::Tick() {
    // Outside network mode nothing is polled or sent, but a raised leave flag is still acted on
    // below.
    if (m_match.NetworkMode()) {
        // While this is above zero, CloseServer and CloseClient park their object instead of
        // destroying it.
        ++m_polling;
        if (IsServerState() && m_server) {
            m_server->Poll();
            ApplySeatSilence();
        } else if (IsClientState() && m_client) {
            m_client->Poll();
            // Checked after the poll, so a frame that was just read still counts. The limit itself
            // is tolerated; only a longer silence ends the game.
            if (!m_leaveFlag && NetworkClock() - m_serverLastHeard > kSilenceLimit) {
                m_leaveFailure = ConnectionFailure::ConnectionLost;
                m_leaveFlag = true;
            }
        }
        --m_polling;
        DropRetired();
        // Runs after the poll, so replies queued by handlers leave in the same Tick, and before
        // Leave, which would clear the queues.
        Flush();
        if (m_discovery) {
            m_discovery->Poll();
        }
        EndSearchWhenDue();
    }
    if (m_leaveFlag) {
        Leave(false);
    }
}

void NetworkSession::DropRetired() {
    if (m_polling == 0) {
        m_retiredServer.reset();
        m_retiredClient.reset();
    }
}

void NetworkSession::Flush() {
    if (IsServerState()) {
        if (!m_server) {
            m_broadcast.clear();
            return;
        }
        const std::int64_t now = NetworkClock();
        // At most one ping for each flush: after a pause of five seconds one goes out, not five.
        if (now - m_lastPing >= 1) {
            m_lastPing = now;
            std::array<std::uint16_t, kSeats> pings{};
            for (int seat = 0; seat < kSeats; ++seat) {
                pings[seat] = MPPingEvent::PingField(m_seats[seat].ping);
            }
            QueueBroadcast(std::make_unique<MPPingEvent>(static_cast<float>(now), pings));
        }
        MessageStream stream;
        PackMessages(m_broadcast, stream);
        if (stream.BitCount() == 0) {
            return;
        }
        // Each named remote player gets the same frame. A connection that has not introduced
        // itself is skipped and does not get these messages later.
        for (int seat = 1; seat < kSeats; ++seat) {
            const LobbySeat& entry = m_seats[seat];
            if (entry.occupied && entry.Named() && entry.IsRemote() &&
                m_slots[entry.connectionIndex].connection) {
                m_slots[entry.connectionIndex].connection->Send(stream.Bits());
            }
        }
    } else if (IsClientState()) {
        MessageStream stream;
        // Packed before the connection is checked, so the queue does not grow while connecting.
        PackMessages(m_toServer, stream);
        // What was queued before the connection was up is dropped here.
        if (stream.BitCount() > 0 && m_client &&
            m_client->GetState() == TcpClient::State::Connected) {
            m_client->Send(stream.Bits());
        }
    }
}

void NetworkSession::QueueBroadcast(std::unique_ptr<NetMessage> message) {
    // Nothing is sent here; messages wait in order for the next Flush. A null message is ignored.
    if (message) {
        m_broadcast.push_back(std::move(message));
    }
}

void NetworkSession::QueueToServer(std::unique_ptr<NetMessage> message) {
    if (message) {
        m_toServer.push_back(std::move(message));
    }
}

// --- Client side -------------------------------------------------------------------

void NetworkSession::OnConnect(bool connected) {
    if (connected) {
        // The state stays Connecting; the greeting only waits in the queue for the next Flush.
        QueueToServer(std::make_unique<MPHelloEvent>(m_playerName, m_password, kVersionText));
        return;
    }
    // The first cause wins: a departure already under way keeps its own failure and reason.
    if (!m_leaveFlag) {
        m_leaveFailure = ConnectionFailure::CannotConnect;
        m_leaveFlag = true;
    }
}

void NetworkSession::OnData(BitStream& frame, std::uint32_t) {
    ReceiveFromHost(frame);
}

void NetworkSession::ReceiveFromHost(const BitStream& frame) {
    // Once the session is leaving, frames that still arrive must not change seats or match.
    if (m_leaveFlag || !IsClientState()) {
        return;
    }
    // An empty frame is no sign of life and does not extend the silence limit.
    if (frame.BitCount() > 0) {
        m_serverLastHeard = NetworkClock();
    }
    // Both fields belong to a single frame and are reset so that nothing carries over from the one
    // before.
    m_frameSeat = -1;
    m_stopFrame = false;
    const UnpackResult result = UnpackFrame(frame, FrameOrigin::Host, -1, *this);
    // A host that sends what it may not, or a frame cut short, has left the
    // two sides out of step.
    if (result.end != FrameEnd::Complete && result.end != FrameEnd::Stopped) {
        ConnectionBroken();
    }
    m_stopFrame = false;
}

void NetworkSession::OnLost() {
    if (!m_leaveFlag) {
        m_leaveFailure = ConnectionFailure::ConnectionLost;
        m_leaveFlag = true;
    }
}

void NetworkSession::ConnectionBroken() {
    if (!m_leaveFlag) {
        m_leaveFailure = ConnectionFailure::ConnectionLost;
        m_leaveFlag = true;
    }
    // Also ends the frame being unpacked, so that the messages behind the faulty one are not
    // executed.
    m_stopFrame = true;
}

// --- Discovery ---------------------------------------------------------------------

bool NetworkSession::OpenDiscovery() {
    if (!m_discovery) {
        m_discovery = std::make_unique<DiscoverySocket>(m_match.Rng());
        // Only when the socket is made, so repeated searches leave the match's generator alone.
        if (m_reseedOnDiscovery) {
            m_match.Rng().Seed(static_cast<std::uint32_t>(m_clock()));
        }
    }
    return m_discovery->Open(m_ports.discovery, this, false, m_ports.bindAddress);
}

Announcement NetworkSession::MakeAnnouncement() const {
    Announcement announcement;
    for (int seat = 0; seat < kSeats; ++seat) {
        const LobbySeat& entry = m_seats[seat];
        Announcement::Seat& out = announcement.seats[static_cast<std::size_t>(seat)];
        // A seat still without a name keeps the default entry but is counted in `occupied`, so
        // that number can exceed the names listed.
        if (entry.occupied && entry.Named()) {
            out.skillLevel = AnnouncedSkillLevel(entry.skillLevel);
            out.seatIndex = entry.seatIndex;
            out.name = entry.name;
        }
    }
    announcement.maxPlayers = m_maxPlayers;
    announcement.occupied = OccupiedSeats();
    announcement.passwordProtected = !m_password.empty();
    announcement.serverName = m_gameName;
    announcement.serverPort = ServerPort();
    announcement.teamPlay = m_teamPlay;
    announcement.timeLimit = m_match.TimeLimitLevel();
    return announcement;
}

void NetworkSession::OnQuery(const std::string&, const PropertySet& query,
                             std::vector<PropertySet>& answers) {
    if (Accepting() && IsGameQuery(query)) {
        answers.push_back(BuildAnnouncement(MakeAnnouncement()));
    }
}

void NetworkSession::OnAnswer(const std::string& senderAddress, const PropertySet& answer, float) {
    // Late answers count too; only the next Search starts again from 0.
    ++m_searchAnswers;
    if (!m_lobby) {
        return;
    }
    ServerListRow row;
    row.details = ReadAnnouncement(answer);
    row.name = row.details.serverName;
    row.address = senderAddress;
    row.players = std::string("(")
                      .append(std::to_string(row.details.occupied))
                      .append("/")
                      .append(std::to_string(row.details.maxPlayers))
                      .append(")");
    row.teams = row.details.teamPlay ? "yes" : "no";
    row.password = row.details.passwordProtected ? "yes" : "no";
    m_lobby->AddServerRow(row);
}

// --- The match's messages ------------------------------------------------------------

bool NetworkSession::IsHostingMatch() const {
    return m_state == SessionState::HostingMatch;
}

bool NetworkSession::IsClientMatch() const {
    return m_state == SessionState::ClientMatch;
}

bool NetworkSession::IsLobbySeatHuman(int seat) const {
    // An empty seat also has level 0 and gives true, so this does not tell whether anybody sits
    // there.
    return seat >= 0 && seat < kSeats && m_seats[seat].skillLevel == 0;
}

std::string NetworkSession::LobbySeatName(int seat) const {
    return Seat(seat).name;
}

void NetworkSession::SendMove(int seat, int slot, int field, int direction) {
    // The role is not checked here or in the sends below. Host messages go to the broadcast queue
    // and reports to the server queue, and Flush sends only the queue of the current role.
    QueueBroadcast(std::make_unique<MPMoveEvent>(seat, slot, field, direction));
}

void NetworkSession::SendReportMove(int slot, int field, int direction) {
    QueueToServer(std::make_unique<MPReportMoveEvent>(slot, field, direction));
}

void NetworkSession::SendFillRack(int seat, int slot, int a, int b) {
    QueueBroadcast(std::make_unique<MPFillRackEvent>(seat, slot, a, b));
}

void NetworkSession::SendReportExchange(bool exchange) {
    QueueToServer(std::make_unique<MPReportExchangeEvent>(exchange));
}

void NetworkSession::SendSetActivePlayer(int seat) {
    QueueBroadcast(std::make_unique<MPSetActivePlayerEvent>(seat));
}

void NetworkSession::SendEnableNextPlayer() {
    QueueBroadcast(std::make_unique<MPEnableNextPlayerEvent>());
}

void NetworkSession::SendTimeLimitOut() {
    QueueBroadcast(std::make_unique<MPTimeLimitOutEvent>());
}

void NetworkSession::SendCurrentTimeLimit(int seat, int seconds) {
    QueueBroadcast(std::make_unique<MPCurrentTimeLimitEvent>(seat, seconds));
}

// The final messages leave before anything else.
void NetworkSession::AnnounceMatchOver() {
    // Sent now instead of at the next Tick, because closing the server before then would clear the
    // queue.
    Flush();
}

}  // namespace hexalume::net
