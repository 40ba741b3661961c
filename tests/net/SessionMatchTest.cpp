// Network matches over loopback with real sockets: the host's match is the
// authority and every client replays it; reports that do not fit are
// ignored, in-game lines are relayed, one player leaving ends a running
// match for everybody but not a finished one, and the host alone decides
// when a seat has run out of time.
#include "SessionTestSupport.h"
#include "opponent/ComputerOpponent.h"

namespace hexalume::net {
namespace {

using namespace testing;

class SessionMatchTest : public SessionTest {
  protected:
    // Host, the named clients and computers of `levels` (0 = a client's
    // seat), started, under the time limit of `timeLimit` (0 = none); nobody
    // plays by himself until asked.
    void StartWith(const std::vector<int>& levels, bool team = false, int timeLimit = 0) {
        const int seats = static_cast<int>(levels.size()) + 1;
        OpenHost(seats, levels);
        host->session.SetTeamPlay(team);
        host->match.SetTimeLimit(seats, timeLimit);
        host->autoPlay = false;
        int clientNumber = 0;
        for (int level : levels) {
            if (level == 0) {
                const std::string name = std::string("C").append(std::to_string(++clientNumber));
                Machine& client = Join(name);
                client.session.SetTeamPlay(team);
                client.match.SetTimeLimit(seats, timeLimit);
                client.autoPlay = false;
            }
        }
        ASSERT_TRUE(host->session.StartMatch());
        ASSERT_TRUE(StepUntil([&] {
            return std::all_of(clients.begin(), clients.end(), [&](const auto& client) {
                return client->SharedLog() == host->SharedLog();
            });
        })) << "every client has the deal";
    }

    void AutoPlay(bool on) {
        host->autoPlay = on;
        for (auto& client : clients) {
            client->autoPlay = on;
        }
    }

    // Waits until the host has executed everything `client` sent so far: a
    // lobby line sent after it comes back.
    void Settle(Machine& client) {
        const std::string marker = "mark" + std::to_string(++m_marks);
        ASSERT_TRUE(client.session.SendChat(marker));
        ASSERT_TRUE(StepUntil([&] {
            return host->lobby.Saw("chat " + client.session.PlayerName() + ": " + marker);
        }));
    }

