// Peers that do not play by the rules, written byte by byte with plain
// sockets: the host cuts off a client that speaks for the host, drops what
// it cannot read, frees the seat of whoever vanishes and keeps serving the
// others; a client whose host sends nonsense, or a move its own match
// refuses, leaves as on a lost connection.
#include <optional>

#include "RecordingHandler.h"
#include "SessionTestSupport.h"

namespace hexalume::net {
namespace {

using namespace testing;

// The next whole frame from a raw peer, or nothing when the peer ended.
std::optional<BitStream> ReadFrame(RawPeer& peer) {
    // The header is eight bytes, of which only the last four matter here: the payload's length in
    // bits, high byte first. Fewer than eight bytes means the connection ended.
    const std::vector<std::uint8_t> header = peer.Receive(8);
    if (header.size() < 8) {
        return std::nullopt;
    }
    // The casts come before the shifts because a byte is promoted to a signed int, and shifting a
    // high bit into its sign is to be avoided.
    const std::uint32_t bits = static_cast<std::uint32_t>(header[4]) << 24 |
                               static_cast<std::uint32_t>(header[5]) << 16 |
                               static_cast<std::uint32_t>(header[6]) << 8 | header[7];
    // Rounds up to whole bytes: 33 bits take 5 bytes. The exact bit count goes along to the
    // stream, so the padding is not taken for data.
    const std::vector<std::uint8_t> payload = peer.Receive((bits + 7) / 8);
    return BitStream::FromBytes(payload, bits);
}

// Every message a raw client receives until its connection ends, as names;
// a reason is followed by its text.
std::vector<std::string> ReadUntilEnd(RawPeer& peer) {
    std::vector<std::string> seen;
    while (const std::optional<BitStream> frame = ReadFrame(peer)) {
        RecordingHandler handler;
        // Unpacked as coming from the host, since a raw client reads what the host sent; there is
        // no sender seat to stamp, hence -1.
        UnpackFrame(*frame, FrameOrigin::Host, -1, handler);
        for (const RecordingHandler::Entry& entry : handler.entries) {
            seen.push_back(entry.name);
            if (entry.name == std::string("MPDisconnectionReasonEvent")) {
                MessageStream fields(entry.fields);
                // The recorder wrote these bits, so reading has to be set back to the first one.
                fields.Bits().Rewind();
                std::string reason;
                fields.ReadString(reason);
                seen.push_back(reason);
            }
        }
    }
    return seen;
}

// Bits that are no message a client may send: an unknown type id and noise.
std::vector<std::uint8_t> WithUnknownMessage(const NetMessage& first) {
    // The first message is valid and the frame's bit count covers the noise too, so the framing is
    // correct and only the contents after that message are unreadable. The two sides react
    // differently: a host drops the rest and keeps the player, a client leaves.
    MessageStream stream;
    PackMessage(first, stream);
    stream.WriteInt(99);
    stream.WriteInt(0x12345678);
    return FrameBytes(7, stream.BitCount(), stream.Bits().Bytes());
}

// Seat numbers are fixed by the order of joining: the host has 0, Ann takes 1 in SetUp, and the
// raw peer of each test gets 2. The tests and RawSeat rely on that 2.
class SessionHostileTest : public SessionTest {
  protected:
    // Ann is an honest player beside every hostile peer.
    void SetUp() override {
        OpenHost(4);
        ann = &Join("Ann");
    }

    // A raw client that took a seat and, when `name` is given, said hello.
    RawPeer RawSeat(const std::string& name) {
        RawPeer peer;
        EXPECT_TRUE(peer.Connect(host->session.ServerPort()));
        // Taken before the host is stepped again, because the wait below needs the count without
        // the newcomer.
        const int occupied = host->session.OccupiedSeats();
        EXPECT_TRUE(StepUntil([&] { return host->session.OccupiedSeats() == occupied + 1; }));
        // Takes the seat number off the connection, so later reads start with what the host sends
        // in reaction to the test.
        EXPECT_TRUE(ReadFrame(peer).has_value()) << "its seat number";
        if (!name.empty()) {
            const MPHelloEvent hello(name, "", NetworkSession::kVersionText);
            peer.Send(RawFrame({&hello}));
            // Waits until the host has named the seat, since lines from an unnamed seat are
            // ignored. The fixed 2 makes this fit only the first raw peer beside Ann.
            EXPECT_TRUE(StepUntil([&] { return host->lobby.SawPrefix("seat 2 " + name); }));
        }
        return peer;
    }

