// Frame unpacking from arbitrary bits: whatever arrives, every executed
// message is whole, its texts are valid UTF-8 within the lobby's lengths, and
// it reads back equal after being packed again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "net/WireText.h"
#include "net/messages/MessageCodec.h"
#include "net/messages/Messages.h"

namespace hexalume::net {
namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Both functions must return the text unchanged, which shows that it was already valid and within
// the limit when the handler got it.
void RequireText(const std::string& text, std::size_t maxCharacters) {
    Require(SanitizeUtf8(text) == text);
    Require(CutToCharacters(text, maxCharacters) == text);
}

// Checks every message it is handed and that packing it again gives a
// message that packs to the same bits.
class CheckingHandler : public MessageHandler {
  public:
    // Raised only in Check, so an overload that did not call Check would make the final comparison
    // with the unpacker's own count fail.
    int executed = 0;

    void On(const MPSetClientIdEvent& m) override { Check(m); }
    void On(const MPPingEvent& m) override { Check(m); }
    void On(const MPAckPingEvent& m) override { Check(m); }
    void On(const MPStartMatchEvent& m) override { Check(m); }
    void On(const MPMatchFinishedEvent& m) override {
        RequireText(m.first, kUnlimitedLength);
        RequireText(m.second, kUnlimitedLength);
        Check(m);
    }
    void On(const MPHelloEvent& m) override {
        RequireText(m.playerName, kPlayerNameLength);
        RequireText(m.version, kUnlimitedLength);
        Check(m);
    }
    void On(const MPDisconnectionReasonEvent& m) override {
        RequireText(m.reason, kUnlimitedLength);
        Check(m);
    }
    void On(const MPReportChatEvent& m) override {
        RequireText(m.playerName, kPlayerNameLength);
        RequireText(m.text, kChatLineLength);
        Check(m);
    }
    void On(const MPChatEvent& m) override {
        RequireText(m.playerName, kPlayerNameLength);
        RequireText(m.text, kChatLineLength);
        Check(m);
    }
    void On(const MPReportIngameChatEvent& m) override {
        RequireText(m.text, kChatLineLength);
        Check(m);
    }
    void On(const MPIngameChatEvent& m) override {
        RequireText(m.text, kChatLineLength);
        Check(m);
    }
    void On(const MPOnPlayerDisconnectedEvent& m) override {
        RequireText(m.reason, kUnlimitedLength);
        Check(m);
    }
    void On(const MPPlayerInfoEvent& m) override {
        for (const auto& seat : m.seats) {
            RequireText(seat.name, kPlayerNameLength);
        }
        Check(m);
    }
    void On(const MPMoveEvent& m) override { Check(m); }
    void On(const MPFillRackEvent& m) override { Check(m); }
    void On(const MPReportMoveEvent& m) override { Check(m); }
    void On(const MPReportExchangeEvent& m) override { Check(m); }
    void On(const MPSetActivePlayerEvent& m) override { Check(m); }
    void On(const MPEnableNextPlayerEvent& m) override { Check(m); }
    void On(const MPTimeLimitOutEvent& m) override { Check(m); }
    void On(const MPReportTimeLimitOutEvent& m) override { Check(m); }
    void On(const MPCurrentTimeLimitEvent& m) override { Check(m); }

  private:
    // Packs the message, reads it back into a new object and packs that again. Comparing the two
    // bit sequences covers the written fields without needing an equality operator for each
    // message type.
    void Check(const NetMessage& message) {
        ++executed;
        // Messages that stamp their sender must be exactly those that count as client messages.
        Require(message.StampsSender() == IsClientMessage(message.TypeId()));
        MessageStream first;
        Require(PackMessage(message, first));
        MessageStream reading(first.Bits());
        std::int32_t id = -1;
        // The type id comes first in the stream and has to be read before the rest, because
        // CreateMessage needs it to choose the object that reads the remaining bits.
        Require(reading.ReadInt(id) && id == message.TypeId());
        auto copy = CreateMessage(id);
        // No bits may be left over: Read has to take exactly what packing wrote, or the next
        // message in a frame would start at the wrong bit.
        Require(copy != nullptr && copy->Read(reading) && reading.BitsLeft() == 0);
        MessageStream second;
        Require(PackMessage(*copy, second));
        Require(second.Bits() == first.Bits());
    }
};

}  // namespace
}  // namespace hexalume::net

// The first byte chooses the receiving side (bit 0), the sender seat (bits
// 1..2) and how many bits of the last byte are cut off (bits 3..5); the rest
// is the frame's payload.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume::net;
    // The control byte must exist before it is read. An input of one byte is allowed and gives an
    // empty payload.
    if (size == 0) {
        return 0;
    }
    const std::uint8_t control = data[0];
    std::vector<std::uint8_t> payload(data + 1, data + size);
    // The shift binds before the mask. A control byte of 0x2D has bit 0 set, 2 in bits 1..2 and 5
    // in bits 3..5: a frame from a client, sender seat 2, with 5 bits cut.
    const std::uint32_t cut = control >> 3 & 7;
    const std::uint64_t bits = payload.size() * 8;
    // The comparison keeps the unsigned subtraction from wrapping when the payload is empty.
    // Otherwise at least one bit remains, since the cut is at most 7: three bytes with 5 bits cut
    // leave 24 - 5 = 19.
    const auto bitCount = static_cast<std::uint32_t>(bits > cut ? bits - cut : 0);
    const BitStream frame = BitStream::FromBytes(std::move(payload), bitCount);
    const FrameOrigin origin = (control & 1) != 0 ? FrameOrigin::Client : FrameOrigin::Host;
    CheckingHandler handler;
    // The mask limits the sender seat to 0..3.
    const UnpackResult result = UnpackFrame(frame, origin, control >> 1 & 3, handler);
    // The reported count must match the messages that really reached the handler, also when
    // unpacking stops early.
    Require(result.executed == handler.executed);
    return 0;
}
