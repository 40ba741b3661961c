#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "net/messages/MessageHandler.h"
#include "net/messages/NetMessage.h"

namespace hexalume::net {

// The catalogue: every message the machines of a network game exchange, with
// its type id and its fields in wire order (int = 32 bits, u16 = 16 bits,
// float = 32 bits, bool = 1 bit, text = u32 count and UTF-8 bytes). Texts
// read from the wire are sanitised and cut to the lobby's lengths by Read.
// H->C: sent by the host; C->H: sent by a client (stamps the sender seat).

template <typename Derived, int Id>
class MessageOf : public NetMessage {
  public:
    static constexpr int kTypeId = Id;
    void Execute(MessageHandler& handler) const override {
        handler.On(static_cast<const Derived&>(*this));
    }

  protected:
    MessageOf() : NetMessage(Id) {}
};

// 0, H->C one client: the seat this client now occupies.
class MPSetClientIdEvent final : public MessageOf<MPSetClientIdEvent, 0> {
  public:
    explicit MPSetClientIdEvent(int seat_ = -1) : seat(seat_) {}
    const char* Name() const override { return "MPSetClientIdEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int seat;
};

// 1, H->C: the host's network clock (whole seconds) and the four seat pings
// in milliseconds.
class MPPingEvent final : public MessageOf<MPPingEvent, 1> {
  public:
    MPPingEvent() = default;
    MPPingEvent(float serverTime_, const std::array<std::uint16_t, 4>& pings_)
        : serverTime(serverTime_), pings(pings_) {}
    const char* Name() const override { return "MPPingEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;

    // A ping in milliseconds as its 16-bit field: rounded and clamped to
    // 0..65535 (NaN gives 0), so no float value can overflow the field.
    static std::uint16_t PingField(double milliseconds);

    float serverTime = 0.0f;
    std::array<std::uint16_t, 4> pings{};
};

// 2, C->H: the time carried by the ping it answers.
class MPAckPingEvent final : public MessageOf<MPAckPingEvent, 2> {
  public:
    explicit MPAckPingEvent(float serverTime_ = 0.0f) : serverTime(serverTime_) {}
    const char* Name() const override { return "MPAckPingEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    float serverTime;
};

// 4, H->C: no fields.
class MPStartMatchEvent final : public MessageOf<MPStartMatchEvent, 4> {
  public:
    const char* Name() const override { return "MPStartMatchEvent"; }
    bool Write(MessageStream&) const override { return true; }
    bool Read(MessageStream&) override { return true; }
};

// 5: carried in the catalogue, never sent.
class MPMatchFinishedEvent final : public MessageOf<MPMatchFinishedEvent, 5> {
  public:
    const char* Name() const override { return "MPMatchFinishedEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int value = -1;
    std::string first;
    std::string second;
};

// 6, C->H: the client introduces itself. The password is kept as the bytes
// sent (it is compared, never shown).
class MPHelloEvent final : public MessageOf<MPHelloEvent, 6> {
  public:
    MPHelloEvent() = default;
    MPHelloEvent(std::string playerName_, std::string password_, std::string version_)
        : playerName(std::move(playerName_)),
          password(std::move(password_)),
          version(std::move(version_)) {}
    const char* Name() const override { return "MPHelloEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    std::string playerName;
    std::string password;
    std::string version;
};

// 7, H->C one client: why the host cuts this client off.
class MPDisconnectionReasonEvent final : public MessageOf<MPDisconnectionReasonEvent, 7> {
  public:
    explicit MPDisconnectionReasonEvent(std::string reason_ = {}) : reason(std::move(reason_)) {}
    const char* Name() const override { return "MPDisconnectionReasonEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    std::string reason;
};

// 11, C->H: a lobby chat line.
class MPReportChatEvent final : public MessageOf<MPReportChatEvent, 11> {
  public:
    MPReportChatEvent() = default;
    MPReportChatEvent(std::string playerName_, std::string text_)
        : playerName(std::move(playerName_)), text(std::move(text_)) {}
    const char* Name() const override { return "MPReportChatEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    std::string playerName;
    std::string text;
};

// 12, H->C: a lobby chat line for everybody.
class MPChatEvent final : public MessageOf<MPChatEvent, 12> {
  public:
    MPChatEvent() = default;
    MPChatEvent(std::string playerName_, std::string text_)
        : playerName(std::move(playerName_)), text(std::move(text_)) {}
    const char* Name() const override { return "MPChatEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    std::string playerName;
    std::string text;
};

// 13, C->H: an in-game line for one seat, or -1 for everybody.
class MPReportIngameChatEvent final : public MessageOf<MPReportIngameChatEvent, 13> {
  public:
    MPReportIngameChatEvent() = default;
    MPReportIngameChatEvent(int addressee_, std::string text_)
        : addressee(addressee_), text(std::move(text_)) {}
    const char* Name() const override { return "MPReportIngameChatEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int addressee = -1;
    std::string text;
};

// 14, H->C all or one: an in-game line; other party -1 means public.
class MPIngameChatEvent final : public MessageOf<MPIngameChatEvent, 14> {
  public:
    MPIngameChatEvent() = default;
    MPIngameChatEvent(int otherParty_, std::string text_)
        : otherParty(otherParty_), text(std::move(text_)) {}
    const char* Name() const override { return "MPIngameChatEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int otherParty = -1;
    std::string text;
};

// 15, H->C: a lobby seat was left.
class MPOnPlayerDisconnectedEvent final : public MessageOf<MPOnPlayerDisconnectedEvent, 15> {
  public:
    MPOnPlayerDisconnectedEvent() = default;
    MPOnPlayerDisconnectedEvent(std::string reason_, int seat_)
        : reason(std::move(reason_)), seat(seat_) {}
    const char* Name() const override { return "MPOnPlayerDisconnectedEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    std::string reason;
    int seat = -1;
};

// 16, H->C: the lobby's seat list. Always four entries; an entry without a
// name is an empty seat whatever its index and level say.
class MPPlayerInfoEvent final : public MessageOf<MPPlayerInfoEvent, 16> {
  public:
    struct Entry {
        std::string name;
        int seatIndex = -1;
        int skillLevel = 0;
        bool operator==(const Entry&) const = default;
    };
    const char* Name() const override { return "MPPlayerInfoEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int occupied = 0;
    std::array<Entry, 4> seats{};
    int maxPlayers = 4;
};

// 17, H->C: a placement (the seat is not used by the receiver).
class MPMoveEvent final : public MessageOf<MPMoveEvent, 17> {
  public:
    MPMoveEvent() = default;
    MPMoveEvent(int seat_, int slot_, int field_, int direction_)
        : seat(seat_), slot(slot_), field(field_), direction(direction_) {}
    const char* Name() const override { return "MPMoveEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int seat = 0;
    int slot = 0;
    int field = 0;
    int direction = 0;
};

// 18, H->C: a rack slot filled with the colour values of both halves.
class MPFillRackEvent final : public MessageOf<MPFillRackEvent, 18> {
  public:
    MPFillRackEvent() = default;
    MPFillRackEvent(int seat_, int slot_, int a_, int b_)
        : seat(seat_), slot(slot_), a(a_), b(b_) {}
    const char* Name() const override { return "MPFillRackEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int seat = 0;
    int slot = 0;
    int a = 0;
    int b = 0;
};

// 21, C->H: the client's placement, for the host to check and announce.
class MPReportMoveEvent final : public MessageOf<MPReportMoveEvent, 21> {
  public:
    MPReportMoveEvent() = default;
    MPReportMoveEvent(int slot_, int field_, int direction_)
        : slot(slot_), field(field_), direction(direction_) {}
    const char* Name() const override { return "MPReportMoveEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int slot = 0;
    int field = 0;
    int direction = 0;
};

// 22, C->H: the answer to the exchange offer.
class MPReportExchangeEvent final : public MessageOf<MPReportExchangeEvent, 22> {
  public:
    explicit MPReportExchangeEvent(bool exchange_ = false) : exchange(exchange_) {}
    const char* Name() const override { return "MPReportExchangeEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    bool exchange;
};

// 23, H->C: pass the turn (the seat is not used by the receiver).
class MPSetActivePlayerEvent final : public MessageOf<MPSetActivePlayerEvent, 23> {
  public:
    explicit MPSetActivePlayerEvent(int seat_ = 0) : seat(seat_) {}
    const char* Name() const override { return "MPSetActivePlayerEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int seat;
};

// 24, H->C: activate the seat on turn.
class MPEnableNextPlayerEvent final : public MessageOf<MPEnableNextPlayerEvent, 24> {
  public:
    const char* Name() const override { return "MPEnableNextPlayerEvent"; }
    bool Write(MessageStream&) const override { return true; }
    bool Read(MessageStream&) override { return true; }
};

// 25, H->C: the seat on turn ran out of time.
class MPTimeLimitOutEvent final : public MessageOf<MPTimeLimitOutEvent, 25> {
  public:
    const char* Name() const override { return "MPTimeLimitOutEvent"; }
    bool Write(MessageStream&) const override { return true; }
    bool Read(MessageStream&) override { return true; }
};

// 26, C->H: a client's clock ran out (clients never send it).
class MPReportTimeLimitOutEvent final : public MessageOf<MPReportTimeLimitOutEvent, 26> {
  public:
    const char* Name() const override { return "MPReportTimeLimitOutEvent"; }
    bool Write(MessageStream&) const override { return true; }
    bool Read(MessageStream&) override { return true; }
};

// 27, H->C: a seat's remaining seconds after its clock stopped.
class MPCurrentTimeLimitEvent final : public MessageOf<MPCurrentTimeLimitEvent, 27> {
  public:
    MPCurrentTimeLimitEvent() = default;
    MPCurrentTimeLimitEvent(int seat_, int seconds_) : seat(seat_), seconds(seconds_) {}
    const char* Name() const override { return "MPCurrentTimeLimitEvent"; }
    bool Write(MessageStream& stream) const override;
    bool Read(MessageStream& stream) override;
    int seat = 0;
    int seconds = 0;
};

}  // namespace hexalume::net