    int m_marks = 0;
};

struct WholeMatchCase {
    const char* name;
    std::vector<int> levels;
    bool team;
};

class SessionWholeMatchTest : public SessionMatchTest,
                              public ::testing::WithParamInterface<WholeMatchCase> {};

TEST_P(SessionWholeMatchTest, EveryMachineReachesTheSameEnd) {
    const WholeMatchCase& c = GetParam();
    StartWith(c.levels, c.team);
    EXPECT_TRUE(host->lobby.Saw("start"));
    EXPECT_EQ(host->shell.gameScreens, 1);
    EXPECT_EQ(host->match.IsTeam(), c.team);
    AutoPlay(true);
    ASSERT_TRUE(StepUntil([&] {
        return host->match.IsMatchOver() &&
               std::all_of(clients.begin(), clients.end(),
                           [](const auto& client) { return client->match.IsMatchOver(); });
    }));
    EXPECT_GT(host->log.CountPrefix("move"), 20);
    for (auto& client : clients) {
        EXPECT_TRUE(client->lobby.Saw("start"));
        EXPECT_EQ(client->shell.gameScreens, 1);
        EXPECT_EQ(client->match.IsTeam(), c.team);
        EXPECT_EQ(client->SharedLog(), host->SharedLog());
        EXPECT_EQ(client->match.GetBoard().Export().fields, host->match.GetBoard().Export().fields);
        for (int seat = 0; seat < host->match.SeatCount(); ++seat) {
            EXPECT_EQ(client->match.RankOf(seat), host->match.RankOf(seat));
        }
        EXPECT_EQ(client->session.State(), SessionState::ClientMatch);
    }
    EXPECT_GT(host->computer.levels.size(), 0u) << "the host played its computer seat";
    EXPECT_EQ(host->session.State(), SessionState::HostingMatch);
}

INSTANTIATE_TEST_SUITE_P(Matches, SessionWholeMatchTest,
                         ::testing::Values(WholeMatchCase{"ThreeSeats", {0, 3}, false},
                                           WholeMatchCase{"FourSeatsTeams", {0, 2, 0}, true}),
                         fakes::CaseName());

TEST_F(SessionMatchTest, ReportsFromASeatNotOnTurnChangeNothing) {
    StartWith({0, 0});
    Machine& ann = *clients[0];
    Machine& bob = *clients[1];
    ASSERT_EQ(host->match.CurrentSeat(), 0);
    const auto hostLog = host->log.lines;

    // Ann reports a move that would be legal for seat 0, and an exchange.
    const fakes::FoundMove move = fakes::FindFirstMove(ann.match, true);
    ASSERT_GE(move.slot, 0);
    ann.session.QueueToServer(
        std::make_unique<MPReportMoveEvent>(move.slot, move.field, move.direction));
    ann.session.QueueToServer(std::make_unique<MPReportExchangeEvent>(true));
    ann.session.QueueToServer(std::make_unique<MPReportTimeLimitOutEvent>());
    Settle(ann);
    EXPECT_EQ(host->log.lines, hostLog);
    EXPECT_EQ(host->match.CurrentSeat(), 0);

    // The host moves; now Bob reports for Ann's turn and is ignored too.
    host->autoPlay = true;
    ASSERT_TRUE(
        StepUntil([&] { return ann.match.CurrentSeat() == 1 && ann.screen.rackAccepting[1]; }));
    host->autoPlay = false;
    const auto afterHost = host->log.lines;
    const fakes::FoundMove forAnn = fakes::FindFirstMove(bob.match, true);
    bob.session.QueueToServer(
        std::make_unique<MPReportMoveEvent>(forAnn.slot, forAnn.field, forAnn.direction));
    Settle(bob);
    EXPECT_EQ(host->log.lines, afterHost);

    // Ann's own report of the same move is taken and replayed everywhere.
    ann.autoPlay = true;
    ASSERT_TRUE(StepUntil([&] {
        return bob.log.CountPrefix("move") == host->log.CountPrefix("move") &&
               host->log.CountPrefix("move") == 2;
    }));
    EXPECT_EQ(host->log.placements.back().seat, 1);
    EXPECT_EQ(bob.SharedLog(), host->SharedLog());
}

// An exchange offered to one client is answered by that client alone: the
// same answer from another client changes nothing. The clients play as the
// computer opponent does: with the first legal move every colour stays at
// nothing, a rack always holds the weakest one, and no exchange is offered.
TEST_F(SessionMatchTest, ExchangeAnswerFromASeatNotOfferedChangesNothing) {
    StartWith({0, 0});
    ComputerOpponent opponent;
    for (auto& client : clients) {
        client->answerExchanges = false;
        client->playOwnSeat = [&opponent](Match& match) {
            const ChosenMove move = opponent.ChooseMove(match, 0);
            return move.slot >= 0 && match.SelectRackSlot(move.slot) &&
                   match.SubmitMove(move.field, move.direction);
        };
    }
    AutoPlay(true);
    ASSERT_TRUE(StepUntil([&] {
        return host->match.IsMatchOver() ||
               (host->match.LastTurnEnd() == TurnEnd::ExchangeOffered &&
                host->match.CurrentSeat() > 0);
    }));
    ASSERT_FALSE(host->match.IsMatchOver()) << "no client was offered an exchange";
    AutoPlay(false);
    const int offered = host->match.CurrentSeat();
    Machine& owner = clients[0]->session.OwnSeat() == offered ? *clients[0] : *clients[1];
    Machine& other = &owner == clients[0].get() ? *clients[1] : *clients[0];
    ASSERT_EQ(owner.session.OwnSeat(), offered);
    const auto hostLog = host->log.lines;
    const int returned = host->log.CountPrefix("return");

    other.session.QueueToServer(std::make_unique<MPReportExchangeEvent>(true));
    other.session.QueueToServer(std::make_unique<MPReportExchangeEvent>(false));
    Settle(other);
    EXPECT_EQ(host->log.lines, hostLog);
    EXPECT_EQ(host->match.LastTurnEnd(), TurnEnd::ExchangeOffered);
    EXPECT_EQ(host->match.CurrentSeat(), offered);

    // The seat it was offered to takes it, and every machine goes on alike.
    owner.answerExchanges = true;
    owner.autoPlay = true;
    ASSERT_TRUE(StepUntil([&] {
        return host->match.LastTurnEnd() != TurnEnd::ExchangeOffered &&
               other.SharedLog() == host->SharedLog() && owner.SharedLog() == host->SharedLog();
    }));
    EXPECT_GT(host->log.CountPrefix("return"), returned) << "the offered seat exchanged";
    EXPECT_NE(host->match.CurrentSeat(), offered);
}

TEST_F(SessionMatchTest, PrivateLinesReachTheAddresseeAndComeBackToTheSender) {
    StartWith({0, 0});
    Machine& ann = *clients[0];
    Machine& bob = *clients[1];
    ASSERT_TRUE(ann.session.SendIngameChat(2, "Ann: psst"));
    ASSERT_TRUE(StepUntil([&] {
        return bob.lobby.Saw("ingame 1 Ann: psst") && ann.lobby.Saw("ingame 2 Ann: psst");
    }));
    EXPECT_FALSE(host->lobby.SawPrefix("ingame")) << "the host sees nothing of it";

    ASSERT_TRUE(ann.session.SendIngameChat(0, "Ann: to you"));
    ASSERT_TRUE(bob.session.SendIngameChat(2, "Bob: to all"));
    ASSERT_TRUE(StepUntil([&] {
        return host->lobby.Saw("ingame 1 Ann: to you") && ann.lobby.Saw("ingame 0 Ann: to you") &&
               host->lobby.Saw("ingame 0 Bob: to all") && ann.lobby.Saw("ingame 1 Bob: to all") &&
               bob.lobby.Saw("ingame 2 Bob: to all");
    }));
    EXPECT_FALSE(bob.lobby.SawPrefix("ingame 1 Ann: to you"));

    ASSERT_TRUE(host->session.SendIngameChat(1, "Hostess: hello Ann"));
    ASSERT_TRUE(StepUntil([&] { return ann.lobby.Saw("ingame 0 Hostess: hello Ann"); }));
    EXPECT_FALSE(host->lobby.SawPrefix("ingame 1 Hostess")) << "the host shows its own line itself";
}

TEST_F(SessionMatchTest, ClientLeavingMidMatchEndsItEverywhere) {
    StartWith({0, 0});
    Machine& ann = *clients[0];
    Machine& bob = *clients[1];
    AutoPlay(true);
    ASSERT_TRUE(StepUntil([&] { return host->log.CountPrefix("move") >= 4; }));
    AutoPlay(false);
    ann.session.Leave(false);
    ASSERT_TRUE(StepUntil([&] {
        return host->session.State() == SessionState::Idle &&
               bob.session.State() == SessionState::Idle;
    }));
    EXPECT_TRUE(host->lobby.Saw("host view"));
    EXPECT_EQ(host->shell.menus, 1);
    EXPECT_TRUE(bob.lobby.Saw("clear 1")) << "Bob heard who left first";
    EXPECT_TRUE(bob.lobby.Saw("left 1 C1 match over"));
    EXPECT_TRUE(host->lobby.Saw("left 1 C1 match over"));
    EXPECT_TRUE(bob.lobby.Saw(std::string("disconnected ") + kReasonServerClosed));
    EXPECT_EQ(bob.shell.menus, 1);
    EXPECT_FALSE(bob.lobby.SawPrefix("failure"));
    EXPECT_FALSE(host->match.IsNetworkMatch());
}

// After the match, leaving is leaving the lobby: the others stay, the seats
// close up, and the lobby takes newcomers again.
TEST_F(SessionMatchTest, LeavingAfterTheMatchIsOverOnlyLeavesTheLobby) {
    StartWith({0, 0});
    Machine& ann = *clients[0];
    Machine& bob = *clients[1];
    AutoPlay(true);
    ASSERT_TRUE(StepUntil([&] { return bob.match.IsMatchOver() && ann.match.IsMatchOver(); }));
    ann.session.Leave(false);
    ASSERT_TRUE(StepUntil([&] { return bob.session.OwnSeat() == 1; }));
    EXPECT_EQ(host->session.State(), SessionState::HostingMatch);
    EXPECT_EQ(bob.session.State(), SessionState::ClientMatch);
    EXPECT_FALSE(host->lobby.Saw("host view"));
    Machine& cid = Join("Cid");
    EXPECT_EQ(cid.session.OwnSeat(), 2);
    AutoPlay(false);
    host->log.lines.clear();
    bob.log.lines.clear();
    ASSERT_TRUE(host->session.StartMatch()) << "the next match of the new seats";
    ASSERT_TRUE(StepUntil([&] {
        return cid.lobby.Saw("start") && cid.SharedLog() == host->SharedLog() &&
               bob.SharedLog() == host->SharedLog();
    }));
    EXPECT_EQ(cid.match.SeatName(1), "C2");
}

// Every placement costs the seat a second, a computer's too, but only a
// person's clock runs out: with a short budget and a few bonus turns a
// computer can stand at nothing while people still have time. It plays on
// at every machine; a client, where every seat of the match is played as a
// person's, must still know it for the host's computer and leave its turn
// alone.
TEST_F(SessionMatchTest, ComputerWithoutSecondsLeftPlaysOnAtEveryMachine) {
    StartWith({0, 1}, false, 1);
    Machine& client = *clients[0];
    // The computer at seat 2 is down to its last second.
    host->match.SetRemainingTime(2, 1);
    AutoPlay(true);
    ASSERT_TRUE(StepUntil([&] {
        return host->match.IsMatchOver() || client.session.State() != SessionState::ClientMatch ||
               (host->log.placements.size() >= 9 && client.SharedLog() == host->SharedLog());
    }));
    ASSERT_EQ(client.session.State(), SessionState::ClientMatch);
    ASSERT_FALSE(host->match.IsMatchOver());
    EXPECT_EQ(client.SharedLog(), host->SharedLog());
    for (const Machine* machine : {host.get(), &client}) {
        EXPECT_EQ(machine->match.RemainingTime(2), 0);
        EXPECT_TRUE(machine->screen.outOfTime.empty());
    }
    EXPECT_GE(host->computer.levels.size(), 3u) << "the computer moved after reaching nothing";
}

// Three people under a time limit: the host at seat 0, C1 at seat 1 and C2 at
// seat 2. Every machine runs a clock for the seat on turn; the test drives
// them by hand.
class SessionTimeOutTest : public SessionMatchTest {
  protected:
    void SetUp() override {
        StartWith({0, 0}, false, 1);
        ASSERT_EQ(clients[0]->session.OwnSeat(), 1);
        ASSERT_EQ(clients[1]->session.OwnSeat(), 2);
    }

