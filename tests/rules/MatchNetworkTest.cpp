/*
 * Runs a host match and a client match side by side and checks that messages alone keep them
 * equal. The host owns the bag, the computer seat and the clock decisions; the client reports its
 * player's wishes and changes its copy only when the host's messages arrive. Fake networks queue
 * what each side sends, and the relay hands it to the other side's handlers whenever it is pumped,
 * so a test decides when news arrives. After a move, both a pump and a poll of the host are needed
 * before the next seat is on turn on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeListeners.h"
#include "rules/Highscores.h"
#include "rules/Match.h"
#include "rules/MatchStorage.h"

namespace hexalume {
namespace {

using fakes::FakeNetwork;
using fakes::SentMessage;

// Carries the messages of a host and one client match between them, in
// queue order, as network play is to execute them.
class Relay {
  public:
    // Only references are kept, so both matches and both networks must outlive the relay. The
    // fixture declares the relay last for this reason, since members are destroyed in reverse
    // order.
    Relay(Match& host, FakeNetwork& hostNet, Match& client, FakeNetwork& clientNet)
        : m_host(host), m_hostNet(hostNet), m_client(client), m_clientNet(clientNet) {}

    // Runs until both queues are empty, including messages queued by the handlers on the way. Host
    // messages go first, so the client has caught up before its own next report is delivered.
    void Pump() {
        while (!m_hostNet.queue.empty() || !m_clientNet.queue.empty()) {
            if (!m_hostNet.queue.empty()) {
                // The message is copied because pop_front destroys the element, and it is taken
                // off before delivery so that the handler can queue more behind it.
                const SentMessage message = m_hostNet.queue.front();
                m_hostNet.queue.pop_front();
                ToClient(message);
            } else {
                const SentMessage message = m_clientNet.queue.front();
                m_clientNet.queue.pop_front();
                ToHost(message);
            }
        }
    }

    // Messages a peer received but did not act on.
    int refused = 0;

  private:
    void ToClient(const SentMessage& m) {
        const auto& v = m.values;
        bool accepted = true;
        switch (m.kind) {
            case SentMessage::Move:
                accepted = m_client.OnMoveMessage(v[0], v[1], v[2], v[3]);
                break;
            case SentMessage::FillRack:
                accepted = m_client.OnFillRack(v[0], v[1], v[2], v[3]);
                break;
            case SentMessage::SetActivePlayer:
                accepted = m_client.OnSetActivePlayer(v[0]);
                break;
            case SentMessage::EnableNextPlayer:
                accepted = m_client.OnEnableNextPlayer();
                break;
            case SentMessage::TimeLimitOut:
                accepted = m_client.OnTimeLimitOut();
                break;
            case SentMessage::CurrentTimeLimit:
                accepted = m_client.OnCurrentTimeLimit(v[0], v[1]);
                break;
            // Kinds without a handler on the client are dropped and count as accepted, so they do
            // not raise `refused`.
            default:
                break;
        }
        refused += accepted ? 0 : 1;
    }

    void ToHost(const SentMessage& m) {
        const auto& v = m.values;
        // The sender is taken from the client's network, not from the message, so a report cannot
        // speak for another seat.
        const int sender = m_clientNet.ownSeat;
        bool accepted = true;
        if (m.kind == SentMessage::ReportMove) {
            accepted = m_host.OnReportMove(sender, v[0], v[1], v[2]);
        } else if (m.kind == SentMessage::ReportExchange) {
            accepted = m_host.OnReportExchange(sender, v[0] != 0);
        }
        refused += accepted ? 0 : 1;
    }

    Match& m_host;
    FakeNetwork& m_hostNet;
    Match& m_client;
    FakeNetwork& m_clientNet;
};

// Polls both sides until `done` holds; the host plays seat 0 and the client
// seat 1 by their first legal moves, answering exchange offers alternately
// yes and no.
template <typename Done>
void PlayUntil(Match& host, Match& client, Relay& relay, Done done) {
    bool exchange = false;
    int steps = 0;
    // The step limit ends the loop without a failure, so a caller has to assert afterwards that
    // its condition was reached.
    while (!done() && steps++ < 3000) {
        host.Poll();
        relay.Pump();
        client.Poll();
        relay.Pump();
        // Once the host's match is over nobody moves, but polling and pumping go on until the
        // client has seen the end too.
        if (host.IsMatchOver()) {
            continue;
        }
        Match* actor = nullptr;
        if (host.CurrentSeat() == 0) {
            actor = &host;
        } else if (host.CurrentSeat() == 1 && client.CurrentSeat() == 1) {
            actor = &client;
        }
        if (!actor) {
            continue;
        }
        if (actor->LastTurnEnd() == TurnEnd::ExchangeOffered) {
            // The flag flips before it is used, so the first offer is accepted, the second
            // declined, and so on. A whole match thus covers both answers.
            exchange = !exchange;
            actor->AnswerExchange(exchange);
        } else {
            ASSERT_TRUE(fakes::PlayFirstLegalMove(*actor));
        }
        relay.Pump();
    }
}

void PlayToEnd(Match& host, Match& client, Relay& relay) {
    PlayUntil(host, client, relay, [&] { return host.IsMatchOver() && client.IsMatchOver(); });
}

// The log without the returns, which only the host's bag knows of.
std::vector<std::string> WithoutReturns(std::vector<std::string> lines) {
    // rfind with position 0 can match only at the start of the line, so this removes lines
    // beginning with "return" and no others.
    std::erase_if(lines, [](const std::string& line) { return line.rfind("return", 0) == 0; });
    return lines;
}

// Two complete matches, each with its own network and log, joined by one relay. SetUp leaves both
// dealt and in step with seat 0 on turn, so a test can begin with a host move.
class MatchNetworkTest : public fakes::InTempFolder {
  protected:
    // Seat 0 plays at the host, seat 1 at the client, seat 2 is a computer
    // that only the host runs.
    void SetUp() override {
        InTempFolder::SetUp();
        hostNet.role = FakeNetwork::Host;
        clientNet.role = FakeNetwork::Client;
        clientNet.ownSeat = 1;
        for (FakeNetwork* net : {&hostNet, &clientNet}) {
            net->lobbyHuman = {true, true, false, false};
        }
        for (Match* match : {&host, &client}) {
            for (int seat = 0; seat < 3; ++seat) {
                match->AddSeat();
            }
        }
        // Only the host is told that seat 2 is a computer. The client learns of that seat's moves
        // from messages, like those of any other seat.
        host.SetSeatKind(2, 1);
        host.SetNetwork(&hostNet);
        host.SetComputerPlayer(&computer);
        host.SetObserver(&hostLog);
        client.SetNetwork(&clientNet);
        client.SetObserver(&clientLog);
        client.NewMatch();
        host.NewMatch();
        // The pump must come after both NewMatch calls, so the fills queued by the host's deal
        // reach a client that has already begun its match.
        relay.Pump();
    }

    // Compares what a player can see: board, racks, tracks and turn state. The bags are left out
    // because the client's stays full.
    void ExpectSameState() {
        EXPECT_EQ(client.GetBoard().Export().fields, host.GetBoard().Export().fields);
        for (int seat = 0; seat < 3; ++seat) {
            EXPECT_EQ(client.RackOf(seat).Slots(), host.RackOf(seat).Slots()) << "seat " << seat;
            EXPECT_EQ(client.TrackOf(seat).Scores(), host.TrackOf(seat).Scores());
            EXPECT_EQ(client.TrackOf(seat).CompletedMarks(), host.TrackOf(seat).CompletedMarks());
        }
        EXPECT_EQ(client.CurrentSeat(), host.CurrentSeat());
        EXPECT_EQ(client.Round(), host.Round());
        EXPECT_EQ(client.LastTurnEnd(), host.LastTurnEnd());
        EXPECT_EQ(client.BonusCounter(), host.BonusCounter());
    }

    Match host{21};
    Match client{22};
    FakeNetwork hostNet;
    FakeNetwork clientNet;
    fakes::FirstLegalComputer computer;
    fakes::RecordingObserver hostLog;
    fakes::RecordingObserver clientLog;
    Relay relay{host, hostNet, client, clientNet};
};

TEST_F(MatchNetworkTest, HostDealsAndTheClientReceivesEveryRack) {
    // Three racks of six tokens make 18 fills. Seat 0 takes the entries 0 to 5, which makes entry
    // 6 the first one of seat 1.
    EXPECT_EQ(hostNet.Count(SentMessage::FillRack), 18);
    EXPECT_EQ(hostNet.sent[6].kind, SentMessage::FillRack);
    EXPECT_EQ(hostNet.sent[6].values[0], 1) << "seat 1's fills follow seat 0's";
    EXPECT_EQ(relay.refused, 0);
    ExpectSameState();
    EXPECT_EQ(client.Bag().Size(), TokenBag::kFullSize) << "a client draws nothing";
    EXPECT_EQ(clientLog.lines, hostLog.lines) << "the client's log mirrors the host's draws";
}

TEST_F(MatchNetworkTest, HostAndClientPlayAWholeMatchToTheSameEnd) {
    PlayToEnd(host, client, relay);
    ASSERT_TRUE(host.IsMatchOver());
    ASSERT_TRUE(client.IsMatchOver());
    EXPECT_EQ(relay.refused, 0);
    ExpectSameState();

    // Equal length is asserted first, because the loop reads both lists with the same index.
    ASSERT_EQ(clientLog.placements.size(), hostLog.placements.size());
    for (std::size_t i = 0; i < hostLog.placements.size(); ++i) {
        const PlacementRecord& h = hostLog.placements[i];
        const PlacementRecord& c = clientLog.placements[i];
        EXPECT_EQ(c.seat, h.seat) << "placement " << i;
        EXPECT_EQ(c.field, h.field) << "placement " << i;
        EXPECT_EQ(c.token, h.token) << "placement " << i;
        EXPECT_EQ(c.end, h.end) << "placement " << i;
    }
    // Without an exchange there would be no returns to strip, and the comparison of the logs would
    // not cover that case.
    EXPECT_GT(hostLog.CountPrefix("return"), 0) << "an exchange happened";
    EXPECT_EQ(clientLog.lines, WithoutReturns(hostLog.lines));
    EXPECT_EQ(client.Bag().Size(), TokenBag::kFullSize);
    EXPECT_EQ(hostNet.Count(SentMessage::MatchOverAnnounced), 1);
}

TEST_F(MatchNetworkTest, HostTellsPlaceFillAndActivationInThatOrder) {
    // The fills of the deal are still recorded from SetUp and would otherwise come before the
    // move.
    hostNet.sent.clear();
    ASSERT_TRUE(fakes::PlayFirstLegalMove(host));
    host.Poll();
    std::vector<SentMessage::Kind> kinds;
    for (const SentMessage& message : hostNet.sent) {
        kinds.push_back(message.kind);
    }
    EXPECT_EQ(kinds, (std::vector<SentMessage::Kind>{SentMessage::Move, SentMessage::FillRack,
                                                     SentMessage::EnableNextPlayer}));
}

TEST_F(MatchNetworkTest, ReportsThatDoNotFitTheMatchAreIgnored) {
    // The lambda is called on the spot so that the record can be const. The same record is
    // compared as a whole after the refused calls, so a change in any compared field shows.
    const SavedGameRecord before = [this] {
        SavedGameRecord record;
        host.Save(record);
        return record;
    }();
    hostNet.sent.clear();
    // Sender, slot, field and direction are passed in this order. Each call breaks the rule named
    // in its message, and a refusal must neither send anything nor alter the match.
    EXPECT_FALSE(host.OnReportMove(1, 0, 35, Direction::Right)) << "seat 1 is not on turn";
    EXPECT_FALSE(host.OnReportMove(0, 0, 35, Direction::Right)) << "start field taken";
    EXPECT_FALSE(host.OnReportMove(0, 9, 36, Direction::DownLeft)) << "no such slot";
    EXPECT_FALSE(host.OnReportExchange(0, true)) << "no exchange offered";
    EXPECT_FALSE(host.OnReportTimeLimitOut(0)) << "no time limit";
    EXPECT_FALSE(host.OnFillRack(0, 0, 3, 3)) << "only the host fills";
    EXPECT_FALSE(host.OnSetActivePlayer(1));
    EXPECT_FALSE(host.OnEnableNextPlayer());
    EXPECT_TRUE(hostNet.sent.empty());
    SavedGameRecord after;
    host.Save(after);
    EXPECT_EQ(after, before);

    EXPECT_FALSE(client.OnFillRack(3, 0, 3, 3)) << "no such seat";
    EXPECT_FALSE(client.OnFillRack(1, 0, 2, 9)) << "not a token";
    EXPECT_FALSE(client.OnMoveMessage(1, 0, 36, Direction::DownLeft)) << "seat 1 is not on turn";
    EXPECT_FALSE(client.OnSetActivePlayer(1)) << "no exchange offered";
    EXPECT_FALSE(client.OnReportMove(0, 0, 36, Direction::DownLeft)) << "clients take no reports";
}

TEST_F(MatchNetworkTest, ClientMoveIsReportedAndPlacedOnlyThroughTheHost) {
    // Seat 0 has to move, and the host has to be polled, before the client's player comes on turn.
    // The pumps carry both steps over.
    ASSERT_TRUE(fakes::PlayFirstLegalMove(host));
    relay.Pump();
    host.Poll();
    relay.Pump();
    ASSERT_EQ(client.CurrentSeat(), 1);
    const int free = client.GetBoard().CountState(FieldState::Free);

    clientNet.sent.clear();
    const fakes::FoundMove move = fakes::FindFirstMove(client, true);
    ASSERT_GE(move.slot, 0);
    ASSERT_TRUE(client.SelectRackSlot(move.slot));
    // Success here means only that the move was reported. The board stays as it is until the host
    // has accepted the move and sent it back.
    ASSERT_TRUE(client.SubmitMove(move.field, move.direction));
    EXPECT_EQ(client.GetBoard().CountState(FieldState::Free), free) << "nothing placed yet";
    ASSERT_EQ(clientNet.sent.size(), 1u);
    EXPECT_EQ(clientNet.sent[0].kind, SentMessage::ReportMove);

    relay.Pump();
    // A token covers two fields, so exactly two fewer are free, which also shows that the move was
    // not placed twice.
    EXPECT_EQ(client.GetBoard().CountState(FieldState::Free), free - 2);
    EXPECT_EQ(relay.refused, 0);
    ExpectSameState();
}

TEST_F(MatchNetworkTest, HostDecidesTimeOutsAndTheClientFollows) {
    for (Match* match : {&host, &client}) {
        match->SetTimeLimit(3, 1);
    }
    fakes::FakeClock hostClock;
    fakes::FakeClock clientClock;
    host.SetTurnClock(&hostClock);
    client.SetTurnClock(&clientClock);
    // The match was dealt in SetUp, before there was a limit or a clock, so the seat on turn is
    // activated again for its clock to take effect.
    host.ActivateCurrentSeat();
    relay.Pump();

    client.OnTurnClockExpired();
    EXPECT_EQ(client.CurrentSeat(), 0) << "a client's own clock decides nothing";

    ASSERT_TRUE(fakes::PlayFirstLegalMove(host));
    relay.Pump();
    // One second of the 180 is charged for the move, although no time passes in the test.
    EXPECT_EQ(client.RemainingTime(0), 179) << "the charged second reaches the client";
    host.Poll();
    relay.Pump();
    ASSERT_EQ(host.CurrentSeat(), 1);
    EXPECT_TRUE(clientClock.running) << "every copy runs the clock of a human seat";

    // The host's clock runs out for seat 1, the client's player. The host moves on to seat 2, and
    // the client learns of both the skipped turn and the empty clock through the relay.
    host.OnTurnClockExpired();
    relay.Pump();
    EXPECT_EQ(host.CurrentSeat(), 2);
    EXPECT_EQ(client.CurrentSeat(), 2);
    EXPECT_EQ(client.RemainingTime(1), 0);
    EXPECT_EQ(relay.refused, 0);
}

// Each machine keeps what its storage is given: only what concerns the
// player sitting at it, and no undo snapshots at all.
TEST_F(MatchNetworkTest, StorageKeepsOnlyThePlayerAtEachMachine) {
    const auto attach = [](Match& match) {
        auto storage = std::make_unique<MemoryMatchStorage>();
        // Ownership moves into the match on the next line, so this raw pointer is valid only as
        // long as the match keeps that storage.
        MemoryMatchStorage* kept = storage.get();
        match.SetStorage(std::move(storage));
        return kept;
    };
    MemoryMatchStorage* const hostStorage = attach(host);
    MemoryMatchStorage* const clientStorage = attach(client);
    const auto profiles = [](const MemoryMatchStorage& storage) {
        std::vector<std::string> names;
        for (const auto& [name, profile] : storage.profiles) {
            names.push_back(name);
        }
        return names;
    };
    host.NewMatch();
    client.NewMatch();
    relay.Pump();
    for (int seat = 0; seat < 3; ++seat) {
        // Both copies name all three seats, and differently, so a stored profile shows which
        // machine and which seat it came from.
        host.SetSeatName(seat, "Host" + std::to_string(seat));
        client.SetSeatName(seat, "Client" + std::to_string(seat));
    }
    EXPECT_EQ(profiles(*hostStorage), (std::vector<std::string>{"Host0"}));
    EXPECT_EQ(profiles(*clientStorage), (std::vector<std::string>{"Client1"}));

    PlayToEnd(host, client, relay);
    ASSERT_TRUE(host.IsMatchOver());
    ASSERT_TRUE(client.IsMatchOver());
    for (MemoryMatchStorage* storage : {hostStorage, clientStorage}) {
        ASSERT_EQ(storage->highscores.size(), 1u) << "each machine enters its own player once";
        EXPECT_EQ(storage->highscores[0].first, (HighscoreTableKind{3, 0, true, 0}));
        EXPECT_TRUE(storage->snapshots.empty());
    }
    // The highscore carries the lobby's name for the seat, not the "Host0" set above, while the
    // profile keeps the name that was set.
    EXPECT_EQ(hostStorage->highscores[0].second.name, "Lobby 0");
    EXPECT_EQ(clientStorage->highscores[0].second.name, "Lobby 1");
    EXPECT_EQ(profiles(*hostStorage), (std::vector<std::string>{"Host0"}));
    // The profile exists but equals a default one, so the finished match added nothing to it.
    EXPECT_EQ(hostStorage->profiles.at("Host0"), PlayerProfile{}) << "no results in network play";
    EXPECT_FALSE(host.Undo());
}

// The racks stay open and computer seats move by themselves whatever the
// two settings say: nobody at another machine could press next_player.
TEST_F(MatchNetworkTest, NetworkMatchIgnoresWaitForClickAndHiddenRacks) {
    fakes::FakeScreen hostScreen;
    host.SetGameScreen(&hostScreen);
    for (Match* match : {&host, &client}) {
        match->SetComputerWaitsForClick(true);
        match->SetHideRacks(true);
    }
    // Stops as soon as the computer seat is on turn at the host, before a poll lets it move. The
    // assertion that follows guards against having run into the step limit instead.
    PlayUntil(host, client, relay, [&] { return host.CurrentSeat() == 2; });
    ASSERT_EQ(host.CurrentSeat(), 2);
    EXPECT_FALSE(host.RacksCovered());
    const std::size_t before = computer.levels.size();
    host.Poll();
    relay.Pump();
    // The fake computer records one level for each move it is asked for, so one more entry after a
    // single poll means that it moved without a click.
    EXPECT_EQ(computer.levels.size(), before + 1) << "the computer seat moved on its own";
    EXPECT_FALSE(host.RacksCovered());
    EXPECT_FALSE(client.RacksCovered());
    EXPECT_TRUE(host.ComputerWaitsForClick()) << "the player's setting itself is kept";
    EXPECT_TRUE(host.HideRacks());
}

// Kept apart from the fixture above because a lone host with two seats is enough here, with no
// client or relay.
class MatchNetworkTimeTest : public fakes::InTempFolder {};

// The lobby's empty seats 2 and 3 read as people (skill level 0); only the
// seats of the match count, so the last human with time left wins.
TEST_F(MatchNetworkTimeTest, TwoHumanMatchEndsWhenOneRunsOut) {
    FakeNetwork net;
    net.role = FakeNetwork::Host;
    Match host(5);
    host.SetNetwork(&net);
    host.AddSeat();
    host.AddSeat();
    host.NewMatch();
    host.SetTimeLimit(2, 1);
    EXPECT_EQ(host.CountHumanSeats(), 2);

    EXPECT_FALSE(host.OnReportTimeLimitOut(1)) << "seat 1 is not on turn";
    // Seat 0 running out leaves seat 1 as the only human with time, which ends a match of two
    // seats at once. The time-out and the end must each be sent exactly once.
    EXPECT_TRUE(host.OnReportTimeLimitOut(0));
    EXPECT_TRUE(host.IsMatchOver());
    EXPECT_TRUE(host.EndedByTime());
    EXPECT_EQ(net.Count(SentMessage::TimeLimitOut), 1);
    EXPECT_EQ(net.Count(SentMessage::MatchOverAnnounced), 1);
}

}  // namespace
}  // namespace hexalume