    // The honest player is still served: a line of hers goes round.
    void ExpectAnnServed() {
        // The counter makes each line unique; otherwise a second call in the same test would be
        // satisfied by the echo of the first.
        const std::string line = "still here " + std::to_string(++m_lines);
        ASSERT_TRUE(ann->session.SendChat(line));
        ASSERT_TRUE(StepUntil([&] { return ann->lobby.Saw("chat Ann: " + line); }));
        EXPECT_EQ(ann->session.State(), SessionState::JoinedLobby);
    }

    // Points at the machine that Join returns and does not own it.
    Machine* ann = nullptr;
    int m_lines = 0;
};

TEST_F(SessionHostileTest, ClientSpeakingForTheHostIsCutOffAsAPlayerWhoLeft) {
    RawPeer raw = RawSeat("Mallory");
    const MPReportChatEvent chat("Mallory", "hello");
    const MPFillRackEvent forged(1, 0, 3, 3);
    const MPReportChatEvent after("Mallory", "never read");
    // One frame with three messages: the chat is executed, the rack fill is something only a host
    // may send and ends the connection, and the third must not be reached although it arrived in
    // the same frame.
    raw.Send(RawFrame({&chat, &forged, &after}));
    ASSERT_TRUE(StepUntil([&] { return !host->session.Seat(2).occupied; }));
    const std::vector<std::string> seen = ReadUntilEnd(raw);
    // The reason event adds two strings, its name and then its text, so the last one is the text.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.back(), kReasonConnectionBroken);
    EXPECT_TRUE(host->lobby.Saw("chat Mallory: hello")) << "what came before stays executed";
    EXPECT_FALSE(host->lobby.Saw("chat Mallory: never read"));
    ASSERT_TRUE(StepUntil([&] { return ann->lobby.Saw("clear 2"); }));
    EXPECT_FALSE(host->session.Seat(2).occupied);
    ExpectAnnServed();
}

TEST_F(SessionHostileTest, UnreadableRestOfAFrameIsDroppedAndThePlayerStays) {
    RawPeer raw = RawSeat("Trudy");
    const MPReportChatEvent first("Trudy", "one");
    raw.Send(WithUnknownMessage(first));
    // A chat line cut off in its text: nothing of it is executed.
    const MPReportChatEvent cut("Trudy", "a line that is cut short");
    std::vector<std::uint8_t> truncated = RawFrame({&cut});
    // Takes six bytes off the end of the chat text. The header still announces the old length, and
    // the host would wait for the missing bytes and take them from the next frame.
    truncated.resize(truncated.size() - 6);
    // The new length leaves out the eight header bytes and counts bits: a frame of 30 bytes would
    // announce 22 * 8 = 176.
    const std::uint32_t bits = static_cast<std::uint32_t>(truncated.size() - 8) * 8;
    for (int i = 0; i < 4; ++i) {
        // Overwrites header bytes 4 to 7 with the new length, high byte first: the shift runs 24,
        // 16, 8, 0.
        truncated[static_cast<std::size_t>(4 + i)] =
            static_cast<std::uint8_t>(bits >> (24 - 8 * i));
    }
    raw.Send(truncated);
    // Arrives last on the same connection, so once it shows up the two frames before it have been
    // dealt with and the check that the cut line is absent means something.
    const MPReportChatEvent second("Trudy", "two");
    raw.Send(RawFrame({&second}));
    ASSERT_TRUE(StepUntil([&] { return host->lobby.Saw("chat Trudy: two"); }));
    EXPECT_TRUE(host->lobby.Saw("chat Trudy: one"));
    EXPECT_FALSE(host->lobby.SawPrefix("chat Trudy: a line"));
    EXPECT_TRUE(host->session.Seat(2).Named());
    ExpectAnnServed();
}

TEST_F(SessionHostileTest, OversizedHeaderFreesTheSeat) {
    RawPeer raw = RawSeat("Oscar");
    // Announces about 512 MiB and sends no payload, so the host has to refuse on the header alone
    // instead of waiting for the rest or reserving memory for it.
    raw.Send(FrameBytes(1, 0xFFFFFFF0u));
    EXPECT_TRUE(raw.WaitForEnd());
    ASSERT_TRUE(StepUntil([&] { return !host->session.Seat(2).occupied; }));
    ASSERT_TRUE(StepUntil([&] { return ann->lobby.Saw("clear 2"); }));
    ExpectAnnServed();
}

TEST_F(SessionHostileTest, HeaderFollowedBySilenceEndsWithTheSilenceLimit) {
    RawPeer raw = RawSeat("Sybil");
    // 800 bits are 100 bytes, but only 10 follow, so the frame never becomes complete. Unlike an
    // oversized header this is a legal start, and only time can end it.
    std::vector<std::uint8_t> start = FrameBytes(1, 800, std::vector<std::uint8_t>(10, 0));
    raw.Send(start);
    // Half a frame from one peer must not hold up the others, and the seat stays taken until the
    // limit has passed.
    ExpectAnnServed();
    EXPECT_TRUE(host->session.Seat(2).occupied);
    // One second past the limit. Ann lives through the same time because her machine keeps
    // answering pings, which the raw peer does not.
    PassSeconds(static_cast<int>(NetworkSession::kSilenceLimit) + 1);
    ASSERT_TRUE(StepUntil([&] { return !host->session.Seat(2).occupied; }));
    EXPECT_TRUE(host->session.Seat(1).Named()) << "Ann answered every ping";
    ExpectAnnServed();
}

TEST_F(SessionHostileTest, UnintroducedPeerSpeaksForNobody) {
    RawPeer raw = RawSeat("");
    const MPReportChatEvent chat("Eve", "am I in?");
    // Seat 1 is Ann's, so a whisper passed on by mistake would show up in her lobby as an "ingame"
    // line.
    const MPReportIngameChatEvent whisper(1, "psst");
    raw.Send(RawFrame({&chat, &whisper}));
    // Ann's round trip also gives the host steps in which to handle the frame, before the checks
    // that nothing came of it.
    ExpectAnnServed();
    EXPECT_FALSE(host->lobby.SawPrefix("chat Eve"));
    EXPECT_FALSE(ann->lobby.SawPrefix("ingame"));
    EXPECT_FALSE(host->session.Seat(2).Named());
}

TEST_F(SessionHostileTest, FloodOfConnectionsIsTurnedAwayWhileThePlayerIsServed) {
    // The host and Ann already fill two seats, so lowering the maximum makes every further
    // connection one too many.
    host->session.SetMaxPlayers(2);
    std::vector<RawPeer> flood(40);
    for (RawPeer& peer : flood) {
        ASSERT_TRUE(peer.Connect(host->session.ServerPort()));
    }
    ExpectAnnServed();
    const MPDisconnectionReasonEvent full(kReasonGameFull);
    // Numbered 0 as the first frame of its connection: a peer turned away gets the reason and no
    // seat number before it.
    const std::vector<std::uint8_t> expected = RawFrame({&full}, 0);
    std::vector<std::vector<std::uint8_t>> received(flood.size());
    // The bytes may arrive in pieces, so every call adds what is there to what each peer had
    // before. A peer counts only when its bytes equal the expected frame exactly; anything extra
    // would keep it out.
    const auto turnedAway = [&] {
        int count = 0;
        for (std::size_t i = 0; i < flood.size(); ++i) {
            const std::vector<std::uint8_t> more = flood[i].ReceiveNow();
            received[i].insert(received[i].end(), more.begin(), more.end());
            count += received[i] == expected ? 1 : 0;
        }
        return count;
    };
    EXPECT_TRUE(StepUntil([&] { return turnedAway() == 40; })) << turnedAway();
    EXPECT_EQ(host->session.OccupiedSeats(), 2);
    ExpectAnnServed();
}

// A client whose host sends what a host never would leaves at once, as if
// the connection were lost.
struct NonsenseCase {
    const char* name;
    // A function rather than finished bytes, so each frame is built inside the running test.
    std::function<std::vector<std::uint8_t>()> frame;
};

// Does not check that the numbers fit together, so cases can contradict themselves, such as one
// occupied seat with two names. An entry is name, seat index, computer level; entries after the
// fourth are ignored.
MPPlayerInfoEvent SeatList(int occupied, int maxPlayers,
                           std::vector<MPPlayerInfoEvent::Entry> named) {
    MPPlayerInfoEvent list;
    list.occupied = occupied;
    list.maxPlayers = maxPlayers;
    for (std::size_t i = 0; i < named.size() && i < 4; ++i) {
        list.seats[i] = named[i];
    }
    return list;
}

// The roles are swapped here: the client is a real session and the test plays its host byte by
// byte.
class RawHostTest : public SessionTest {
  protected:
    // A client joined to a raw host, which has read its hello.
    void JoinRawHost() {
        client = std::make_unique<Machine>(clockMs, SessionPorts{listener.Port(), 0, "127.0.0.1"},
                                           3, waker.Callback());
        client->session.SetPlayerName("Me");
        ASSERT_TRUE(client->session.Join("127.0.0.1"));
        // The state is set by hand, so the frames that follow meet a client that is in the lobby.
        client->session.SetState(SessionState::JoinedLobby);
        rawHost.emplace(listener.Accept());
        // The hello leaves once the client has seen its connection up.
        std::vector<std::uint8_t> bytes;
        // The first wait collects at least the eight header bytes, because the length needed for
        // the second wait is in them. The client is stepped only until then; its hello may come in
        // several pieces.
        ASSERT_TRUE(StepUntil([&] {
            client->Step();
            const std::vector<std::uint8_t> more = rawHost->ReceiveNow();
            bytes.insert(bytes.end(), more.begin(), more.end());
            return bytes.size() >= 8;
        }));
        // The two low bytes of the length are enough, as a hello is far shorter than 65536 bits.
        const std::uint32_t bits = static_cast<std::uint32_t>(bytes[6]) << 8 | bytes[7];
        ASSERT_TRUE(StepUntil([&] {
            const std::vector<std::uint8_t> more = rawHost->ReceiveNow();
            bytes.insert(bytes.end(), more.begin(), more.end());
            return bytes.size() >= 8 + (bits + 7) / 8;
        }));
        RecordingHandler handler;
        UnpackFrame(BitStream::FromBytes({bytes.begin() + 8, bytes.end()}, bits),
                    FrameOrigin::Client, 1, handler);
        // The hello must be the only message in the first frame. JoinRawHost thus leaves the
        // connection at a known point, with nothing of that frame unread.
        ASSERT_EQ(handler.Names(), std::vector<std::string>{"MPHelloEvent"});
    }

