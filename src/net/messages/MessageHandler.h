#pragma once

namespace hexalume::net {

class MPSetClientIdEvent;
class MPPingEvent;
class MPAckPingEvent;
class MPStartMatchEvent;
class MPMatchFinishedEvent;
class MPHelloEvent;
class MPDisconnectionReasonEvent;
class MPReportChatEvent;
class MPChatEvent;
class MPReportIngameChatEvent;
class MPIngameChatEvent;
class MPOnPlayerDisconnectedEvent;
class MPPlayerInfoEvent;
class MPMoveEvent;
class MPFillRackEvent;
class MPReportMoveEvent;
class MPReportExchangeEvent;
class MPSetActivePlayerEvent;
class MPEnableNextPlayerEvent;
class MPTimeLimitOutEvent;
class MPReportTimeLimitOutEvent;
class MPCurrentTimeLimitEvent;

// What a received message makes this machine do: one operation per message
// kind, implemented by the network session. Every value in a message is as
// it came from the wire and must be range-checked before use.
class MessageHandler {
  public:
    virtual ~MessageHandler() = default;

    virtual void On(const MPSetClientIdEvent& message) = 0;
    virtual void On(const MPPingEvent& message) = 0;
    virtual void On(const MPAckPingEvent& message) = 0;
    virtual void On(const MPStartMatchEvent& message) = 0;
    virtual void On(const MPMatchFinishedEvent& message) = 0;
    virtual void On(const MPHelloEvent& message) = 0;
    virtual void On(const MPDisconnectionReasonEvent& message) = 0;
    virtual void On(const MPReportChatEvent& message) = 0;
    virtual void On(const MPChatEvent& message) = 0;
    virtual void On(const MPReportIngameChatEvent& message) = 0;
    virtual void On(const MPIngameChatEvent& message) = 0;
    virtual void On(const MPOnPlayerDisconnectedEvent& message) = 0;
    virtual void On(const MPPlayerInfoEvent& message) = 0;
    virtual void On(const MPMoveEvent& message) = 0;
    virtual void On(const MPFillRackEvent& message) = 0;
    virtual void On(const MPReportMoveEvent& message) = 0;
    virtual void On(const MPReportExchangeEvent& message) = 0;
    virtual void On(const MPSetActivePlayerEvent& message) = 0;
    virtual void On(const MPEnableNextPlayerEvent& message) = 0;
    virtual void On(const MPTimeLimitOutEvent& message) = 0;
    virtual void On(const MPReportTimeLimitOutEvent& message) = 0;
    virtual void On(const MPCurrentTimeLimitEvent& message) = 0;

    // Asked after every executed message: false stops the unpacking of the
    // rest of the frame (the message ended the connection, for instance).
    virtual bool KeepUnpacking() const { return true; }
};

}  // namespace hexalume::net
