#include "tools/arena/NetworkArena.h"

#include <array>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "net/session/NetworkSession.h"
#include "net/transport/WakeSignal.h"
#include "opponent/ComputerOpponent.h"
#include "rules/Match.h"
#include "tools/arena/ArenaLog.h"
#include "tools/arena/ArenaOutput.h"
#include "tools/arena/ArenaSummary.h"

namespace hexalume::arena {

namespace {

using Clock = std::chrono::steady_clock;
using net::ConnectionFailure;
using net::NetworkSession;
using net::SessionState;

// A running match that has not moved for this long besides the think time
// (the silence rule ends a lost one after 20 s) has stopped making progress.
constexpr std::chrono::seconds kStallLimit{60};
// A client asks the host about its game this often, and gives up after this
// long without an answer.
constexpr std::chrono::seconds kSearchInterval{1};
constexpr std::chrono::seconds kSearchLimit{20};
// After its match the host waits this long for the clients to leave first,
// so that nobody reads the end of the game as a lost connection.
constexpr std::chrono::seconds kFarewellLimit{10};
// Longest sleep between two ticks when nothing wakes the process.
constexpr std::chrono::milliseconds kTickInterval{10};

// What the session tells the lobby, kept for the loop and the exit message.
class HeadlessLobby : public net::LobbyView {
  public:
    void ShowSeat(int, const std::string&) override {}
    void RefreshSeats() override {}
    void ClearSeat(int) override {}
    void AppendChat(const std::string&, const std::string&) override {}
    void AddServerRow(const net::ServerListRow& row) override { answer = row; }
    void StartMatch() override { started = true; }
    void ShowHostView() override { ended = true; }
    void ShowDisconnectedView(const std::string& why) override {
        ended = true;
        reason = why;
    }
    void ShowWrongPassword() override {}
    void ShowConnectionFailure(ConnectionFailure what) override { failure = what; }
    void AppendIngameChat(int, const std::string&) override {}

    std::optional<net::ServerListRow> answer;
    bool started = false;
    bool ended = false;
    std::string reason;
    std::optional<ConnectionFailure> failure;
};

// The game screen as far as the loop needs it: when the own seat's rack is
// switched on, it is this process's turn.
class HeadlessScreen : public GameScreenListener {
  public:
    explicit HeadlessScreen(const NetworkSession& session) : m_session(session) {}

    void EnableRack(int seat, bool accepting) override {
        if (accepting && seat == m_session.OwnSeat()) {
            turnSince = Clock::now();
        }
    }
    void AnimateScoreBoard(int, bool, bool) override {}
    void RedrawScoreBoard(int) override {}
    void ClearScoreBoardHighlights() override {}
    void ShowBonusBanner(bool) override {}
    void RedrawRack(int) override {}
    void SetRackCovered(int, bool) override {}
    void HighlightPlayerPanel(int) override {}
    void RedrawPlayerPanel(int) override {}
    void ShowRound(int) override {}
    void ShowMatchEndDialog() override {}
    void ReturnToMenu() override {}

    std::optional<Clock::time_point> turnSince;

  private:
    const NetworkSession& m_session;
};

// The host's computer seats: each decision waits the think time first,
// without holding up the loop. The match is not polled for a computer seat
// that still thinks: a turn asked for and left without a move would count as
// a turn that placed nothing, and cost the seat its rack.
class ThinkingComputer : public ComputerPlayer {
  public:
    ThinkingComputer(ComputerOpponent& opponent, std::chrono::milliseconds think)
        : m_opponent(opponent), m_think(think) {}

    // Whether the seat on turn, a computer seat, has thought long enough.
    bool Ready(const Match& match) {
        const std::array<int, 2> key{match.UndoCounter(), match.CurrentSeat()};
        if (!m_since || key != m_key) {
            m_key = key;
            m_since = Clock::now();
        }
        return Clock::now() - *m_since >= m_think;
    }

    void PlayTurn(Match& match, int levelIndex) override {
        m_since.reset();
        m_opponent.PlayTurn(match, levelIndex);
    }