    // Sends `bytes` and waits until the client has left or has stayed past
    // a line of chat sent after them.
    bool ClientLeaves(const std::vector<std::uint8_t>& bytes) {
        rawHost->Send(bytes);
        // A number of its own for each call, so a marker shown earlier cannot end the wait too
        // soon.
        const std::string text = "marker " + std::to_string(++m_markers);
        const MPChatEvent marker("H", text);
        // Frames are handled in order, so a client that shows the marker has already handled
        // `bytes` and stayed. Without it, staying could only be told by waiting for a timeout.
        rawHost->Send(RawFrame({&marker}));
        StepUntil([&] {
            // This client is created by the test itself and not by the fixture's Join, so it has
            // to be stepped here.
            client->Step();
            return client->lobby.SawPrefix("failure") || client->lobby.Saw("chat H: " + text);
        });
        // Only failure 2, the lost connection, counts as leaving; any other failure ends the wait
        // but returns false.
        return client->lobby.Saw("failure 2");
    }

    // Seat 1 of a two-seat match with the host, dealt.
    void StartTwoSeatMatch() {
        const MPSetClientIdEvent seat(1);
        const MPPlayerInfoEvent list = SeatList(2, 2, {{"H", 0, 0}, {"Me", 1, 0}});
        const MPStartMatchEvent start;
        std::vector<MPFillRackEvent> fills;
        for (int s = 0; s < 2; ++s) {
            for (int slot = 0; slot < 6; ++slot) {
                // Both values stay within 3 to 8: slot 0 gets 3 and 8, slot 5 gets 8 and 3. A 9
                // would be refused, as FillThatIsNoToken shows.
                fills.emplace_back(s, slot, 3 + slot, 8 - slot);
            }
        }
        std::vector<const NetMessage*> messages{&seat, &list, &start};
        // The pointers are taken only once `fills` is complete, since a growing vector moves its
        // elements and would leave earlier pointers dangling.
        for (const MPFillRackEvent& fill : fills) {
            messages.push_back(&fill);
        }
        // Everything goes in one frame and the order counts: the seat number and the seat list
        // have to be there before the start, and the fills need a started match.
        ASSERT_FALSE(ClientLeaves(RawFrame(messages)));
        ASSERT_EQ(client->session.State(), SessionState::ClientMatch);
        // Two seats with six slots each.
        ASSERT_EQ(client->log.CountPrefix("fill"), 12);
    }

