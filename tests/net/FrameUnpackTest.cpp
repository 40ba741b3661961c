/*
 * Builds frames of packed messages, some of them damaged on purpose, and checks which messages
 * UnpackFrame executes and how it reports the end of the frame. Most tests take the same path:
 * Frame or PackMessage fills a MessageStream, UnpackFrame reads its bits for a given origin and
 * seat, and a RecordingHandler keeps what was executed for comparison. The messages before a bad
 * one must still have run, and nothing after it may. The last three tests call the text functions
 * directly, without a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingHandler.h"
#include "net/WireText.h"
#include "net/messages/MessageCodec.h"
#include "net/messages/Messages.h"

namespace hexalume::net {
namespace {

using testing::RecordingHandler;

// Packs the messages back to back with no padding between them; an empty list gives an empty
// stream. Pointers are taken because a braced list cannot hold references to the abstract type.
// Callers pass Frame(...).Bits() straight into UnpackFrame, which works because the temporary
// stream lives until the end of that full expression.
MessageStream Frame(std::initializer_list<const NetMessage*> messages) {
    MessageStream stream;
    for (const NetMessage* message : messages) {
        PackMessage(*message, stream);
    }
    return stream;
}

TEST(FrameUnpackTest, MessagesAreExecutedInOrderWithTheSenderStamped) {
    MPReportMoveEvent move(1, 60, 2);
    move.SetSenderSeat(3);  // whatever the client put there, the host stamps its own
    const MPReportExchangeEvent exchange(false);
    const MPAckPingEvent ack(4.0f);
    RecordingHandler handler;
    const UnpackResult result =
        UnpackFrame(Frame({&move, &exchange, &ack}).Bits(), FrameOrigin::Client, 1, handler);
    EXPECT_EQ(result.executed, 3);
    EXPECT_EQ(result.end, FrameEnd::Complete);
    EXPECT_EQ(
        handler.Names(),
        (std::vector<std::string>{"MPReportMoveEvent", "MPReportExchangeEvent", "MPAckPingEvent"}));
    for (const auto& entry : handler.entries) {
        // The first message was given seat 3 above, so a 1 here can only come from the seat passed
        // to UnpackFrame.
        EXPECT_EQ(entry.senderSeat, 1);
    }
}

TEST(FrameUnpackTest, AnUnknownIdDropsTheRestButKeepsWhatCameBefore) {
    // 3, 8 to 10, 19 and 20 are gaps between the ids in use, 28 is one past the highest, and the
    // last two are extremes of the id's range.
    for (int unknown : {3, 8, 9, 10, 19, 20, 28, -1, 0x7FFFFFFF}) {
        const MPMoveEvent first(0, 1, 2, 3);
        const MPEnableNextPlayerEvent after;
        MessageStream stream = Frame({&first});
        // Only the id is written. A message carries no length of its own, so the reader cannot
        // tell where an unknown one ends and has to give up the rest, even though a valid message
        // follows.
        stream.WriteInt(unknown);
        PackMessage(after, stream);
        RecordingHandler handler;
        const UnpackResult result = UnpackFrame(stream.Bits(), FrameOrigin::Host, -1, handler);
        EXPECT_EQ(handler.Names(), std::vector<std::string>{"MPMoveEvent"}) << unknown;
        EXPECT_EQ(result.end, FrameEnd::UnknownType);
        // The result reports the id exactly as it was read, including the negative one.
        EXPECT_EQ(result.typeId, unknown);
    }
}

TEST(FrameUnpackTest, MessagesFromTheWrongSideDropTheRest) {
    const MPChatEvent hostChat("Host", "hi");
    const MPReportChatEvent clientChat("Ann", "hi");

    RecordingHandler atHost;
    // The third message would be allowed from a client on its own; it must not run because the one
    // before it ended the frame.
    const UnpackResult fromClient = UnpackFrame(Frame({&clientChat, &hostChat, &clientChat}).Bits(),
                                                FrameOrigin::Client, 1, atHost);
    EXPECT_EQ(atHost.Names(), std::vector<std::string>{"MPReportChatEvent"});
    EXPECT_EQ(fromClient.end, FrameEnd::WrongDirection);
    EXPECT_EQ(fromClient.typeId, MPChatEvent::kTypeId);

    RecordingHandler atClient;
    const UnpackResult fromHost =
        UnpackFrame(Frame({&hostChat, &clientChat}).Bits(), FrameOrigin::Host, -1, atClient);
    EXPECT_EQ(atClient.Names(), std::vector<std::string>{"MPChatEvent"});
    EXPECT_EQ(fromHost.end, FrameEnd::WrongDirection);
}

TEST(FrameUnpackTest, ATruncatedMessageIsNotExecuted) {
    const MPFillRackEvent fill(1, 2, 3, 4);
    const MPMoveEvent move(1, 2, 3, 4);
    // Each message is a 32-bit id and four 32-bit ints, so 160 bits, and the whole frame is 320.
    // The cuts run from 161 to 319; a cut at exactly 160 would fall between the messages and leave
    // a complete frame.
    const MessageStream whole = Frame({&fill, &move});
    // Every cut inside the second message executes the first one only.
    for (std::uint32_t cut = 32 + 128 + 1; cut < whole.BitCount(); ++cut) {
        // The bytes stay the same and only the bit count shrinks, so cuts that are not on a byte
        // boundary are covered too.
        const BitStream truncated = BitStream::FromBytes(whole.Bits().Bytes(), cut);
        RecordingHandler handler;
        const UnpackResult result = UnpackFrame(truncated, FrameOrigin::Host, -1, handler);
        // ASSERT leaves the test at the first wrong cut, which keeps one fault from being reported
        // for each remaining length.
        ASSERT_EQ(handler.Names(), std::vector<std::string>{"MPFillRackEvent"}) << cut;
        EXPECT_EQ(result.end, FrameEnd::Truncated) << cut;
    }
}

TEST(FrameUnpackTest, ATextCountBeyondTheFrameFailsWithoutAllocating) {
    MessageStream stream;
    stream.WriteInt(MPChatEvent::kTypeId);
    // Written as a raw number because WriteString would put the true length in front. Only 40 bits
    // follow, the count and the one byte of "x", so the announced length has to be compared with
    // what is left before a string is sized by it.
    stream.Bits().Write(std::uint32_t{0xFFFFFFFF});  // name length: 4 GiB
    stream.WriteString("x");
    RecordingHandler handler;
    const UnpackResult result = UnpackFrame(stream.Bits(), FrameOrigin::Host, -1, handler);
    EXPECT_TRUE(handler.entries.empty());
    EXPECT_EQ(result.end, FrameEnd::Truncated);
}

TEST(FrameUnpackTest, TheHandlerCanStopTheFrameAfterAMessage) {
    const MPDisconnectionReasonEvent reason("ID_MULTIPLAYER_GAMEFULL");
    const MPEnableNextPlayerEvent next;
    RecordingHandler handler;
    // The handler asks to stop once it has one entry, so the first message still counts as
    // executed and the second, though valid, is never reached.
    handler.stopAfter = 1;
    const UnpackResult result =
        UnpackFrame(Frame({&reason, &next}).Bits(), FrameOrigin::Host, -1, handler);
    EXPECT_EQ(handler.Names(), std::vector<std::string>{"MPDisconnectionReasonEvent"});
    EXPECT_EQ(result.end, FrameEnd::Stopped);
}

TEST(FrameUnpackTest, StrayBitsAfterTheLastMessageAreReportedNotExecuted) {
    MessageStream stream = Frame({});
    PackMessage(MPTimeLimitOutEvent(), stream);
    // 31 bits is the longest tail that cannot hold a type id. The message itself is complete in
    // its 32 bits and is executed before the leftover is noticed.
    stream.Bits().Write(std::uint32_t{0}, 31);
    RecordingHandler handler;
    const UnpackResult result = UnpackFrame(stream.Bits(), FrameOrigin::Host, -1, handler);
    EXPECT_EQ(result.executed, 1);
    EXPECT_EQ(result.end, FrameEnd::Truncated);
}

TEST(FrameUnpackTest, ReceivedTextsAreSanitisedAndCutToTheLobbyLengths) {
    const std::string longName = "ABCDEFGHIJKLMNOP";
    const std::string longLine(250, 'x');
    // Six characters in twelve bytes, so a cut that counted bytes would give a different result
    // from one that counts characters.
    const std::string accented = "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9";  // 6 x e-acute

    // One message to send and a function that writes the fields expected on arrival. The functions
    // capture the local strings by reference, so the cases must not outlive the test body.
    struct Case {
        std::unique_ptr<NetMessage> sent;
        FrameOrigin origin;
        std::function<void(MessageStream&)> expectedFields;
    };
    std::vector<Case> cases;
    // The 16-letter name is cut to ten characters, and the lone 0xC0 in the version becomes one
    // replacement character.
    cases.push_back({std::make_unique<MPHelloEvent>(longName,
                                                    "\xFF"
                                                    "Secret",
                                                    "v\xC0"),
                     FrameOrigin::Client, [&](MessageStream& s) {
                         s.WriteString("ABCDEFGHIJ");
                         s.WriteString(
                             "\xFF"
                             "Secret");  // the password stays as sent
                         s.WriteString("v\xEF\xBF\xBD");
                     }});
    // Twelve accented characters are cut to ten, which is 20 bytes: the six of one copy and four
    // more. The line of 250 is cut to 200.
    cases.push_back({std::make_unique<MPChatEvent>(accented + accented, longLine),
                     FrameOrigin::Host, [&](MessageStream& s) {
                         s.WriteString(accented + "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
                         s.WriteString(std::string(200, 'x'));
                     }});
    // The unfinished character at the end lies beyond the 200th character, so no replacement mark
    // is left in the result.
    cases.push_back({std::make_unique<MPReportIngameChatEvent>(2, longLine + "\xE2\x82"),
                     FrameOrigin::Client, [&](MessageStream& s) {
                         s.WriteInt(2);
                         s.WriteString(std::string(200, 'x'));
                     }});
    for (Case& c : cases) {
        SCOPED_TRACE(c.sent->Name());
        MessageStream stream;
        PackMessage(*c.sent, stream);
        RecordingHandler handler;
        UnpackFrame(stream.Bits(), c.origin, 1, handler);
        // Must be an ASSERT, since the comparison below indexes the first entry.
        ASSERT_EQ(handler.entries.size(), 1u);
        MessageStream expected;
        c.expectedFields(expected);
        // Compared as bits, so the byte count in front of each text must match the shortened text
        // as well as the bytes.
        EXPECT_EQ(handler.entries[0].fields, expected.Bits());
    }
}

TEST(WireTextTest, InvalidUtf8IsReplacedPerMaximalPart) {
    struct Case {
        std::string in;
        std::string out;
    };
    // U+FFFD in UTF-8. It is three bytes long, so a repaired text can be longer than the received
    // one.
    const std::string r = "\xEF\xBF\xBD";
    // A sequence that starts well and breaks off gives one mark, as E2 82 does. Bytes that cannot
    // begin or continue a character give one each: ED may not be followed by A0, so the surrogate
    // gives three. Literals are split where the next letter is a hex digit, because the escape
    // would swallow it.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
        {"a\x80"
         "b",
         "a" + r + "b"},
        {"\xC0\xAF", r + r},  // overlong
        {"\xE2\x82", r},      // cut short at the end
        {"\xE2\x82"
         "A",
         r + "A"},                                 // cut short in the middle
        {"\xED\xA0\x80", r + r + r},               // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},       // above U+10FFFF
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // four-byte character
        {"\xFF\xFE", r + r},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SanitizeUtf8(c.in), c.out) << c.in;
    }
}

TEST(WireTextTest, CuttingCountsCharactersNotBytes) {
    // Five characters in nine bytes: two, then three of one byte, then four. A limit of five
    // changes nothing, and a limit of four drops the last character whole instead of leaving part
    // of its bytes.
    EXPECT_EQ(CutToCharacters("\xC3\xA9"
                              "abc\xF0\x9F\x98\x80",
                              5),
              "\xC3\xA9"
              "abc\xF0\x9F\x98\x80");
    EXPECT_EQ(CutToCharacters("\xC3\xA9"
                              "abc\xF0\x9F\x98\x80",
                              4),
              "\xC3\xA9"
              "abc");
    EXPECT_EQ(CutToCharacters("abc", 0), "");
    // Each of the twelve bad bytes becomes a three-byte mark, and the cut then keeps ten marks,
    // hence 30 bytes.
    EXPECT_EQ(ReceivedText(std::string(12, '\xFF'), kPlayerNameLength).size(), 30u);
}

TEST(WireTextTest, AnnouncedNamesLoseSemicolonsAndEqualsSigns) {
    // Each of the two signs is replaced by a space, not removed, so the length stays the same.
    EXPECT_EQ(AnnouncedName("a;b=c"), "a b c");
    EXPECT_EQ(AnnouncedName("Plain"), "Plain");
}

}  // namespace
}  // namespace hexalume::net
