/*
 * Turns messages into frame bits and frame bits back into executed messages. When packing, a
 * 32-bit type id goes ahead of the fields a message writes itself. UnpackFrame reads an id, has
 * CreateMessage build the matching object, checks the direction, lets the object read its fields
 * and hands it to the handler. No length is stored with a message, so an unknown id leaves no way
 * to find the next message, and decoding ends there.
 */
#include "net/messages/MessageCodec.h"

#include "net/messages/Messages.h"

namespace hexalume::net {

std::unique_ptr<NetMessage> CreateMessage(int typeId) {
    switch (typeId) {
        case MPSetClientIdEvent::kTypeId:
            return std::make_unique<MPSetClientIdEvent>();
        case MPPingEvent::kTypeId:
            return std::make_unique<MPPingEvent>();
        case MPAckPingEvent::kTypeId:
            return std::make_unique<MPAckPingEvent>();
        case MPStartMatchEvent::kTypeId:
            return std::make_unique<MPStartMatchEvent>();
        case MPMatchFinishedEvent::kTypeId:
            return std::make_unique<MPMatchFinishedEvent>();
        case MPHelloEvent::kTypeId:
            return std::make_unique<MPHelloEvent>();
        case MPDisconnectionReasonEvent::kTypeId:
            return std::make_unique<MPDisconnectionReasonEvent>();
        case MPReportChatEvent::kTypeId:
            return std::make_unique<MPReportChatEvent>();
        case MPChatEvent::kTypeId:
            return std::make_unique<MPChatEvent>();
        case MPReportIngameChatEvent::kTypeId:
            return std::make_unique<MPReportIngameChatEvent>();
        case MPIngameChatEvent::kTypeId:
            return std::make_unique<MPIngameChatEvent>();
        case MPOnPlayerDisconnectedEvent::kTypeId:
            return std::make_unique<MPOnPlayerDisconnectedEvent>();
        case MPPlayerInfoEvent::kTypeId:
            return std::make_unique<MPPlayerInfoEvent>();
        case MPMoveEvent::kTypeId:
            return std::make_unique<MPMoveEvent>();
        case MPFillRackEvent::kTypeId:
            return std::make_unique<MPFillRackEvent>();
        case MPReportMoveEvent::kTypeId:
            return std::make_unique<MPReportMoveEvent>();
        case MPReportExchangeEvent::kTypeId:
            return std::make_unique<MPReportExchangeEvent>();
        case MPSetActivePlayerEvent::kTypeId:
            return std::make_unique<MPSetActivePlayerEvent>();
        case MPEnableNextPlayerEvent::kTypeId:
            return std::make_unique<MPEnableNextPlayerEvent>();
        case MPTimeLimitOutEvent::kTypeId:
            return std::make_unique<MPTimeLimitOutEvent>();
        case MPReportTimeLimitOutEvent::kTypeId:
            return std::make_unique<MPReportTimeLimitOutEvent>();
        case MPCurrentTimeLimitEvent::kTypeId:
            return std::make_unique<MPCurrentTimeLimitEvent>();
        default:
            return nullptr;
    }
}

// Builds a throwaway message just to ask it, so the answer agrees with the direction check in
// UnpackFrame.
bool IsClientMessage(int typeId) {
    auto message = CreateMessage(typeId);
    return message && message->StampsSender();
}

bool PackMessage(const NetMessage& message, MessageStream& stream) {
    // WriteInt reports the bits added, so 32 means the id went in. Nothing is taken back when the
    // fields then fail: the id stays in the stream.
    return stream.WriteInt(message.TypeId()) == 32 && message.Write(stream);
}

bool PackMessages(MessageQueue& queue, MessageStream& stream) {
    bool ok = true;
    for (const auto& message : queue) {
        // After the first failure the short circuit skips the later messages, so none follows a
        // half-written one.
        ok = ok && PackMessage(*message, stream);
    }
    queue.clear();
    return ok;
}

UnpackResult UnpackFrame(const BitStream& frame, FrameOrigin origin, int senderSeat,
                         MessageHandler& handler) {
    MessageStream stream(frame);
    stream.Bits().Rewind();
    UnpackResult result;
    while (stream.BitsLeft() >= 32) {
        std::int32_t typeId = 0;
        stream.ReadInt(typeId);
        auto message = CreateMessage(typeId);
        if (!message) {
            result.end = FrameEnd::UnknownType;
            result.typeId = typeId;
            return result;
        }
        // A client frame needs StampsSender true, a host frame needs it false. Id 6 from a client
        // passes; the same id from a host ends the frame.
        if (message->StampsSender() != (origin == FrameOrigin::Client)) {
            result.end = FrameEnd::WrongDirection;
            result.typeId = typeId;
            return result;
        }
        // The seat is the caller's, not one read from the frame, and is set before Execute so the
        // handler sees it.
        if (message->StampsSender()) {
            message->SetSenderSeat(senderSeat);
        }
        if (!message->Read(stream)) {
            result.end = FrameEnd::Truncated;
            result.typeId = typeId;
            return result;
        }
        message->Execute(handler);
        ++result.executed;
        if (!handler.KeepUnpacking()) {
            result.end = FrameEnd::Stopped;
            return result;
        }
    }
    // One to 31 bits left over end as Truncated with typeId still -1, which tells this case from a
    // message cut short.
    if (stream.BitsLeft() > 0) {
        result.end = FrameEnd::Truncated;
    }
    return result;
}

}  // namespace hexalume::net
