#pragma once

#include <memory>

#include "net/messages/MessageStream.h"
#include "net/messages/NetMessage.h"

namespace hexalume::net {

class MessageHandler;

// A fresh message of the class with this type id, or none for an id without
// a class (3, 8, 9, 10, 19, 20 and anything outside 0..27).
std::unique_ptr<NetMessage> CreateMessage(int typeId);

// The ids a client may send (2, 6, 11, 13, 21, 22, 26): a host executes only
// these, a client only the others.
bool IsClientMessage(int typeId);

// Writes each queued message (its type id as an int, then its fields) in
// queue order and empties the queue. False when the stream ran full; the
// messages are gone either way.
bool PackMessages(MessageQueue& queue, MessageStream& stream);
// The same for one message, e.g. one sent to a single connection at once.
bool PackMessage(const NetMessage& message, MessageStream& stream);

// Who sent a frame, as far as the receiver knows it.
enum class FrameOrigin {
    Host,    // a client receives from its host: host messages only
    Client,  // the host receives from a client: client messages only
};

// How the unpacking of a frame ended.
enum class FrameEnd {
    Complete,        // every message executed; fewer than 32 bits were left
    Truncated,       // a message's fields ran past the end: it was not executed
    UnknownType,     // a type id without a class: the rest was dropped
    WrongDirection,  // a message the sender's side may not send: the rest was dropped
    Stopped,         // the handler asked to stop after a message
};

struct UnpackResult {
    int executed = 0;
    FrameEnd end = FrameEnd::Complete;
    // The type id that ended the frame early, or -1.
    int typeId = -1;
};

// Reads the frame message by message and executes each one on `handler`
// before the next is decoded. Messages a client sends get `senderSeat`
// stamped (the host passes the seat bound to the connection). A message that
// cannot be read whole, an unknown id or a message from the wrong side ends
// the frame there; what was executed before stays executed.
UnpackResult UnpackFrame(const BitStream& frame, FrameOrigin origin, int senderSeat,
                         MessageHandler& handler);

}  // namespace hexalume::net
