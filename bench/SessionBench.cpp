// What the host's network session does with hostile input, and how long it
// takes until its answer shows: a newcomer turned away, a frame whose rest is
// unreadable, a report from a seat not on turn, a client speaking for the
// host, a header announcing too much. Everything runs on 127.0.0.1 in this
// thread, as the game's event loop runs it; each iteration is one hostile
// input handled.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/messages/Messages.h"
#include "net/session/NetworkSession.h"
#include "net/transport/WakeSignal.h"
#include "rules/Match.h"

namespace hexalume::net {
namespace {

// Longest sleep between two polls when no wake-up comes.
constexpr std::chrono::milliseconds kWaitStep{5};

class CountingLobby : public LobbyView {
  public:
    void ShowSeat(int, const std::string&) override {}
    void RefreshSeats() override {}
    void ClearSeat(int) override {}
    void AppendChat(const std::string&, const std::string&) override { ++chats; }
    void AddServerRow(const ServerListRow&) override {}
    void StartMatch() override {}
    void ShowHostView() override {}
    void ShowDisconnectedView(const std::string&) override {}
    void ShowWrongPassword() override {}
    void ShowConnectionFailure(ConnectionFailure) override {}
    void AppendIngameChat(int, const std::string&) override {}
    int chats = 0;
};

// A copy of the game with its session on loopback; the clock never moves,
// so no silence rule interferes.
struct Copy {
    Copy(const SessionPorts& ports, std::uint32_t seed, WakeSignal& wake)
        : match(seed), session(match, ports, [] { return std::int64_t{1000}; }) {
        match.SetNetworkMode(true);
        session.SetLobby(&lobby);
        session.SetWakeUp(wake.Callback());
        session.SetReseedOnDiscovery(false);
    }
    Match match;
    NetworkSession session;
    CountingLobby lobby;
};

std::vector<std::uint8_t> Frame(const std::vector<const NetMessage*>& messages,
                                std::int32_t extraTypeId = -1) {
    MessageStream stream;
    for (const NetMessage* message : messages) {
        PackMessage(*message, stream);
    }
    if (extraTypeId >= 0) {
        stream.WriteInt(extraTypeId);
        stream.WriteInt(0x5A5A5A5A);
    }
    // Sequence 0, then the bit count, both big-endian; then the payload.
    const std::uint32_t bits = stream.BitCount();
    std::vector<std::uint8_t> bytes{0, 0, 0, 0};
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes.push_back(static_cast<std::uint8_t>(bits >> shift));
    }
    for (const std::uint8_t byte : stream.Bits().Bytes()) {
        bytes.push_back(byte);
    }
    return bytes;
}

// A plain socket playing a hostile client.
class Raw {
  public:
    explicit Raw(std::uint16_t port) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    }
    ~Raw() { ::close(m_fd); }
    Raw(const Raw&) = delete;
    Raw& operator=(const Raw&) = delete;

