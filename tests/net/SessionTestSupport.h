#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "net/messages/Messages.h"
#include "net/session/NetworkSession.h"
#include "rules/FakeListeners.h"
#include "rules/Match.h"

namespace hexalume::net::testing {

// What the session showed through the lobby, one line per call.
class RecordingLobby : public LobbyView {
  public:
    void ShowSeat(int seat, const std::string& name) override {
        Add("seat " + std::to_string(seat) + " " + name);
    }
    void RefreshSeats() override { Add("refresh"); }
    void ClearSeat(int seat) override { Add("clear " + std::to_string(seat)); }
    void ShowPlayerLeft(int seat, const std::string& name, bool matchEnded) override {
        Add("left " + std::to_string(seat) + " " + name + (matchEnded ? " match over" : ""));
    }
    void AppendChat(const std::string& name, const std::string& text) override {
        Add("chat " + name + ": " + text);
    }
    void AddServerRow(const ServerListRow& row) override {
        rows.push_back(row);
        Add("row " + row.name);
    }
    void StartMatch() override { Add("start"); }
    void ShowHostView() override { Add("host view"); }
    void ShowDisconnectedView(const std::string& reason) override { Add("disconnected " + reason); }
    void ShowWrongPassword() override { Add("wrong password"); }
    void ShowSearchEnded(int answers) override { Add("searched " + std::to_string(answers)); }
    void ShowConnectionFailure(ConnectionFailure failure) override {
        Add("failure " + std::to_string(static_cast<int>(failure)));
    }
    void AppendIngameChat(int seat, const std::string& text) override {
        Add("ingame " + std::to_string(seat) + " " + text);
    }

    bool Saw(const std::string& line) const {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    bool SawPrefix(const std::string& prefix) const {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
    }

    std::vector<std::string> lines;
    std::vector<ServerListRow> rows;

  private:
    void Add(std::string line) { lines.push_back(std::move(line)); }
};

class RecordingShell : public ShellView {
  public:
    void ShowMainMenu() override { ++menus; }
    void ShowGameScreen() override { ++gameScreens; }
    int menus = 0;
    int gameScreens = 0;
};

// One copy of the game: its match, its session on loopback and recorders for
// what it shows. Its own seat is played by the first legal move whenever its
// rack is switched on, and it takes every exchange it is offered.
class Machine {
  public:
    Machine(const std::int64_t& clockMs, const SessionPorts& ports, std::uint32_t seed,
            const std::function<void()>& wakeUp)
        : match(seed), session(match, ports, [&clockMs] { return clockMs; }) {
        match.SetNetworkMode(true);
        match.SetGameScreen(&screen);
        match.SetObserver(&log);
        match.SetComputerPlayer(&computer);
        match.SetTurnClock(&clock);
        session.SetLobby(&lobby);
        session.SetShell(&shell);
        session.SetWakeUp(wakeUp);
        session.SetReseedOnDiscovery(false);
    }

    void Step() {
        session.Tick();
        match.Poll();
        if (!autoPlay || !session.IsMatchState() || match.IsMatchOver()) {
            return;
        }
        const int own = session.OwnSeat();
        if (match.CurrentSeat() != own) {
            return;
        }
        if (match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
            if (answerExchanges && answered != match.UndoCounter()) {
                answered = match.UndoCounter();
                match.AnswerExchange(true);
            }
            return;
        }
        if (screen.rackAccepting[static_cast<std::size_t>(own)]) {
            // The rack is switched on again by the next activation only.
            screen.rackAccepting[static_cast<std::size_t>(own)] = false;
            ASSERT_TRUE(playOwnSeat ? playOwnSeat(match) : fakes::PlayFirstLegalMove(match));
        }
    }

    // The log lines every machine of a match must share.
    std::vector<std::string> SharedLog() const {
        std::vector<std::string> lines = log.lines;
        std::erase_if(lines, [](const std::string& line) { return line.rfind("return", 0) == 0; });
        return lines;
    }

