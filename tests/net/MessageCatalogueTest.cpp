/*
 * Holds every message class to a hand-written table of its name, id, direction and bit layout.
 * Catalogue builds the table; one test packs each message and compares it bit for bit, another
 * sends it through UnpackFrame and compares what the handler received. The expected fields are
 * written by Wire on a plain BitStream, so an error in the MessageStream writers cannot cancel
 * itself out. The remaining tests cover message creation by id, the shortest messages, ping
 * rounding and the packing of a queue.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RecordingHandler.h"
#include "net/messages/MessageCodec.h"
#include "net/messages/Messages.h"

namespace hexalume::net {
namespace {

using testing::RecordingHandler;

// The catalogue's wire fields of a message, written by hand with the plain
// bit stream: int = 32 bits, u16 = 16, float = 32, bool = 1, text = u32
// count and the bytes.
class Wire {
  public:
    // Each writer returns the object, so a row's fields read as one chain, and the order of the
    // calls is the order on the wire.
    Wire& Int(std::int32_t v) {
        m_bits.Write(v);
        return *this;
    }
    Wire& U16(std::uint16_t v) {
        m_bits.Write(v);
        return *this;
    }
    Wire& Float(float v) {
        // The bit pattern is copied, not the value converted: 17.0f must not turn into the integer
        // 17.
        m_bits.WriteRaw32(std::bit_cast<std::uint32_t>(v));
        return *this;
    }
    Wire& Bool(bool v) {
        m_bits.WriteBit(v);
        return *this;
    }
    Wire& Text(const std::string& v) {
        // The count is in bytes, not characters, and is written for an empty text too, which
        // therefore takes 32 bits.
        m_bits.Write(static_cast<std::uint32_t>(v.size()));
        for (char c : v) {
            m_bits.Write(static_cast<std::uint8_t>(c));
        }
        return *this;
    }
    const BitStream& Bits() const { return m_bits; }

  private:
    BitStream m_bits;
};

// One message type as it must appear on the wire. A new message needs a row here, and the row
// count and the id list in the tests below must grow with it.
struct CatalogueRow {
    const char* name;
    int id;
    // Decides three things in the tests: whether the message takes a sender seat, what
    // IsClientMessage answers, and which origin the frame is unpacked with.
    bool fromClient;
    // A factory instead of an instance, so each test gets a fresh message that it owns.
    std::function<std::unique_ptr<NetMessage>()> make;
    Wire fields;  // what the catalogue says follows the type id
    // Worked out by hand without the 32-bit id, as a second check on the chain in fields.
    std::uint32_t fieldBits;
};

std::vector<CatalogueRow> Catalogue() {
    std::vector<CatalogueRow> rows;
    // Each lambda has its own type, so make is generic; it becomes the std::function of the row,
    // which also turns the concrete pointer into one to NetMessage.
    auto row = [&](const char* name, int id, bool fromClient, auto make, Wire fields,
                   std::uint32_t bits) {
        rows.push_back({name, id, fromClient, make, std::move(fields), bits});
    };
    row(
        "MPSetClientIdEvent", 0, false, [] { return std::make_unique<MPSetClientIdEvent>(2); },
        Wire().Int(2), 32);
    // One float and four 16-bit pings, 96 bits; 0 and 65535 are the ends of the field's range.
    row(
        "MPPingEvent", 1, false,
        [] {
            return std::make_unique<MPPingEvent>(17.0f,
                                                 std::array<std::uint16_t, 4>{0, 1000, 65535, 3});
        },
        Wire().Float(17.0f).U16(0).U16(1000).U16(65535).U16(3), 32 + 4 * 16);
    row(
        "MPAckPingEvent", 2, true, [] { return std::make_unique<MPAckPingEvent>(12.0f); },
        Wire().Float(12.0f), 32);
    row(
        "MPStartMatchEvent", 4, false, [] { return std::make_unique<MPStartMatchEvent>(); }, Wire(),
        0);
    // An int, a text of two bytes with its count (32 + 16), and an empty text that is only a
    // count: 112 bits.
    row(
        "MPMatchFinishedEvent", 5, false,
        [] {
            auto m = std::make_unique<MPMatchFinishedEvent>();
            m->value = 3;
            m->first = "ab";
            m->second = "";
            return m;
        },
        Wire().Int(3).Text("ab").Text(""), 32 + 48 + 32);
    // Three counts and 3 + 2 + 11 bytes of text make 96 + 128 = 224 bits.
    row(
        "MPHelloEvent", 6, true,
        [] { return std::make_unique<MPHelloEvent>("Ann", "Pw", "Version HL1"); },
        Wire().Text("Ann").Text("Pw").Text("Version HL1"), 3 * 32 + (3 + 2 + 11) * 8);
    row(
        "MPDisconnectionReasonEvent", 7, false,
        [] { return std::make_unique<MPDisconnectionReasonEvent>("ID_WRONG_PASSWORD"); },
        Wire().Text("ID_WRONG_PASSWORD"), 32 + 17 * 8);
    row(
        "MPReportChatEvent", 11, true,
        [] { return std::make_unique<MPReportChatEvent>("Bo", "hi all"); },
        Wire().Text("Bo").Text("hi all"), 64 + 8 * 8);
    row(
        "MPChatEvent", 12, false, [] { return std::make_unique<MPChatEvent>("Bo", "hi all"); },
        Wire().Text("Bo").Text("hi all"), 64 + 8 * 8);
    row(
        "MPReportIngameChatEvent", 13, true,
        [] { return std::make_unique<MPReportIngameChatEvent>(-1, "gg"); },
        Wire().Int(-1).Text("gg"), 32 + 32 + 16);
    row(
        "MPIngameChatEvent", 14, false,
        [] { return std::make_unique<MPIngameChatEvent>(2, "psst"); }, Wire().Int(2).Text("psst"),
        32 + 32 + 32);
    row(
        "MPOnPlayerDisconnectedEvent", 15, false,
        [] { return std::make_unique<MPOnPlayerDisconnectedEvent>("ID_MULTIPLAY_LEAVE", 3); },
        Wire().Text("ID_MULTIPLAY_LEAVE").Int(3), 32 + 18 * 8 + 32);
    // All four seats are written whatever the occupied number says. Only seat 0 is filled, so the
    // other three show the defaults an empty seat goes out with: no name, -1 and 0. The sum is 32
    // + 4 * 96 + 32 for "Host" + 32 = 480 bits.
    row(
        "MPPlayerInfoEvent", 16, false,
        [] {
            auto m = std::make_unique<MPPlayerInfoEvent>();
            m->occupied = 1;
            m->seats[0] = {"Host", 0, 0};
            m->maxPlayers = 3;
            return m;
        },
        Wire()
            .Int(1)
            .Text("Host")
            .Int(0)
            .Int(0)
            .Text("")
            .Int(-1)
            .Int(0)
            .Text("")
            .Int(-1)
            .Int(0)
            .Text("")
            .Int(-1)
            .Int(0)
            .Int(3),
        32 + 4 * (32 + 64) + 4 * 8 + 32);
    row(
        "MPMoveEvent", 17, false, [] { return std::make_unique<MPMoveEvent>(1, 5, 112, 3); },
        Wire().Int(1).Int(5).Int(112).Int(3), 128);
    row(
        "MPFillRackEvent", 18, false, [] { return std::make_unique<MPFillRackEvent>(2, 4, 3, 8); },
        Wire().Int(2).Int(4).Int(3).Int(8), 128);
    row(
        "MPReportMoveEvent", 21, true, [] { return std::make_unique<MPReportMoveEvent>(0, 97, 5); },
        Wire().Int(0).Int(97).Int(5), 96);
    // A single bit, so this message does not end on a byte boundary.
    row(
        "MPReportExchangeEvent", 22, true,
        [] { return std::make_unique<MPReportExchangeEvent>(true); }, Wire().Bool(true), 1);
    row(
        "MPSetActivePlayerEvent", 23, false,
        [] { return std::make_unique<MPSetActivePlayerEvent>(1); }, Wire().Int(1), 32);
    row(
        "MPEnableNextPlayerEvent", 24, false,
        [] { return std::make_unique<MPEnableNextPlayerEvent>(); }, Wire(), 0);
    row(
        "MPTimeLimitOutEvent", 25, false, [] { return std::make_unique<MPTimeLimitOutEvent>(); },
        Wire(), 0);
    row(
        "MPReportTimeLimitOutEvent", 26, true,
        [] { return std::make_unique<MPReportTimeLimitOutEvent>(); }, Wire(), 0);
    row(
        "MPCurrentTimeLimitEvent", 27, false,
        [] { return std::make_unique<MPCurrentTimeLimitEvent>(3, 95); }, Wire().Int(3).Int(95), 64);
    return rows;
}

TEST(MessageCatalogueTest, EveryMessageIsWrittenAsTheCatalogueSays) {
    const auto rows = Catalogue();
    // Guards the table itself: a row that got lost would otherwise go unnoticed by the loop.
    ASSERT_EQ(rows.size(), 22u);
    for (const CatalogueRow& row : rows) {
        SCOPED_TRACE(row.name);
        const auto message = row.make();
        EXPECT_STREQ(message->Name(), row.name);
        EXPECT_EQ(message->TypeId(), row.id);
        EXPECT_EQ(message->StampsSender(), row.fromClient);
        // The same question answered from the id alone, without an instance; both answers have to
        // agree with the table.
        EXPECT_EQ(IsClientMessage(row.id), row.fromClient);

        MessageStream packed;
        ASSERT_TRUE(PackMessage(*message, packed));
        BitStream expected;
        // The id goes first as a full 32-bit int, then the fields follow directly without
        // alignment.
        expected.Write(std::int32_t{row.id});
        expected.Append(row.fields.Bits());
        EXPECT_EQ(packed.Bits(), expected);
        EXPECT_EQ(packed.BitCount(), 32 + row.fieldBits);
    }
}

TEST(MessageCatalogueTest, EveryMessageReadsBackEqualThroughAFrame) {
    for (const CatalogueRow& row : Catalogue()) {
        SCOPED_TRACE(row.name);
        MessageStream packed;
        PackMessage(*row.make(), packed);
        RecordingHandler handler;
        // The origin has to match the row's direction, or the frame would end as WrongDirection
        // before anything was executed.
        const UnpackResult result = UnpackFrame(
            packed.Bits(), row.fromClient ? FrameOrigin::Client : FrameOrigin::Host, 2, handler);
        EXPECT_EQ(result.end, FrameEnd::Complete);
        ASSERT_EQ(handler.entries.size(), 1u);
        EXPECT_EQ(handler.entries[0].name, row.name);
        // The handler's record starts after the type id, so it is compared with the fields alone.
        EXPECT_EQ(handler.entries[0].fields, row.fields.Bits());
        // Seat 2 is passed for every row, but only client messages take it; those from the host
        // keep -1.
        EXPECT_EQ(handler.entries[0].senderSeat, row.fromClient ? 2 : -1);
    }
}

TEST(MessageCatalogueTest, CreateMessageKnowsExactlyTheCatalogueIds) {
    std::vector<int> withClass;
    // The range reaches past both ends of the table, so gaps, negative ids and ids above the last
    // are all tried.
    for (int id = -2; id <= 40; ++id) {
        // An id without a class gives a null pointer, which simply skips it. Ids are collected in
        // rising order, so the list can be compared directly.
        if (auto message = CreateMessage(id)) {
            EXPECT_EQ(message->TypeId(), id);
            EXPECT_EQ(message->SenderSeat(), -1);
            withClass.push_back(id);
        }
    }
    EXPECT_EQ(withClass, (std::vector<int>{0,  1,  2,  4,  5,  6,  7,  11, 12, 13, 14,
                                           15, 16, 17, 18, 21, 22, 23, 24, 25, 26, 27}));
}

TEST(MessageCatalogueTest, FieldlessMessagesOccupyOnlyTheirTypeId) {
    // The four rows of the table whose field size is 0.
    for (int id : {4, 24, 25, 26}) {
        MessageStream stream;
        PackMessage(*CreateMessage(id), stream);
        EXPECT_EQ(stream.BitCount(), 32u) << id;
    }
}

TEST(MessageCatalogueTest, ExchangeYesIsThirtyThreeBitsInFiveBytes) {
    MessageStream stream;
    PackMessage(MPReportExchangeEvent(true), stream);
    EXPECT_EQ(stream.BitCount(), 33u);
    // Id 22 takes four bytes with the lowest first. The single bit then lands at the top of the
    // fifth byte, which makes it 0x80 and not 0x01.
    EXPECT_EQ(stream.Bits().Bytes(), (std::vector<std::uint8_t>{22, 0, 0, 0, 0x80}));
}

TEST(MessageCatalogueTest, PingFieldsAreRoundedAndClampedToSixteenBits) {
    struct Case {
        double ms;
        std::uint16_t field;
    };
    // Rounding goes to the nearest whole, so 999.4 gives 999 and 999.5 gives 1000. Values outside
    // the field are pulled to 0 or 65535, and NaN counts as 0. Converting any of these directly to
    // a 16-bit integer would be undefined in C++, so the limits must apply before the cast.
    const Case cases[] = {{0.0, 0},
                          {999.4, 999},
                          {999.5, 1000},
                          {-5.0, 0},
                          {65535.0, 65535},
                          {1e12, 65535},
                          {std::numeric_limits<double>::infinity(), 65535},
                          {std::numeric_limits<double>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(MPPingEvent::PingField(c.ms), c.field) << c.ms;
    }
}

TEST(MessageCatalogueTest, PackingAQueueWritesInOrderAndEmptiesIt) {
    MessageQueue queue;
    queue.push_back(std::make_unique<MPFillRackEvent>(0, 1, 3, 4));
    queue.push_back(std::make_unique<MPMoveEvent>(0, 1, 50, 2));
    queue.push_back(std::make_unique<MPEnableNextPlayerEvent>());
    MessageStream stream;
    ASSERT_TRUE(PackMessages(queue, stream));
    EXPECT_TRUE(queue.empty());
    // Two messages of 160 bits and one that is only an id, 352 bits with nothing between them.
    EXPECT_EQ(stream.BitCount(), 32u + 128 + 32 + 128 + 32);

    RecordingHandler handler;
    // Reading the stream back shows the order, which the bit count alone cannot.
    UnpackFrame(stream.Bits(), FrameOrigin::Host, -1, handler);
    EXPECT_EQ(handler.Names(), (std::vector<std::string>{"MPFillRackEvent", "MPMoveEvent",
                                                         "MPEnableNextPlayerEvent"}));
}

}  // namespace
}  // namespace hexalume::net