    std::vector<Machine*> Machines() const {
        std::vector<Machine*> all{host.get()};
        for (const auto& client : clients) {
            all.push_back(client.get());
        }
        return all;
    }

    Machine& OwnerOf(int seat) const { return seat == 0 ? *host : *clients[seat - 1]; }

    // Every machine shows the same match, with `seat` on turn and the same
    // time-outs behind it.
    bool Agree(int seat) const {
        const auto machines = Machines();
        return std::all_of(machines.begin(), machines.end(), [&](const Machine* machine) {
            return machine->match.CurrentSeat() == seat &&
                   machine->SharedLog() == host->SharedLog() &&
                   machine->screen.outOfTime == host->screen.outOfTime;
        });
    }

    // Every machine runs its clock for `seat`. A client starts it only when
    // the host's activation of the seat arrives, which comes in a frame after
    // the move that passed the turn: agreeing on the seat on turn is not yet
    // having it activated.
    bool ClocksRunFor(int seat) const {
        const auto machines = Machines();
        return std::all_of(machines.begin(), machines.end(), [&](const Machine* machine) {
            return machine->clock.running && machine->clock.runningSeat == seat;
        });
    }

    // Everybody plays until `seat` is on turn and activated everywhere and
    // its rack is open at its machine, where nobody plays it.
    void PlayUntilTurnOf(int seat) {
        Machine& owner = OwnerOf(seat);
        AutoPlay(true);
        owner.autoPlay = false;
        const auto onTurn = [&] {
            return owner.screen.rackAccepting[seat] && Agree(seat) && ClocksRunFor(seat);
        };
        ASSERT_TRUE(StepUntil(onTurn)) << "seat " << seat << " never came on turn";
        AutoPlay(false);
    }

