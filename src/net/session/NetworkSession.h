#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "net/Protocol.h"
#include "net/discovery/DiscoverySocket.h"
#include "net/messages/MessageCodec.h"
#include "net/messages/MessageHandler.h"
#include "net/session/LobbySeat.h"
#include "net/session/LobbyView.h"
#include "net/transport/TcpClient.h"
#include "net/transport/TcpServer.h"
#include "rules/MatchListeners.h"

namespace hexalume {
class Match;
}

namespace hexalume::net {

// Where the session listens and asks. The defaults are the game's fixed
// ports on all local addresses; tests and several copies on one machine use
// others (0 = any free port).
struct SessionPorts {
    std::uint16_t game = kGamePort;
    std::uint16_t discovery = kDiscoveryPort;
    std::string bindAddress = "0.0.0.0";
};

// Reason identifiers a host gives when it cuts a client off, and those of a
// player leaving.
inline constexpr const char* kReasonServerClosed = "ID_MULTIPLAYER_SERVERCLOSED";
inline constexpr const char* kReasonConnectionBroken = "ID_MULTIPLAYER_CONNECTION_BROKEN";
inline constexpr const char* kReasonGameFull = "ID_MULTIPLAYER_GAMEFULL";
inline constexpr const char* kReasonGameBusy = "ID_MULTIPLAYER_GAMEBUSY";
inline constexpr const char* kReasonWrongPassword = "ID_WRONG_PASSWORD";
inline constexpr const char* kReasonLeaveMatch = "ID_MULTIPLAY_LEAVE";
inline constexpr const char* kReasonLeaveLobby = "ID_MULTIPLAYER_LEAVELOBBY";

// The game's one network controller. As host it keeps the lobby's four
// seats, decides who may join, runs the network match for everybody (only
// the host draws, accepts moves, plays computer seats and decides time-outs)
// and tells the clients what happened; as client it introduces itself,
// reports its player's decisions and replays what the host announces.
//
// Everything runs on the owner's thread: the lobby and the match call in,
// and Tick, given on every idle cycle, polls the transport, executes what
// arrived on the match and sends what was queued. Values from the network
// are checked before use; a peer that sends what its side may not is cut
// off, and a client that receives nonsense from its host leaves.
class NetworkSession : public NetworkListener,
                       private MessageHandler,
                       private ServerListener,
                       private ClientListener,
                       private DiscoveryListener {
  public:
    static constexpr int kSeats = 4;
    // Remote players at most: one connection slot each.
    static constexpr int kConnectionSlots = 3;
    // Seconds without a frame after which a peer counts as gone.
    static constexpr std::int64_t kSilenceLimit = 20;
    // Seconds a newcomer has to introduce itself (a hello with the game's
    // version) before it is dropped as a silent one would be: talking alone
    // does not keep a seat.
    static constexpr std::int64_t kHelloLimit = 5;
    // Milliseconds a search waits for answers before the lobby hears how
    // many came; on a local network they come within a few.
    static constexpr std::int64_t kSearchWaitMs = 2000;
    inline static const std::string kInitialGameName = "Hexalume_Server";
    inline static const std::string kVersionText = "Version HL1";

    // Milliseconds of a monotonic clock; tests inject their own.
    using Clock = std::function<std::int64_t()>;

    // Attaches itself to `match` as its network listener.
    explicit NetworkSession(Match& match, SessionPorts ports = {}, Clock clock = {});
    // Closes server, client and discovery without telling the lobby.
    ~NetworkSession() override;
    NetworkSession(const NetworkSession&) = delete;
    NetworkSession& operator=(const NetworkSession&) = delete;

    // Where the next host, join and the discovery socket (once it is made)
    // listen and ask.
    void SetPorts(const SessionPorts& ports) { m_ports = ports; }
    const SessionPorts& Ports() const { return m_ports; }
    void SetLobby(LobbyView* lobby) { m_lobby = lobby; }
    void SetShell(ShellView* shell) { m_shell = shell; }
    // Called on a transport worker thread when something waits for Tick; it
    // may only wake the owner's thread. Takes effect for the next host/join.
    void SetWakeUp(std::function<void()> wakeUp) { m_wakeUp = std::move(wakeUp); }
    // Whether creating the discovery socket reseeds the match's generator
    // from the clock (on by default; a seeded headless run turns it off).
    void SetReseedOnDiscovery(bool on) { m_reseedOnDiscovery = on; }

    // --- Role control ---------------------------------------------------------
    // Opens the server with `playerName` in seat 0 (a running server is
    // closed first). False, with the lobby told at once, when the game port
    // cannot be opened; the session then stays in the host view.
    bool Host(const std::string& playerName);
    // Starts connecting to `address` (dotted IPv4 or a host name). False,
    // with the lobby told at once, for an address that is neither.
    bool Join(const std::string& address);
    void CloseServer();
    void CloseClient();
    // Ends the network game from either side; unless `quiet`, the shell
    // returns to the menu and the lobby to its host or search view.
    void Leave(bool quiet);
    // Asks the next Tick to leave.
    void RequestLeave() { m_leaveFlag = true; }
    // Server, from its open lobby (or after its match is over): tells every
    // client and starts the match of the lobby's seats. False while a seat
    // is taken by somebody who has not introduced himself.
    bool StartMatch();
    // Sends a game search to `address`, or as a broadcast when it is empty,
    // to `port` (0 = the discovery port). False when nothing was sent. The
    // search is sent from a port of its own; the discovery port is held only
    // while hosting. kSearchWaitMs later the lobby hears how many answered.
    bool Search(const std::string& address = {}, std::uint16_t port = 0);

    // --- Lobby settings --------------------------------------------------------
    void SetGameName(const std::string& name) { m_gameName = name; }
    // Kept in memory only: never logged, shown or written anywhere.
    void SetPassword(const std::string& password) { m_password = password; }
    void SetPlayerName(const std::string& name) { m_playerName = name; }
    // 2..4; anything else counts as 2.
    void SetMaxPlayers(int players);
    void SetTeamPlay(bool on) { m_teamPlay = on; }
    void SetState(SessionState state) { m_state = state; }
    // Host: seat 1..3 becomes a computer of level 1..4. False for a seat a
    // remote player holds and while a match runs.
    bool SetComputerSeat(int seat, int level, const std::string& name);
    // Host: empties seat 1..3, closing the seats up behind it when `sort`;
    // the seat list goes out when the server is open. False as above.
    bool ClearSeat(int seat, bool sort);

    // --- Queries ----------------------------------------------------------------
    SessionState State() const { return m_state; }
    bool IsServerState() const;
    bool IsClientState() const;
    bool IsMatchState() const;
    int OccupiedSeats() const;
    int NamedSeats() const;
    int MaxPlayers() const { return m_maxPlayers; }
    bool TeamPlay() const { return m_teamPlay; }
    const std::string& GameName() const { return m_gameName; }
    const std::string& PlayerName() const { return m_playerName; }
    // Seat 0..3 (an empty seat for any other number).
    const LobbySeat& Seat(int seat) const;
    // Client: the player count of the last seat list.
    int ListedPlayers() const { return m_listedPlayers; }
    // Host: every seat up to the maximum holds an introduced player.
    bool ReadyToStart() const;
    // The game port while the server is open and the discovery port while
    // this copy hosts (useful when asked for port 0), else 0.
    std::uint16_t ServerPort() const;
    std::uint16_t DiscoveryPort() const;
    // The network clock: whole seconds.
    std::int64_t NetworkClock() const;

    // --- Messaging -------------------------------------------------------------
    void QueueBroadcast(std::unique_ptr<NetMessage> message);
    void QueueToServer(std::unique_ptr<NetMessage> message);
    // Sends the reason on the seat's connection at once and closes it; the
    // caller decides what becomes of the seat.
    void RefuseSeat(int seat, const std::string& reason);
    // A lobby line from this machine; nothing for an empty text or name.
    bool SendChat(const std::string& text);
    // An in-game line to `addressee` (-1 or the own seat: everybody).
    bool SendIngameChat(int addressee, const std::string& text);

    // Client: executes a frame from the host exactly as one arriving on the
    // connection is executed (the connection hands its frames over here too).
    void ReceiveFromHost(const BitStream& frame);

    // The idle step: connections, silence rules, sending, discovery (while
    // the match's network mode is on), then a requested leave.
    void Tick();

    // --- NetworkListener (the match) -------------------------------------------
    bool IsHostingMatch() const override;
    bool IsClientMatch() const override;
    int OwnSeat() const override { return m_ownSeat; }
    bool IsLobbySeatHuman(int seat) const override;
    std::string LobbySeatName(int seat) const override;
    void SendMove(int seat, int slot, int field, int direction) override;
    void SendReportMove(int slot, int field, int direction) override;
    void SendFillRack(int seat, int slot, int a, int b) override;
    void SendReportExchange(bool exchange) override;
    void SendSetActivePlayer(int seat) override;
    void SendEnableNextPlayer() override;
    void SendTimeLimitOut() override;
    void SendCurrentTimeLimit(int seat, int seconds) override;
    void AnnounceMatchOver() override;

  private:
    // Hands a slot's frames to the session with the slot's number.
    class SlotListener : public ConnectionListener {
      public:
        void OnData(BitStream& frame, std::uint32_t sequence) override;
        NetworkSession* session = nullptr;
        int slot = -1;
    };
    struct ConnectionSlot {
        TcpConnection* connection = nullptr;
        SlotListener listener;
    };

    // Server side (SessionSeats.cpp).
    void OnAccept(TcpConnection& connection) override;
    void OnDisconnect(TcpConnection& connection) override;
    void OnSlotData(int slot, const BitStream& frame);
    bool Accepting() const;
    void TurnAway(TcpConnection& connection, const std::string& reason);
    void SendToSeat(int seat, const NetMessage& message);
    void PlayerLeft(int seat);
    void BroadcastSeatList();
    void Compact(int seat);
    void CloseGaps();
    void ApplySeatSilence();
    bool MatchRunning() const;
    void BuildMatch();

    // Client side (NetworkSession.cpp).
    void OnConnect(bool connected) override;
    void OnData(BitStream& frame, std::uint32_t sequence) override;
    void OnLost() override;
    // The host sent nonsense, or the two matches differ: leave as on a lost
    // connection, and read nothing more of the frame.
    void ConnectionBroken();

    // Discovery.
    void OnQuery(const std::string& senderAddress, const PropertySet& query,
                 std::vector<PropertySet>& answers) override;
    void OnAnswer(const std::string& senderAddress, const PropertySet& answer,
                  float seconds) override;
    bool OpenDiscovery();
    Announcement MakeAnnouncement() const;

    void Flush();
    void EndSearchWhenDue();
    void ResetSeats();
    // Destroys transport objects that were closed inside their own Poll.
    void DropRetired();

    // Messages (SessionMessages.cpp).
    bool KeepUnpacking() const override;
    void On(const MPSetClientIdEvent& message) override;
    void On(const MPPingEvent& message) override;
    void On(const MPAckPingEvent& message) override;
    void On(const MPStartMatchEvent& message) override;
    void On(const MPMatchFinishedEvent& message) override;
    void On(const MPHelloEvent& message) override;
    void On(const MPDisconnectionReasonEvent& message) override;
    void On(const MPReportChatEvent& message) override;
    void On(const MPChatEvent& message) override;
    void On(const MPReportIngameChatEvent& message) override;
    void On(const MPIngameChatEvent& message) override;
    void On(const MPOnPlayerDisconnectedEvent& message) override;
    void On(const MPPlayerInfoEvent& message) override;
    void On(const MPMoveEvent& message) override;
    void On(const MPFillRackEvent& message) override;
    void On(const MPReportMoveEvent& message) override;
    void On(const MPReportExchangeEvent& message) override;
    void On(const MPSetActivePlayerEvent& message) override;
    void On(const MPEnableNextPlayerEvent& message) override;
    void On(const MPTimeLimitOutEvent& message) override;
    void On(const MPReportTimeLimitOutEvent& message) override;
    void On(const MPCurrentTimeLimitEvent& message) override;
    // The sender seat of a client message, when it holds an introduced
    // player; -1 otherwise.
    int NamedSender(const NetMessage& message) const;
    // A client's match is running and may take the host's match messages.
    bool ClientMatchRunning() const;
    void RelayIngameChat(int sender, int addressee, const std::string& text);

    Match& m_match;
    SessionPorts m_ports;
    Clock m_clock;
    LobbyView* m_lobby = nullptr;
    ShellView* m_shell = nullptr;
    std::function<void()> m_wakeUp;
    bool m_reseedOnDiscovery = true;

    SessionState m_state = SessionState::Idle;
    int m_ownSeat = 0;
    int m_maxPlayers = 4;
    bool m_teamPlay = false;
    std::string m_gameName = kInitialGameName;
    std::string m_password;
    std::string m_playerName;
    std::array<LobbySeat, kSeats> m_seats{};
    int m_listedPlayers = 0;

    MessageQueue m_broadcast;
    MessageQueue m_toServer;
    std::unique_ptr<TcpServer> m_server;
    std::array<ConnectionSlot, kConnectionSlots> m_slots{};
    std::unique_ptr<TcpClient> m_client;
    std::unique_ptr<DiscoverySocket> m_discovery;
    std::int64_t m_lastPing = 0;
    std::int64_t m_serverLastHeard = 0;
    // The newest search: when it was sent (clock milliseconds) and how many
    // answered it; told to the lobby once it has waited long enough.
    bool m_searchPending = false;
    std::int64_t m_searchSentMs = 0;
    int m_searchAnswers = 0;

    bool m_leaveFlag = false;
    // What the coming leave tells the lobby.
    std::optional<ConnectionFailure> m_leaveFailure;
    std::string m_leaveReason;
    // The seat whose frame is being executed (-1 for the host's frames on a
    // client), and whether the rest of that frame is to be dropped.
    int m_frameSeat = -1;
    bool m_stopFrame = false;
    // Closing the server reports every connection; none of them is a player
    // leaving.
    bool m_closingServer = false;
    int m_polling = 0;
    std::unique_ptr<TcpServer> m_retiredServer;
    std::unique_ptr<TcpClient> m_retiredClient;
};

}  // namespace hexalume::net
