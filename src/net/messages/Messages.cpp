/*
 * Gives the messages their wire layout: a Write puts a message's fields into the stream and the
 * Read beside it takes them back in the same order, with nothing on the wire to name or separate
 * them. The two must therefore change together, on both ends of a connection. Received texts other
 * than the password pass through ReadText, while numbers are stored as they came. A Read that
 * fails may have filled some fields already; UnpackFrame does not execute such a message.
 */
#include "net/messages/Messages.h"

#include <cmath>

#include "net/WireText.h"
#include "net/messages/MessageStream.h"

namespace hexalume::net {

namespace {

// Writes every int in order; false as soon as one does not fit.
template <typename... Ints>
bool WriteInts(MessageStream& stream, Ints... values) {
    // The fold goes left to right and stops at the first failure, so the argument order is the
    // wire order.
    return ((stream.WriteInt(values) == 32) && ...);
}

// Reads every int in order into the given fields.
template <typename... Ints>
bool ReadInts(MessageStream& stream, Ints&... values) {
    return (stream.ReadInt(values) && ...);
}

// Success is judged by stream growth: "Ann" must add 32 + 24 = 56 bits, an empty text 32.
bool WriteText(MessageStream& stream, const std::string& text) {
    // The count is written even for an empty text; WriteString reports only
    // the text's own bits.
    const std::uint32_t before = stream.BitCount();
    stream.WriteString(text);
    return stream.BitCount() - before == 32 + text.size() * 8;
}

// A received text, sanitised and cut to `maxCharacters`.
bool ReadText(MessageStream& stream, std::string& text, std::size_t maxCharacters) {
    // Reading into a local keeps `text` unchanged when the read fails.
    std::string raw;
    if (!stream.ReadString(raw)) {
        return false;
    }
    text = ReceivedText(raw, maxCharacters);
    return true;
}

}  // namespace

// UnpackFrame uses the answer twice: to reject a message from the wrong side and to decide whether
// the sender's seat is set. The id of a new client message has to be added here, or the host
// refuses it with WrongDirection.
bool NetMessage::StampsSender() const {
    switch (m_typeId) {
        case 2:
        case 6:
        case 11:
        case 13:
        case 21:
        case 22:
        case 26:
            return true;
        default:
            return false;
    }
}

bool MPSetClientIdEvent::Write(MessageStream& stream) const {
    return WriteInts(stream, seat);
}
bool MPSetClientIdEvent::Read(MessageStream& stream) {
    return ReadInts(stream, seat);
}

std::uint16_t MPPingEvent::PingField(double milliseconds) {
    // The negated comparison makes NaN yield 0 too, along with zero and negative times.
    if (!(milliseconds > 0.0)) {
        return 0;
    }
    // Capping comes before rounding, so lround gets neither infinity nor a value too big for the
    // field: 65534.6 still rounds to 65535, 12.5 to 13.
    if (milliseconds >= 65535.0) {
        return 65535;
    }
    return static_cast<std::uint16_t>(std::lround(milliseconds));
}

bool MPPingEvent::Write(MessageStream& stream) const {
    bool ok = stream.WriteFloat(serverTime) == 32;
    // No count is sent for the pings: both sides walk their own `pings`, so its length is part of
    // the format.
    for (std::uint16_t ping : pings) {
        ok = ok && stream.WriteUInt16(ping) == 16;
    }
    return ok;
}

bool MPPingEvent::Read(MessageStream& stream) {
    bool ok = stream.ReadFloat(serverTime);
    for (std::uint16_t& ping : pings) {
        ok = ok && stream.ReadUInt16(ping);
    }
    return ok;
}

bool MPAckPingEvent::Write(MessageStream& stream) const {
    return stream.WriteFloat(serverTime) == 32;
}
bool MPAckPingEvent::Read(MessageStream& stream) {
    return stream.ReadFloat(serverTime);
}

bool MPMatchFinishedEvent::Write(MessageStream& stream) const {
    return WriteInts(stream, value) && WriteText(stream, first) && WriteText(stream, second);
}
bool MPMatchFinishedEvent::Read(MessageStream& stream) {
    return ReadInts(stream, value) && ReadText(stream, first, kUnlimitedLength) &&
           ReadText(stream, second, kUnlimitedLength);
}

bool MPHelloEvent::Write(MessageStream& stream) const {
    return WriteText(stream, playerName) && WriteText(stream, password) &&
           WriteText(stream, version);
}
// The password is read raw, bypassing ReceivedText, so its bytes stay exactly as sent.
bool MPHelloEvent::Read(MessageStream& stream) {
    return ReadText(stream, playerName, kPlayerNameLength) && stream.ReadString(password) &&
           ReadText(stream, version, kUnlimitedLength);
}

bool MPDisconnectionReasonEvent::Write(MessageStream& stream) const {
    return WriteText(stream, reason);
}
bool MPDisconnectionReasonEvent::Read(MessageStream& stream) {
    return ReadText(stream, reason, kUnlimitedLength);
}

bool MPReportChatEvent::Write(MessageStream& stream) const {
    return WriteText(stream, playerName) && WriteText(stream, text);
}
// The limits apply on reading only: Write sends both texts whole, so the receiver cannot count on
// the sender having cut them.
bool MPReportChatEvent::Read(MessageStream& stream) {
    return ReadText(stream, playerName, kPlayerNameLength) &&
           ReadText(stream, text, kChatLineLength);
}

bool MPChatEvent::Write(MessageStream& stream) const {
    return WriteText(stream, playerName) && WriteText(stream, text);
}
bool MPChatEvent::Read(MessageStream& stream) {
    return ReadText(stream, playerName, kPlayerNameLength) &&
           ReadText(stream, text, kChatLineLength);
}

bool MPReportIngameChatEvent::Write(MessageStream& stream) const {
    return WriteInts(stream, addressee) && WriteText(stream, text);
}
bool MPReportIngameChatEvent::Read(MessageStream& stream) {
    return ReadInts(stream, addressee) && ReadText(stream, text, kChatLineLength);
}

bool MPIngameChatEvent::Write(MessageStream& stream) const {
    return WriteInts(stream, otherParty) && WriteText(stream, text);
}
bool MPIngameChatEvent::Read(MessageStream& stream) {
    return ReadInts(stream, otherParty) && ReadText(stream, text, kChatLineLength);
}

bool MPOnPlayerDisconnectedEvent::Write(MessageStream& stream) const {
    // The text precedes the seat. If only the writer were swapped, a seat of 2 would be read as
    // the count of a two-byte text.
    return WriteText(stream, reason) && WriteInts(stream, seat);
}
bool MPOnPlayerDisconnectedEvent::Read(MessageStream& stream) {
    return ReadText(stream, reason, kUnlimitedLength) && ReadInts(stream, seat);
}

bool MPPlayerInfoEvent::Write(MessageStream& stream) const {
    bool ok = WriteInts(stream, occupied);
    // Every entry goes out whatever `occupied` says, one with an empty name costing 32 + 64 = 96
    // bits. Read likewise does not use `occupied` as a loop bound.
    for (const Entry& entry : seats) {
        ok = ok && WriteText(stream, entry.name) &&
             WriteInts(stream, entry.seatIndex, entry.skillLevel);
    }
    return ok && WriteInts(stream, maxPlayers);
}
bool MPPlayerInfoEvent::Read(MessageStream& stream) {
    bool ok = ReadInts(stream, occupied);
    for (Entry& entry : seats) {
        ok = ok && ReadText(stream, entry.name, kPlayerNameLength) &&
             ReadInts(stream, entry.seatIndex, entry.skillLevel);
    }
    return ok && ReadInts(stream, maxPlayers);
}

bool MPMoveEvent::Write(MessageStream& stream) const {
    return WriteInts(stream, seat, slot, field, direction);
}
bool MPMoveEvent::Read(MessageStream& stream) {
    return ReadInts(stream, seat, slot, field, direction);
}

bool MPFillRackEvent::Write(MessageStream& stream) const {
    return WriteInts(stream, seat, slot, a, b);
}
bool MPFillRackEvent::Read(MessageStream& stream) {
    return ReadInts(stream, seat, slot, a, b);
}

bool MPReportMoveEvent::Write(MessageStream& stream) const {
    // Unlike MPMoveEvent, this one carries no seat: three ints, 96 bits.
    return WriteInts(stream, slot, field, direction);
}
bool MPReportMoveEvent::Read(MessageStream& stream) {
    return ReadInts(stream, slot, field, direction);
}

bool MPReportExchangeEvent::Write(MessageStream& stream) const {
    // WriteBool returns the number of bits added, not the value, so 1 means success for false as
    // well.
    return stream.WriteBool(exchange) == 1;
}
bool MPReportExchangeEvent::Read(MessageStream& stream) {
    return stream.ReadBool(exchange);
}

bool MPSetActivePlayerEvent::Write(MessageStream& stream) const {
    return WriteInts(stream, seat);
}
bool MPSetActivePlayerEvent::Read(MessageStream& stream) {
    return ReadInts(stream, seat);
}

bool MPCurrentTimeLimitEvent::Write(MessageStream& stream) const {
    // When only the seat fits, it stays in the stream and the result is false.
    return WriteInts(stream, seat, seconds);
}
bool MPCurrentTimeLimitEvent::Read(MessageStream& stream) {
    return ReadInts(stream, seat, seconds);
}

}  // namespace hexalume::net