    // The machine's clock for the seat on turn counts down to nothing and
    // expires, as the game screen's timers would.
    static void RunDown(Machine& machine) {
        const int seat = machine.match.CurrentSeat();
        ASSERT_TRUE(machine.clock.running);
        ASSERT_EQ(machine.clock.runningSeat, seat);
        while (machine.match.RemainingTime(seat) > 0) {
            machine.match.OnTurnClockSecond();
        }
        machine.match.OnTurnClockExpired();
    }

    void ExpectSameTimes() const {
        for (const Machine* machine : Machines()) {
            for (int seat = 0; seat < 3; ++seat) {
                EXPECT_EQ(machine->match.RemainingTime(seat), host->match.RemainingTime(seat))
                    << "seat " << seat << " at the machine of seat " << machine->session.OwnSeat();
            }
        }
    }

    static int PlacementsOf(const Machine& machine, int seat) {
        return static_cast<int>(std::count_if(machine.log.placements.begin(),
                                              machine.log.placements.end(),
                                              [seat](const auto& p) { return p.seat == seat; }));
    }
};

TEST_F(SessionTimeOutTest, SeatOutOfTimeIsSkippedUntilOnlyOneHasTimeLeft) {
    Machine& first = OwnerOf(1);
    PlayUntilTurnOf(1);
    ExpectSameTimes();
    EXPECT_EQ(host->match.RemainingTime(1), 180);

    // The clients' clocks run out before the host's: they show it and change
    // nothing.
    for (auto& client : clients) {
        RunDown(*client);
        Settle(*client);
    }
    ASSERT_TRUE(StepUntil([&] { return Agree(1); }));
    EXPECT_TRUE(host->screen.outOfTime.empty());
    EXPECT_TRUE(first.screen.rackAccepting[1]) << "seat 1 may still place";
    EXPECT_EQ(host->match.RemainingTime(1), 180);

    // The host's clock runs out: the turn passes, the match goes on.
    const int placed = PlacementsOf(*host, 1);
    const std::size_t enabled = first.screen.enabledRacks.size();
    RunDown(*host);
    ASSERT_TRUE(StepUntil([&] { return OwnerOf(2).screen.rackAccepting[2] && Agree(2); }));
    for (const Machine* machine : Machines()) {
        EXPECT_EQ(machine->match.RemainingTime(1), 0);
        EXPECT_FALSE(machine->match.IsMatchOver());
        EXPECT_EQ(machine->screen.outOfTime, std::vector<int>{1});
    }
    EXPECT_FALSE(first.screen.rackAccepting[1]);

    // Each later turn of seat 1 times out at once, everywhere.
    const int round = host->match.Round();
    for (int lap = 0; lap < 3; ++lap) {
        PlayUntilTurnOf(0);
        PlayUntilTurnOf(2);
        ASSERT_FALSE(host->match.IsMatchOver());
    }
    EXPECT_EQ(host->match.Round(), round + 3);
    for (const Machine* machine : Machines()) {
        EXPECT_EQ(machine->screen.outOfTime, std::vector<int>(4, 1));
        EXPECT_EQ(PlacementsOf(*machine, 1), placed) << "seat 1 placed nothing more";
        EXPECT_FALSE(machine->match.IsMatchOver());
    }
    EXPECT_EQ(std::count(first.screen.enabledRacks.begin() + static_cast<std::ptrdiff_t>(enabled),
                         first.screen.enabledRacks.end(), 1),
              0)
        << "seat 1's rack stayed shut";
    ExpectSameTimes();

    // Seat 2 runs out too: the host has time left, nobody else does.
    RunDown(*host);
    ASSERT_TRUE(StepUntil([&] {
        const auto machines = Machines();
        return std::all_of(machines.begin(), machines.end(),
                           [](const Machine* machine) { return machine->match.IsMatchOver(); });
    }));
    for (const Machine* machine : Machines()) {
        EXPECT_TRUE(machine->match.EndedByTime());
        EXPECT_EQ(machine->match.LastTurnEnd(), TurnEnd::MatchOver);
        EXPECT_EQ(machine->match.Round(), host->match.Round());
        for (int seat = 0; seat < 3; ++seat) {
            EXPECT_EQ(machine->match.TrackOf(seat).Scores(), host->match.TrackOf(seat).Scores());
        }
        EXPECT_EQ(machine->SharedLog(), host->SharedLog());
        EXPECT_EQ(machine->screen.outOfTime, (std::vector<int>{1, 1, 1, 1, 2}));
        EXPECT_EQ(machine->screen.matchEndDialogs, 1);
        EXPECT_EQ(machine->match.RemainingTime(2), 0);
        EXPECT_GT(machine->match.RemainingTime(0), 0);
    }
    ExpectSameTimes();
    for (const auto& client : clients) {
        EXPECT_EQ(client->session.State(), SessionState::ClientMatch);
    }
}

}  // namespace
}  // namespace hexalume::net
