/*
 * Flattens the typed calls made while a frame is unpacked into one list, in order of execution, so
 * a test can inspect a frame without knowing beforehand what is in it. Every overload ends in the
 * same recorder, and the length of the list also decides when unpacking should stop.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "net/messages/MessageCodec.h"
#include "net/messages/Messages.h"

namespace hexalume::net::testing {

// Keeps every executed message as its name, its stamped sender seat and its
// fields packed again, so tests compare what arrived with what was sent.
// `stopAfter` makes it ask to stop the frame after that many messages.
class RecordingHandler : public MessageHandler {
  public:
    struct Entry {
        std::string name;
        int senderSeat = -1;
        // Holds the fields without the type id. To read them back, wrap a copy in a MessageStream
        // and rewind it first.
        BitStream fields;
    };

    std::vector<Entry> entries;
    // A negative value means no limit. With 2, unpacking goes on at zero and one entries and stops
    // once the second is recorded; 0 asks to stop from the start.
    int stopAfter = -1;

    // A message type needs its own overload here to be recorded; the shared base class does the
    // rest.
    void On(const MPSetClientIdEvent& m) override { Record(m); }
    void On(const MPPingEvent& m) override { Record(m); }
    void On(const MPAckPingEvent& m) override { Record(m); }
    void On(const MPStartMatchEvent& m) override { Record(m); }
    void On(const MPMatchFinishedEvent& m) override { Record(m); }
    void On(const MPHelloEvent& m) override { Record(m); }
    void On(const MPDisconnectionReasonEvent& m) override { Record(m); }
    void On(const MPReportChatEvent& m) override { Record(m); }
    void On(const MPChatEvent& m) override { Record(m); }
    void On(const MPReportIngameChatEvent& m) override { Record(m); }
    void On(const MPIngameChatEvent& m) override { Record(m); }
    void On(const MPOnPlayerDisconnectedEvent& m) override { Record(m); }
    void On(const MPPlayerInfoEvent& m) override { Record(m); }
    void On(const MPMoveEvent& m) override { Record(m); }
    void On(const MPFillRackEvent& m) override { Record(m); }
    void On(const MPReportMoveEvent& m) override { Record(m); }
    void On(const MPReportExchangeEvent& m) override { Record(m); }
    void On(const MPSetActivePlayerEvent& m) override { Record(m); }
    void On(const MPEnableNextPlayerEvent& m) override { Record(m); }
    void On(const MPTimeLimitOutEvent& m) override { Record(m); }
    void On(const MPReportTimeLimitOutEvent& m) override { Record(m); }
    void On(const MPCurrentTimeLimitEvent& m) override { Record(m); }

    bool KeepUnpacking() const override {
        return stopAfter < 0 || static_cast<int>(entries.size()) < stopAfter;
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : entries) {
            names.push_back(entry.name);
        }
        return names;
    }

  private:
    void Record(const NetMessage& message) {
        MessageStream fields;
        message.Write(fields);
        // The braces fill Entry by position, so they must follow the order of its fields.
        entries.push_back({message.Name(), message.SenderSeat(), fields.Bits()});
    }
};

}  // namespace hexalume::net::testing
