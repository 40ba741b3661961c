// The session's lobby over loopback with real sockets: who may join, seat
// numbers, passwords, silence, chat and the search for hosted games.
#include <optional>

#include "SessionTestSupport.h"

namespace hexalume::net {
namespace {

using namespace testing;

using SessionLobbyTest = SessionTest;

TEST_F(SessionLobbyTest, JoinedPlayersAreSeatedInOrderAndEveryoneSeesTheList) {
    OpenHost(3);
    Machine& ann = Join("Ann");
    Machine& bob = Join("Bob");
    EXPECT_EQ(ann.session.OwnSeat(), 1);
    EXPECT_EQ(bob.session.OwnSeat(), 2);
    EXPECT_TRUE(host->lobby.Saw("seat 1 Ann"));
    EXPECT_TRUE(host->lobby.Saw("seat 2 Bob"));
    EXPECT_TRUE(host->session.ReadyToStart());
    ASSERT_TRUE(StepUntil([&] { return ann.session.Seat(2).name == "Bob"; }));
    for (Machine* client : {&ann, &bob}) {
        EXPECT_EQ(client->session.Seat(0).name, "Hostess");
        EXPECT_EQ(client->session.ListedPlayers(), 3);
        EXPECT_EQ(client->session.MaxPlayers(), 3);
    }
}

// A newcomer finds the lobby full when the seats up to the maximum are taken,
// and busy while a match runs; either way it is told so and let go.
struct RefusalCase {
    const char* name;
    int maxPlayers;
    int joined;
    bool startMatch;
    const char* reason;
};

class SessionRefusalTest : public SessionTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SessionRefusalTest, NewcomerIsToldWhyAndLetGo) {
    const RefusalCase& c = GetParam();
    OpenHost(c.maxPlayers);
    for (int i = 0; i < c.joined; ++i) {
        Join(std::string("P").append(std::to_string(i)));
    }
    if (c.startMatch) {
        for (auto& client : clients) {
            client->autoPlay = false;
        }
        host->autoPlay = false;
        ASSERT_TRUE(host->session.StartMatch());
    }
    Machine& late = Connect("Late");
    ASSERT_TRUE(StepUntil([&] { return late.lobby.SawPrefix("disconnected"); }));
    EXPECT_TRUE(late.lobby.Saw(std::string("disconnected ") + c.reason));
    EXPECT_FALSE(late.lobby.Saw("wrong password"));
    EXPECT_EQ(late.session.State(), SessionState::Idle);
    EXPECT_EQ(host->session.OccupiedSeats(), c.joined + 1);
    EXPECT_EQ(host->session.IsMatchState(), c.startMatch);
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, SessionRefusalTest,
    ::testing::Values(RefusalCase{"FourthClientOfFour", 4, 3, false, kReasonGameFull},
                      RefusalCase{"SecondClientOfTwo", 2, 1, false, kReasonGameFull},
                      RefusalCase{"DuringTheMatch", 3, 2, true, kReasonGameBusy}),
    fakes::CaseName());

TEST_F(SessionLobbyTest, SeatsCloseUpWhenAPlayerLeavesAndEachMovedPlayerLearnsItsNumber) {
    OpenHost(4);
    Machine& ann = Join("Ann");
    Machine& bob = Join("Bob");
    Machine& cid = Join("Cid");
    ann.session.Leave(false);
    EXPECT_TRUE(ann.lobby.Saw("disconnected "));
    ASSERT_TRUE(StepUntil([&] {
        return bob.session.OwnSeat() == 1 && cid.session.OwnSeat() == 2 &&
               bob.session.Seat(2).name == "Cid" && cid.session.Seat(1).name == "Bob" &&
               !cid.session.Seat(3).occupied;
    })) << "Bob in seat "
        << bob.session.OwnSeat() << ", Cid in seat " << cid.session.OwnSeat()
        << ", the host's seats: " << host->session.Seat(1).name << ", "
        << host->session.Seat(2).name << ", " << host->session.Seat(3).name;
    EXPECT_EQ(host->session.Seat(1).name, "Bob");
    EXPECT_EQ(host->session.Seat(2).name, "Cid");
    EXPECT_EQ(host->session.Seat(1).seatIndex, 1);
    EXPECT_FALSE(host->session.Seat(3).occupied);
    EXPECT_FALSE(host->session.IsMatchState()) << "leaving the lobby ends nothing";
    EXPECT_TRUE(host->lobby.Saw("left 1 Ann"));
    EXPECT_TRUE(bob.lobby.Saw("left 1 Ann")) << "told before the seats moved";

    // Both still get what the host broadcasts, and their lines come back
    // under their seats' names.
    ASSERT_TRUE(host->session.SendChat("still there?"));
    ASSERT_TRUE(cid.session.SendChat("yes"));
    ASSERT_TRUE(StepUntil([&] {
        return bob.lobby.Saw("chat Hostess: still there?") && cid.lobby.Saw("chat Cid: yes") &&
               bob.lobby.Saw("chat Cid: yes");
    }));
    EXPECT_TRUE(host->lobby.Saw("chat Cid: yes"));
    EXPECT_TRUE(host->lobby.Saw("chat Hostess: still there?")) << "the host sees its line at once";

    // A newcomer takes the first free seat.
    Machine& dee = Join("Dee");
    EXPECT_EQ(dee.session.OwnSeat(), 3);
}

struct PasswordCase {
    const char* name;
    const char* hostPassword;
    const char* typed;
    bool accepted;
};

class SessionPasswordTest : public SessionTest,
                            public ::testing::WithParamInterface<PasswordCase> {};

TEST_P(SessionPasswordTest, PasswordDecidesWhoSits) {
    const PasswordCase& c = GetParam();
    OpenHost(3, {}, c.hostPassword);
    Machine& guest = Connect("Guest", c.typed);
    // Accepted: the guest has its seat list; refused: it was let go.
    ASSERT_TRUE(StepUntil(
        [&] { return guest.session.Seat(1).Named() || guest.lobby.SawPrefix("disconnected"); }));
    EXPECT_EQ(host->session.Seat(1).Named(), c.accepted);
    if (c.accepted) {
        EXPECT_EQ(guest.session.OwnSeat(), 1);
        return;
    }
    EXPECT_TRUE(guest.lobby.Saw(std::string("disconnected ") + kReasonWrongPassword));
    EXPECT_TRUE(guest.lobby.Saw("wrong password"));
    EXPECT_EQ(guest.shell.menus, 1);
    EXPECT_EQ(host->session.OccupiedSeats(), 1) << "the seat is free again";
    EXPECT_FALSE(host->lobby.SawPrefix("seat 1"));
}

INSTANTIATE_TEST_SUITE_P(Lobby, SessionPasswordTest,
                         ::testing::Values(PasswordCase{"SameWord", "Secret", "Secret", true},
                                           PasswordCase{"OtherLetterCase", "Secret", "secret",
                                                        false},
                                           PasswordCase{"NothingTyped", "Secret", "", false},
                                           PasswordCase{"LongerWord", "Secret", "Secret ", false},
                                           PasswordCase{"OpenGameAnyWord", "", "whatever", true},
                                           PasswordCase{"OpenGameNothingTyped", "", "", true}),
                         fakes::CaseName());

TEST_F(SessionLobbyTest, EmptyNameIsRefusedAtHello) {
    OpenHost(3);
    Machine& nameless = Connect("");
    ASSERT_TRUE(StepUntil([&] { return nameless.lobby.SawPrefix("disconnected"); }));
    EXPECT_EQ(host->session.OccupiedSeats(), 1);
    EXPECT_EQ(host->session.NamedSeats(), 1);
}

// A newcomer holds a seat but counts for no start and hears no broadcasts
// until it has introduced itself with a hello of the game's version. It has
// NetworkSession::kHelloLimit seconds for that: whatever else it sends keeps
// no seat, and a hello of another version is refused at once. The player
// beside it stays, and the seat goes to the next real player.
struct NewcomerCase {
    const char* name;
    // Sent once a second from its seat number on; nothing when empty.
    std::vector<std::uint8_t> (*chatter)();
    // The version text of a hello sent right after the seat number.
    std::optional<std::string> version;
    // Dropped at once (at the hello), after the hello limit, or not at all.
    enum { AtOnce, AfterTheLimit, Stays } fate;
};

void PrintTo(const NewcomerCase& c, std::ostream* out) {
    *out << c.name;
}

std::vector<std::uint8_t> UnknownMessage() {
    MessageStream stream;
    stream.WriteInt(99);
    stream.WriteInt(0x12345678);
    return FrameBytes(1, stream.BitCount(), stream.Bits().Bytes());
}

std::vector<std::uint8_t> PingAnswer() {
    const MPAckPingEvent answer(0.0f);
    return RawFrame({&answer});
}

class SessionNewcomerTest : public SessionTest,
                            public ::testing::WithParamInterface<NewcomerCase> {};

TEST_P(SessionNewcomerTest, OnlyAnIntroductionInTimeKeepsTheSeat) {
    const NewcomerCase& c = GetParam();
    OpenHost(3);
    Machine& ann = Join("Ann");
    RawPeer peer;
    ASSERT_TRUE(peer.Connect(host->session.ServerPort()));
    ASSERT_TRUE(StepUntil([&] { return host->session.OccupiedSeats() == 3; }));
    EXPECT_EQ(host->session.NamedSeats(), 2);
    EXPECT_FALSE(host->session.ReadyToStart()) << "a seat without a name is no player yet";
    EXPECT_FALSE(host->session.StartMatch());

    const MPSetClientIdEvent seatTwo(2);
    const std::vector<std::uint8_t> expected = RawFrame({&seatTwo}, 0);
    ASSERT_EQ(peer.Receive(expected.size()), expected) << "only its seat number, at once";
    if (c.version) {
        const MPHelloEvent hello("Peer", "", *c.version);
        peer.Send(RawFrame({&hello}));
    }
    if (c.fate == NewcomerCase::AtOnce) {
        ASSERT_TRUE(StepUntil([&] { return host->session.OccupiedSeats() == 2; }));
    } else if (c.fate == NewcomerCase::Stays) {
        ASSERT_TRUE(StepUntil([&] { return host->session.Seat(2).name == "Peer"; }));
    }
    const int limit = static_cast<int>(NetworkSession::kHelloLimit);
    for (int second = 1; second <= limit + 1; ++second) {
        if (c.chatter != nullptr) {
            peer.Send(c.chatter());
        }
        PassSeconds(1);
        if (c.fate == NewcomerCase::AfterTheLimit && second <= limit) {
            ASSERT_EQ(host->session.OccupiedSeats(), 3) << "not yet after " << second << " s";
        }
    }
    if (c.fate == NewcomerCase::Stays) {
        EXPECT_TRUE(host->session.Seat(2).Named());
        EXPECT_TRUE(host->session.ReadyToStart());
        return;
    }
    ASSERT_TRUE(StepUntil([&] { return host->session.OccupiedSeats() == 2; }));
    EXPECT_TRUE(host->session.Seat(1).Named());
    EXPECT_EQ(ann.session.State(), SessionState::JoinedLobby);

    // Everything it got after its seat number was the reason it is let go.
    const MPDisconnectionReasonEvent reason(kReasonConnectionBroken);
    const std::vector<std::uint8_t> goodbye = RawFrame({&reason}, 1);
    EXPECT_EQ(peer.Receive(goodbye.size()), goodbye);
    EXPECT_TRUE(peer.WaitForEnd());

    Machine& bob = Join("Bob");
    EXPECT_EQ(bob.session.OwnSeat(), 2);
    EXPECT_TRUE(host->session.ReadyToStart());
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, SessionNewcomerTest,
    ::testing::Values(
        NewcomerCase{"Silent", nullptr, std::nullopt, NewcomerCase::AfterTheLimit},
        NewcomerCase{"UnknownMessages", UnknownMessage, std::nullopt, NewcomerCase::AfterTheLimit},
        NewcomerCase{"PingAnswers", PingAnswer, std::nullopt, NewcomerCase::AfterTheLimit},
        NewcomerCase{"OtherVersion", PingAnswer, "Version HL2", NewcomerCase::AtOnce},
        NewcomerCase{"NoVersion", nullptr, "", NewcomerCase::AtOnce},
        NewcomerCase{"VersionWithATerminator", nullptr, std::string("Version HL1\0", 12),
                     NewcomerCase::AtOnce},
        NewcomerCase{"GamesVersion", PingAnswer, "Version HL1", NewcomerCase::Stays}),
    fakes::CaseName());

TEST_F(SessionLobbyTest, ChatLineOfAClientGoesOutUnderItsSeatsName) {
    OpenHost(3);
    Machine& ann = Join("Ann");
    Machine& bob = Join("Bob");
    // Ann claims to be Bob; the host knows which seat the line came from.
    ann.session.QueueToServer(std::make_unique<MPReportChatEvent>("Bob", "it was me"));
    ASSERT_TRUE(StepUntil([&] { return bob.lobby.SawPrefix("chat"); }));
    EXPECT_TRUE(bob.lobby.Saw("chat Ann: it was me"));
    EXPECT_TRUE(host->lobby.Saw("chat Ann: it was me"));
    EXPECT_FALSE(ann.session.SendChat("")) << "an empty line is not sent";
}

TEST_F(SessionLobbyTest, SearchIsAnsweredByAnOpenLobbyOnly) {
    OpenHost(3, {2}, "pw");
    host->session.SetTeamPlay(false);
    Join("Ann", "pw");
    Machine searcher(clockMs, SessionPorts{0, 0, "127.0.0.1"}, 5, waker.Callback());
    const auto search = [&] {
        searcher.lobby.rows.clear();
        EXPECT_TRUE(searcher.session.Search("127.0.0.1", host->session.DiscoveryPort()));
    };
    search();
    ASSERT_TRUE(StepUntil([&] {
        searcher.Step();
        return !searcher.lobby.rows.empty();
    }));
    const ServerListRow& row = searcher.lobby.rows.front();
    EXPECT_EQ(row.name, "Table");
    EXPECT_EQ(row.address, "127.0.0.1");
    EXPECT_EQ(row.players, "(3/3)");
    EXPECT_EQ(row.teams, "no");
    EXPECT_EQ(row.password, "yes");
    EXPECT_EQ(row.details.seats[1].name, "Computer 1");
    EXPECT_EQ(row.details.seats[1].skillLevel, 2);
    EXPECT_EQ(row.details.seats[2].name, "Ann");
    EXPECT_EQ(row.details.serverPort, host->session.ServerPort());

    for (auto& client : clients) {
        client->autoPlay = false;
    }
    host->autoPlay = false;
    ASSERT_TRUE(host->session.StartMatch());
    search();
    // No answer can be awaited: the host and the searcher handle their
    // datagrams for a while, and nothing comes.
    for (int round = 0; round < 20; ++round) {
        const std::uint64_t seen = waker.Count();
        StepAll();
        searcher.Step();
        waker.WaitPast(seen, kPollStep);
    }
    EXPECT_TRUE(searcher.lobby.rows.empty()) << "a running match answers no search";
}

// A computer seat of the strongest level goes out as level 3, in the seat
// list and in discovery answers, so that a copy knowing three levels joins
// (it leaves on any other level); the host alone plays it, at level 4.
TEST_F(SessionLobbyTest, StrongestLevelIsAnnouncedAsLevelThreeAndPlayedAtFour) {
    OpenHost(3, {4});
    EXPECT_EQ(host->session.Seat(1).skillLevel, 4);
    Machine& ann = Join("Ann");
    ASSERT_TRUE(StepUntil([&] { return ann.session.Seat(1).name == "Computer 1"; }));
    EXPECT_EQ(ann.session.Seat(1).skillLevel, 3);
    EXPECT_EQ(ann.session.OwnSeat(), 2);

    Machine searcher(clockMs, SessionPorts{0, 0, "127.0.0.1"}, 5, waker.Callback());
    EXPECT_TRUE(searcher.session.Search("127.0.0.1", host->session.DiscoveryPort()));
    ASSERT_TRUE(StepUntil([&] {
        searcher.Step();
        return !searcher.lobby.rows.empty();
    }));
    EXPECT_EQ(searcher.lobby.rows.front().details.seats[1].name, "Computer 1");
    EXPECT_EQ(searcher.lobby.rows.front().details.seats[1].skillLevel, 3);

    ASSERT_TRUE(host->session.StartMatch());
    ASSERT_TRUE(StepUntil([&] { return ann.session.IsMatchState(); }));
    EXPECT_EQ(host->match.SeatKind(1), 4);
    EXPECT_EQ(ann.match.SeatKind(1), 0) << "a client plays no computer seat";
    ASSERT_TRUE(StepUntil([&] { return !host->computer.levels.empty(); }));
    EXPECT_EQ(host->computer.levels.front(), 3) << "level index of skill level 4";
}

// Two copies on one machine with the same discovery port: the one that only
// searches holds no socket on it, so its query, sent to this machine's
// address, reaches the host. Each search tells the lobby, once it has waited
// long enough, how many games answered it.
TEST_F(SessionLobbyTest, SearchOnTheHostsOwnPortFindsItAndEndsWithTheCount) {
    OpenHost(2);
    const std::uint16_t port = host->session.DiscoveryPort();
    ASSERT_NE(port, 0);
    Machine searcher(clockMs, SessionPorts{host->session.ServerPort(), port, "127.0.0.1"}, 5,
                     waker.Callback());
    const auto search = [&] {
        searcher.lobby.lines.clear();
        searcher.lobby.rows.clear();
        ASSERT_TRUE(searcher.session.Search("127.0.0.1"));
        EXPECT_EQ(searcher.session.DiscoveryPort(), 0) << "a searcher holds no discovery port";
    };
    search();
    ASSERT_TRUE(StepUntil([&] {
        searcher.Step();
        return !searcher.lobby.rows.empty();
    }));
    EXPECT_EQ(searcher.lobby.rows.front().name, "Table");
    clockMs += NetworkSession::kSearchWaitMs - 1;
    searcher.Step();
    EXPECT_FALSE(searcher.lobby.SawPrefix("searched")) << "not before the wait is over";
    clockMs += 1;
    searcher.Step();
    EXPECT_TRUE(searcher.lobby.Saw("searched 1"));

    // The host closes: it lets go of the port, and the next search hears
    // nothing, which the lobby is told as well.
    host->session.CloseServer();
    EXPECT_EQ(host->session.DiscoveryPort(), 0);
    search();
    for (int round = 0; round < 20; ++round) {
        const std::uint64_t seen = waker.Count();
        StepAll();
        searcher.Step();
        waker.WaitPast(seen, kPollStep);
    }
    EXPECT_FALSE(searcher.lobby.SawPrefix("searched"));
    clockMs += NetworkSession::kSearchWaitMs;
    searcher.Step();
    EXPECT_EQ(searcher.lobby.lines, std::vector<std::string>{"searched 0"});
}

TEST_F(SessionLobbyTest, FailuresToHostOrJoinAreReportedAtOnce) {
    OpenHost(2);
    Machine second(clockMs, SessionPorts{host->session.ServerPort(), 0, "127.0.0.1"}, 3,
                   waker.Callback());
    EXPECT_FALSE(second.session.Host("Again"));
    EXPECT_TRUE(second.lobby.Saw("failure 0"));
    EXPECT_EQ(second.session.State(), SessionState::HostView);

    Machine typo(clockMs, SessionPorts{host->session.ServerPort(), 0, "127.0.0.1"}, 4,
                 waker.Callback());
    for (const char* address : {"999.1.2.3", "1.2.3", "255.255.255.255", "a b"}) {
        typo.lobby.lines.clear();
        EXPECT_FALSE(typo.session.Join(address)) << address;
        EXPECT_TRUE(typo.lobby.Saw("failure 1")) << address;
        EXPECT_EQ(typo.session.State(), SessionState::Idle);
    }

    // Nobody listens on the closed server's port: the refusal comes back
    // long before any silence limit, and the clock never moves here.
    const std::uint16_t port = host->session.ServerPort();
    host->session.CloseServer();
    Machine lonely(clockMs, SessionPorts{port, 0, "127.0.0.1"}, 6, waker.Callback());
    ASSERT_TRUE(lonely.session.Join("127.0.0.1"));
    ASSERT_TRUE(StepUntil([&] {
        lonely.Step();
        return lonely.lobby.Saw("failure 1");
    }));
    EXPECT_TRUE(lonely.lobby.Saw("disconnected "));
    EXPECT_EQ(lonely.session.State(), SessionState::Idle);
}

}  // namespace
}  // namespace hexalume::net