    Match match;
    NetworkSession session;
    RecordingLobby lobby;
    RecordingShell shell;
    fakes::FakeScreen screen;
    fakes::RecordingObserver log;
    fakes::FirstLegalComputer computer;
    // Keeps time only when the test drives it.
    fakes::FakeClock clock;
    bool autoPlay = true;
    // Off: an offered exchange waits for the test.
    bool answerExchanges = true;
    // How the own seat chooses and submits its move; unset: the first legal
    // one.
    std::function<bool(Match&)> playOwnSeat;
    int answered = -1;
};

// A host on 127.0.0.1 (ports chosen by the system) and the clients that
// join it, all in this process, on one injected clock.
class SessionTest : public ::testing::Test {
  protected:
    // Hosts with `maxPlayers`; computer levels for seats 1.., 0 = open seat.
    void OpenHost(int maxPlayers, const std::vector<int>& computers = {},
                  const std::string& password = {}) {
        host = std::make_unique<Machine>(clockMs, SessionPorts{0, 0, "127.0.0.1"}, 11,
                                         waker.Callback());
        host->session.SetGameName("Table");
        host->session.SetPassword(password);
        host->session.SetMaxPlayers(maxPlayers);
        int number = 0;
        for (std::size_t i = 0; i < computers.size(); ++i) {
            if (computers[i] > 0) {
                host->session.SetComputerSeat(static_cast<int>(i) + 1, computers[i],
                                              "Computer " + std::to_string(++number));
            }
        }
        ASSERT_TRUE(host->session.Host("Hostess"));
    }

    // A client that connects; its hello goes out with the next ticks.
    Machine& Connect(const std::string& name, const std::string& password = {}) {
        clients.push_back(std::make_unique<Machine>(
            clockMs, SessionPorts{host->session.ServerPort(), 0, "127.0.0.1"},
            static_cast<std::uint32_t>(100 + clients.size()), waker.Callback()));
        Machine& client = *clients.back();
        client.session.SetPlayerName(name);
        client.session.SetPassword(password);
        EXPECT_TRUE(client.session.Join("127.0.0.1"));
        client.session.SetState(SessionState::JoinedLobby);
        return client;
    }

    // Connects and waits until the host shows the player in a seat.
    Machine& Join(const std::string& name, const std::string& password = {}) {
        Machine& client = Connect(name, password);
        EXPECT_TRUE(StepUntil([&] {
            return client.session.OwnSeat() > 0 &&
                   host->session.Seat(client.session.OwnSeat()).name == name &&
                   client.session.Seat(client.session.OwnSeat()).name == name;
        })) << name
            << " did not get a seat";
        return client;
    }

    void StepAll() {
        if (host) {
            host->Step();
        }
        for (auto& client : clients) {
            client->Step();
        }
    }

    bool StepUntil(const std::function<bool()>& done) {
        return PollUntil(
            waker, [&] { StepAll(); }, done);
    }

    // Lets seconds of the network clock pass one by one while every joined
    // client keeps talking (pings and their answers), as it would in real
    // time.
    void PassSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            clockMs += 1000;
            ASSERT_TRUE(StepUntil([&] {
                for (const auto& client : clients) {
                    const LobbySeat& entry = host->session.Seat(client->session.OwnSeat());
                    if (client->session.IsClientState() &&
                        entry.lastHeard != host->session.NetworkClock()) {
                        return false;
                    }
                }
                return true;
            }));
        }
    }

    std::int64_t clockMs = 5000;
    WakeSignal waker;
    std::unique_ptr<Machine> host;
    std::vector<std::unique_ptr<Machine>> clients;
};

// A raw frame carrying the given messages, as a peer would send it.
inline std::vector<std::uint8_t> RawFrame(const std::vector<const NetMessage*>& messages,
                                          std::uint32_t sequence = 1) {
    MessageStream stream;
    for (const NetMessage* message : messages) {
        PackMessage(*message, stream);
    }
    return FrameBytes(sequence, stream.BitCount(), stream.Bits().Bytes());
}

}  // namespace hexalume::net::testing