    RawListener listener;
    // Empty until JoinRawHost has accepted the client's connection.
    std::optional<RawPeer> rawHost;
    std::unique_ptr<Machine> client;
    int m_markers = 0;
};

class SessionNonsenseTest : public RawHostTest,
                            public ::testing::WithParamInterface<NonsenseCase> {};

TEST_P(SessionNonsenseTest, ClientLeavesAsOnALostConnection) {
    JoinRawHost();
    const MPSetClientIdEvent seat(1);
    // Shows that the connection works and the client accepts a proper message, so that leaving
    // afterwards is due to the case's frame alone.
    ASSERT_FALSE(ClientLeaves(RawFrame({&seat}))) << "a seat number is fine";
    ASSERT_TRUE(ClientLeaves(GetParam().frame()));
    EXPECT_EQ(client->session.State(), SessionState::Idle);
    EXPECT_EQ(client->shell.menus, 1);
    // Nothing follows the space because the reason is empty: the host never sent one.
    EXPECT_TRUE(client->lobby.Saw("disconnected "));
    EXPECT_TRUE(rawHost->WaitForEnd());
}

INSTANTIATE_TEST_SUITE_P(
    Lobby, SessionNonsenseTest,
    ::testing::Values(
        NonsenseCase{"SeatZero",
                     [] {
                         // Seat 0 belongs to the host, so a client cannot be given it. The next
                         // case is just past the other end, as the four seats are 0 to 3.
                         const MPSetClientIdEvent m(0);
                         return RawFrame({&m});
                     }},
        NonsenseCase{"SeatFour",
                     [] {
                         const MPSetClientIdEvent m(4);
                         return RawFrame({&m});
                     }},
        NonsenseCase{"SeatListIndexOutOfRange",
                     [] {
                         const MPPlayerInfoEvent m = SeatList(2, 2, {{"H", 0, 0}, {"X", 7, 0}});
                         return RawFrame({&m});
                     }},
        NonsenseCase{"SeatListMaximumOutOfRange",
                     [] {
                         const MPPlayerInfoEvent m = SeatList(1, 9, {{"H", 0, 0}});
                         return RawFrame({&m});
                     }},
        NonsenseCase{"SeatListMoreNamesThanPlayers",
                     [] {
                         // Two named seats while the list says that only one is occupied; each
                         // entry would be fine by itself.
                         const MPPlayerInfoEvent m = SeatList(1, 3, {{"H", 0, 0}, {"Me", 1, 0}});
                         return RawFrame({&m});
                     }},
        NonsenseCase{"SeatListLevelOutOfRange",
                     [] {
                         // Level 4 exists on the host, which announces it as 3, so a client must
                         // not meet it in a seat list.
                         const MPPlayerInfoEvent m = SeatList(2, 2, {{"H", 0, 0}, {"C", 1, 4}});
                         return RawFrame({&m});
                     }},
        NonsenseCase{"ChatPartnerOutOfRange",
                     [] {
                         const MPIngameChatEvent m(5, "hi");
                         return RawFrame({&m});
                     }},
        NonsenseCase{"HostLeavingItsOwnSeat",
                     [] {
                         // The reason is an ordinary one; what makes this nonsense is seat 0,
                         // since a host that leaves takes the whole game with it.
                         const MPOnPlayerDisconnectedEvent m(kReasonLeaveLobby, 0);
                         return RawFrame({&m});
                     }},
        NonsenseCase{"ClientMessage",
                     [] {
                         // A chat report travels from client to host; the host's own form is
                         // MPChatEvent, which the marker uses.
                         const MPReportChatEvent m("H", "hi");
                         return RawFrame({&m});
                     }},
        NonsenseCase{"UnknownType",
                     [] {
                         const MPChatEvent m("H", "first");
                         return WithUnknownMessage(m);
                     }},
        NonsenseCase{"CutShort",
                     [] {
                         // The frame is whole, as its bit count matches what was written, but the
                         // message in it ends after eight bits of its seat number.
                         MessageStream stream;
                         stream.WriteInt(MPSetClientIdEvent::kTypeId);
                         stream.WriteInt8(1);
                         return FrameBytes(3, stream.BitCount(), stream.Bits().Bytes());
                     }},
        NonsenseCase{"StartWithoutASeat",
                     [] {
                         // The test has already sent the seat number 1, so what is missing is a
                         // seat list to start the match with.
                         const MPStartMatchEvent m;
                         return RawFrame({&m});
                     }}),
    fakes::CaseName());

// In the match, what the client's own match refuses puts the two sides out
// of step: the client leaves instead of playing on.
TEST_F(RawHostTest, LegalMoveIsReplayed) {
    // The counterpart of the refusals below: with the same setup a legal move keeps the client in
    // the match, so those departures come from their frames and not from the dealt match.
    JoinRawHost();
    StartTwoSeatMatch();
    // Searched in the client's own match, because that is the match that will judge the move. A
    // negative slot would mean that none was found.
    const fakes::FoundMove move = fakes::FindFirstMove(client->match, true);
    ASSERT_GE(move.slot, 0);
    const MPMoveEvent m(0, move.slot, move.field, move.direction);
    EXPECT_FALSE(ClientLeaves(RawFrame({&m})));
    EXPECT_EQ(client->log.CountPrefix("move"), 1);
}

class SessionOutOfStepTest : public RawHostTest,
                             public ::testing::WithParamInterface<NonsenseCase> {};

TEST_P(SessionOutOfStepTest, ClientLeavesRatherThanPlayOn) {
    JoinRawHost();
    StartTwoSeatMatch();
    ASSERT_TRUE(ClientLeaves(GetParam().frame()));
    EXPECT_EQ(client->session.State(), SessionState::Idle);
    // The refused move must not reach the log either, so nothing of it was played before the
    // client left.
    EXPECT_EQ(client->log.CountPrefix("move"), 0);
}

INSTANTIATE_TEST_SUITE_P(Match, SessionOutOfStepTest,
                         ::testing::Values(NonsenseCase{"MoveOffTheBoard",
                                                        [] {
                                                            const MPMoveEvent m(0, 0, 0, 0);
                                                            return RawFrame({&m});
                                                        }},
                                           NonsenseCase{"MoveOfASeatNotOnTurn",
                                                        [] {
                                                            // Seat 1 is the client's own, but the turn is with
                                                            // the host in seat 0, as the legal move above shows.
                                                            const MPMoveEvent m(1, 0, 36, 4);
                                                            return RawFrame({&m});
                                                        }},
                                           NonsenseCase{"MoveFromAnEmptySlot",
                                                        [] {
                                                            // Empties slot 2 first, in the same frame, so that
                                                            // the move after it has no token to play.
                                                            const MPFillRackEvent empty(0, 2, 0, 0);
                                                            const MPMoveEvent m(0, 2, 36, 4);
                                                            return RawFrame({&empty, &m});
                                                        }},
                                           NonsenseCase{"FillThatIsNoToken",
                                                        [] {
                                                            const MPFillRackEvent m(0, 0, 9, 3);
                                                            return RawFrame({&m});
                                                        }},
                                           NonsenseCase{"FillOfASeatNotInTheMatch",
                                                        [] {
                                                            // Seat 3 exists in a lobby of four, but only seats 0
                                                            // and 1 play in this match.
                                                            const MPFillRackEvent m(3, 0, 3, 3);
                                                            return RawFrame({&m});
                                                        }},
                                           NonsenseCase{"TurnPassWithoutAnOffer",
                                                        [] {
                                                            const MPSetActivePlayerEvent m(1);
                                                            return RawFrame({&m});
                                                        }},
                                           NonsenseCase{"TimeOutWithoutALimit",
                                                        [] {
                                                            // StartTwoSeatMatch sends no time limit, so there is
                                                            // none that could run out.
                                                            const MPTimeLimitOutEvent m;
                                                            return RawFrame({&m});
                                                        }},
                                           NonsenseCase{"NegativeTime",
                                                        [] {
                                                            const MPCurrentTimeLimitEvent m(0, -5);
                                                            return RawFrame({&m});
                                                        }},
                                           NonsenseCase{"SeatNumberDuringTheMatch",
                                                        [] {
                                                            // Seat 2 would be a valid number in the lobby; here
                                                            // it is the running match that makes the message
                                                            // wrong.
                                                            const MPSetClientIdEvent m(2);
                                                            return RawFrame({&m});
                                                        }}),
                         fakes::CaseName());

}  // namespace
}  // namespace hexalume::net