    bool WantsExchange(Match& match, int levelIndex) override {
        return m_opponent.WantsExchange(match, levelIndex);
    }

  private:
    ComputerOpponent& m_opponent;
    std::chrono::milliseconds m_think;
    std::array<int, 2> m_key{};
    std::optional<Clock::time_point> m_since;
};

// The log of a network match: the `match` line is written just before the
// first thing that happens in it, when the seats stand as the match has them
// (`start` writes it once).
class NetworkLog : public MatchObserver {
  public:
    NetworkLog(ArenaLog& log, std::function<void()> start)
        : m_log(log), m_start(std::move(start)) {}

    void OnTokenDrawn(int seat, int slot, const Token& token) override {
        Start();
        m_log.OnTokenDrawn(seat, slot, token);
    }
    void OnTokenReturned(const Token& token) override {
        Start();
        m_log.OnTokenReturned(token);
    }
    void OnPlacement(const PlacementRecord& placement) override {
        Start();
        m_log.OnPlacement(placement);
    }
    void OnMatchOver(int round) override {
        Start();
        m_log.OnMatchOver(round);
    }

  private:
    void Start() { m_start(); }

    ArenaLog& m_log;
    std::function<void()> m_start;
};

std::string RefusalText(const std::string& reason) {
    if (reason == net::kReasonGameFull) {
        return "refused by the host: the game is full";
    }
    if (reason == net::kReasonGameBusy) {
        return "refused by the host: a match is running";
    }
    if (reason == net::kReasonWrongPassword) {
        return "refused by the host: wrong password";
    }
    if (reason == net::kReasonServerClosed) {
        return "the host closed the game";
    }
    return "the host cut the connection";
}

class NetworkRun {
  public:
    NetworkRun(const ArenaOptions& options, std::uint32_t seed, ArenaLog& log, std::FILE* errors)
        : m_options(options),
          m_errors(errors),
          m_log(log),
          m_match(seed),
          m_session(m_match, Ports(options)),
          m_screen(m_session),
          m_computer(m_opponent, std::chrono::milliseconds(options.thinkMs)),
          m_observer(log, [this] { WriteMatchLine(); }) {
        m_opponent.SetLevelFourLimits(LevelFourLimits(options));
        m_opponent.KeepDecisionTimes();
        m_match.SetNetworkMode(true);
        m_match.SetHideRacks(false);
        m_match.SetComputerWaitsForClick(false);
        m_match.SetTimeLimit(2, 0);
        m_match.SetGameScreen(&m_screen);
        m_match.SetObserver(&m_observer);
        m_match.SetComputerPlayer(&m_computer);
        m_session.SetLobby(&m_lobby);
        m_session.SetWakeUp(m_wake.Callback());
        m_session.SetReseedOnDiscovery(false);
    }

    // 0 played to the end, 1 after a message.
    int Run() {
        const bool ready = m_options.role == ArenaRole::Host ? OpenLobby() : JoinHost();
        if (!ready) {
            return 1;
        }
        if (!PlayMatch()) {
            return 1;
        }
        LogResults(m_match, m_log, m_tally);
        if (m_options.role == ArenaRole::Host) {
            AwaitFarewells();
        }
        m_session.Leave(true);
        return 0;
    }

    const std::vector<int>& Levels() const { return m_levels; }
    const std::vector<SeatTally>& Tally() const { return m_tally; }
    const ComputerOpponent& Opponent() const { return m_opponent; }

  private:
    static net::SessionPorts Ports(const ArenaOptions& options) {
        // A client answers no searches, so it leaves the discovery port to
        // the host it asks.
        const bool host = options.role == ArenaRole::Host;
        return {options.port,
                host ? static_cast<std::uint16_t>(options.port + 1) : std::uint16_t{0},
                options.bindAddress};
    }

    void Fail(const std::string& message) {
        std::fprintf(m_errors, "hexalume-arena: %s\n", message.c_str());
    }