    void Send(const std::vector<std::uint8_t>& bytes) {
        ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
    // Bytes received so far, without waiting.
    std::size_t Drain() {
        std::uint8_t buffer[4096];
        ssize_t got = 0;
        while ((got = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0) {
            m_received += static_cast<std::size_t>(got);
        }
        return m_received;
    }

  private:
    int m_fd = -1;
    std::size_t m_received = 0;
};

// A host with Ann seated (max players as given), ticked with Ann until
// `done` holds.
class Table {
  public:
    explicit Table(int maxPlayers) {
        host = std::make_unique<Copy>(SessionPorts{0, 0, "127.0.0.1"}, 1, wake);
        host->session.SetMaxPlayers(maxPlayers);
        host->session.Host("Host");
        ann = std::make_unique<Copy>(SessionPorts{host->session.ServerPort(), 0, "127.0.0.1"}, 2,
                                     wake);
        ann->session.SetPlayerName("Ann");
        ann->session.Join("127.0.0.1");
        Until([&] { return host->session.NamedSeats() == 2 && ann->session.OwnSeat() == 1; });
    }

    void Until(const std::function<bool()>& done) {
        while (!done()) {
            host->session.Tick();
            host->match.Poll();
            ann->session.Tick();
            if (!done()) {
                seen = wake.WaitPast(seen, kWaitStep);
            }
        }
    }

    WakeSignal wake;
    std::uint64_t seen = 0;
    std::unique_ptr<Copy> host;
    std::unique_ptr<Copy> ann;
};

// The lobby is full: the newcomer gets ID_MULTIPLAYER_GAMEFULL and is let go.
void BM_HostTurnsAwayANewcomer(benchmark::State& state) {
    Table table(2);
    for (auto _ : state) {
        Raw newcomer(table.host->session.ServerPort());
        table.Until([&] { return newcomer.Drain() > 8; });
    }
}
BENCHMARK(BM_HostTurnsAwayANewcomer)->UseRealTime();

// An unknown type id after a chat line: the line is shown, the rest dropped,
// the player stays.
void BM_HostDropsTheUnreadableRestOfAFrame(benchmark::State& state) {
    Table table(3);
    Raw mallory(table.host->session.ServerPort());
    const MPHelloEvent hello("Mallory", "", NetworkSession::kVersionText);
    mallory.Send(Frame({&hello}));
    table.Until([&] { return table.host->session.NamedSeats() == 3; });
    const MPReportChatEvent chat("Mallory", "x");
    const std::vector<std::uint8_t> frame = Frame({&chat}, 99);
    for (auto _ : state) {
        const int before = table.host->lobby.chats;
        mallory.Send(frame);
        table.Until([&] { return table.host->lobby.chats > before; });
    }
    if (table.host->session.NamedSeats() != 3) {
        state.SkipWithError("the player was dropped");
    }
}
BENCHMARK(BM_HostDropsTheUnreadableRestOfAFrame)->UseRealTime();

// In the match, a move reported by the seat not on turn changes nothing; a
// lobby line after it shows that the host has read it.
void BM_HostIgnoresAReportFromASeatNotOnTurn(benchmark::State& state) {
    Table table(2);
    table.host->session.StartMatch();
    table.Until([&] {
        return table.ann->session.State() == SessionState::ClientMatch &&
               table.ann->match.RackOf(1).TokenCount() == Rack::kCapacity;
    });
    const int moves = table.host->match.UndoCounter();
    for (auto _ : state) {
        const int before = table.host->lobby.chats;
        table.ann->session.QueueToServer(std::make_unique<MPReportMoveEvent>(0, 36, 4));
        table.ann->session.SendChat("m");
        table.Until([&] { return table.host->lobby.chats > before; });
    }
    if (table.host->match.UndoCounter() != moves) {
        state.SkipWithError("a report changed the match");
    }
}
BENCHMARK(BM_HostIgnoresAReportFromASeatNotOnTurn)->UseRealTime();

// A client that sends what only a host sends is cut off as a player who
// left; each iteration connects, says hello and speaks for the host.
void BM_HostCutsOffAClientSpeakingForTheHost(benchmark::State& state) {
    Table table(3);
    const MPHelloEvent hello("Mallory", "", NetworkSession::kVersionText);
    const MPFillRackEvent forged(1, 0, 3, 3);
    const std::vector<std::uint8_t> frame = Frame({&hello, &forged});
    for (auto _ : state) {
        Raw mallory(table.host->session.ServerPort());
        table.Until([&] { return table.host->session.OccupiedSeats() == 3; });
        mallory.Send(frame);
        table.Until([&] { return table.host->session.OccupiedSeats() == 2; });
    }
}
BENCHMARK(BM_HostCutsOffAClientSpeakingForTheHost)->UseRealTime();

// A header announcing more than 512 KiB closes the connection before any
// of it is allocated, and the seat is free again.
void BM_HostClosesAnOversizedHeader(benchmark::State& state) {
    Table table(3);
    const std::vector<std::uint8_t> header{0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xF0};
    for (auto _ : state) {
        Raw mallory(table.host->session.ServerPort());
        table.Until([&] { return table.host->session.OccupiedSeats() == 3; });
        mallory.Send(header);
        table.Until([&] { return table.host->session.OccupiedSeats() == 2; });
    }
}
BENCHMARK(BM_HostClosesAnOversizedHeader)->UseRealTime();

}  // namespace
}  // namespace hexalume::net