    // One tick of everything, then a wait for the next wake-up.
    void Step() {
        const std::uint64_t seen = m_wake.Count();
        m_session.Tick();
        if (m_lobby.started && !m_lobby.ended && !m_match.IsMatchOver()) {
            const bool thinking =
                m_match.SeatKind(m_match.CurrentSeat()) > 0 && !m_computer.Ready(m_match);
            if (!thinking) {
                m_match.Poll();
            }
            PlayOwnSeat();
        }
        m_wake.WaitPast(seen, kTickInterval);
    }

    bool OpenLobby() {
        m_session.SetGameName(m_options.name.empty() ? "Hexalume" : m_options.name);
        m_session.SetPassword(m_options.password);
        m_session.SetMaxPlayers(static_cast<int>(m_options.levels.size()));
        m_session.SetTeamPlay(m_options.team);
        m_session.SetState(SessionState::HostView);
        int computers = 0;
        for (std::size_t seat = 1; seat < m_options.levels.size(); ++seat) {
            if (m_options.levels[seat] > 0) {
                m_session.SetComputerSeat(static_cast<int>(seat), m_options.levels[seat],
                                          "Computer " + std::to_string(++computers));
            }
        }
        if (!m_session.Host("Host")) {
            Fail("cannot open game port " + std::to_string(m_options.port) + " on " +
                 m_options.bindAddress);
            return false;
        }
        m_ownLevel = m_options.levels.front();
        // Every remote seat taken by an introduced player.
        while (!m_session.ReadyToStart()) {
            Step();
        }
        m_matchPending = true;
        if (!m_session.StartMatch()) {
            Fail("the match could not start");
            return false;
        }
        return true;
    }

    bool JoinHost() {
        m_session.SetPlayerName(m_options.name);
        m_session.SetPassword(m_options.password);
        m_ownLevel = m_options.joinLevel;
        const auto start = Clock::now();
        auto asked = start - kSearchInterval;
        const auto discoveryPort = static_cast<std::uint16_t>(m_options.port + 1);
        while (!m_lobby.answer) {
            if (Clock::now() - start > kSearchLimit) {
                Fail("no game answered at " + m_options.joinAddress + " port " +
                     std::to_string(discoveryPort));
                return false;
            }
            if (Clock::now() - asked >= kSearchInterval) {
                asked = Clock::now();
                if (!m_session.Search(m_options.joinAddress, discoveryPort)) {
                    Fail("cannot ask " + m_options.joinAddress + " about its game");
                    return false;
                }
            }
            Step();
        }
        // The host's answer tells how the match is played.
        m_session.SetTeamPlay(m_lobby.answer->details.teamPlay);
        m_match.SetTimeLimit(2, m_lobby.answer->details.timeLimit);
        if (!m_session.Join(m_options.joinAddress)) {
            Fail("cannot connect to " + m_options.joinAddress);
            return false;
        }
        m_session.SetState(SessionState::JoinedLobby);
        m_matchPending = true;
        return true;
    }

    // Until the match is over; false after a message when it was lost.
    bool PlayMatch() {
        auto lastProgress = Clock::now();
        const auto stallLimit = kStallLimit + 4 * std::chrono::milliseconds(m_options.thinkMs);
        while (!(m_lobby.started && m_match.IsMatchOver())) {
            if (m_lobby.ended || m_session.State() == SessionState::Idle) {
                return Lost();
            }
            if (m_failed) {
                return false;
            }
            if (m_log.TakeProgress() || !m_lobby.started) {
                lastProgress = Clock::now();
            } else if (Clock::now() - lastProgress > stallLimit) {
                Fail("the match stopped making progress in round " +
                     std::to_string(m_match.Round()));
                return false;
            }
            Step();
        }
        return true;
    }

    bool Lost() {
        if (m_options.role == ArenaRole::Host) {
            Fail("a player left the match");
        } else if (!m_lobby.reason.empty()) {
            Fail(RefusalText(m_lobby.reason));
        } else if (m_lobby.failure == ConnectionFailure::CannotConnect) {
            Fail("cannot connect to " + m_options.joinAddress);
        } else {
            Fail("lost the connection to the host");
        }
        return false;
    }

    // The own seat, decided by the computer opponent and played as a
    // person's clicks would play it: chosen, then submitted (a client
    // reports it to the host), and the exchange offer answered as the
    // opponent chooses (levels 1..3 always take it).
    void PlayOwnSeat() {
        if (m_match.CurrentSeat() != m_session.OwnSeat()) {
            return;
        }
        if (m_match.LastTurnEnd() == TurnEnd::ExchangeOffered) {
            if (m_answered != m_log.Placements()) {
                m_answered = m_log.Placements();
                m_match.AnswerExchange(m_opponent.WantsExchange(m_match, m_ownLevel - 1));
            }
            return;
        }
        if (!m_screen.turnSince ||
            Clock::now() - *m_screen.turnSince < std::chrono::milliseconds(m_options.thinkMs)) {
            return;
        }
        m_screen.turnSince.reset();
        const ChosenMove move = m_opponent.ChooseMove(m_match, m_ownLevel - 1);
        if (move.slot < 0 || !m_match.SelectRackSlot(move.slot) ||
            !m_match.SubmitMove(move.field, move.direction)) {
            Fail("seat " + std::to_string(m_session.OwnSeat()) + " found no move in round " +
                 std::to_string(m_match.Round()));
            m_failed = true;
        }
    }

    void WriteMatchLine() {
        if (!m_matchPending) {
            return;
        }
        m_matchPending = false;
        m_levels.clear();
        for (int seat = 0; seat < m_match.SeatCount(); ++seat) {
            m_levels.push_back(m_session.Seat(seat).skillLevel);
        }
        m_tally.assign(m_levels.size(), SeatTally{});
        m_log.MatchStart(1, m_match.SeatCount(), static_cast<int>(m_match.Mode()), m_levels);
        m_log.ResetMatch();
    }

    void AwaitFarewells() {
        const auto start = Clock::now();
        const auto anyRemote = [&] {
            for (int seat = 1; seat < NetworkSession::kSeats; ++seat) {
                if (m_session.Seat(seat).IsRemote()) {
                    return true;
                }
            }
            return false;
        };
        while (anyRemote() && Clock::now() - start < kFarewellLimit &&
               m_session.State() != SessionState::Idle) {
            Step();
        }
    }

    const ArenaOptions& m_options;
    std::FILE* m_errors;
    ArenaLog& m_log;
    net::WakeSignal m_wake;
    HeadlessLobby m_lobby;
    Match m_match;
    NetworkSession m_session;
    HeadlessScreen m_screen;
    ComputerOpponent m_opponent;
    ThinkingComputer m_computer;
    NetworkLog m_observer;
    int m_ownLevel = 1;
    bool m_matchPending = false;
    bool m_failed = false;
    int m_answered = -1;
    std::vector<int> m_levels;
    std::vector<SeatTally> m_tally;
};

}  // namespace

int RunNetworkArena(const ArenaOptions& options, std::uint32_t seed, std::FILE* summary,
                    std::FILE* errors) {
    AnnounceSeed(options, seed, errors);
    ArenaLogFile logFile;
    if (!logFile.Open(options.logPath, errors)) {
        return 1;
    }
    // Each line reaches the file as it is written, so that whoever watches
    // the log sees the match as it goes.
    if (logFile.File() != nullptr) {
        std::setvbuf(logFile.File(), nullptr, _IOLBF, 0);
    }
    ArenaLog log(logFile.File());
    log.Header(seed);

    int status = 0;
    {
        NetworkRun run(options, seed, log, errors);
        status = run.Run() == 0 ? 0 : 1;
        if (status == 0) {
            PrintSummary(summary, run.Levels(), run.Tally(), 1, run.Opponent());
        }
    }
    // A lost match keeps every line it saw.
    if (!logFile.Finish(log.Ok(), errors)) {
        return 1;
    }
    return status;
}

}  // namespace hexalume::arena
