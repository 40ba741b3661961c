#pragma once

#include <memory>
#include <vector>

namespace hexalume::net {

class MessageHandler;
class MessageStream;

// The base of every network message: a type id fixed per class, the fields
// of the class in wire order, and for the messages a client sends, the seat
// of the sender, which never travels: the host stamps it from the connection
// the frame came from. A plain class (no toolkit base), kept in standard
// containers.
//
// Wire values are plain ints here; checking them against the match (seat,
// slot, field, direction and colour ranges) is the receiver's job, and
// nothing in this layer indexes anything with one.
class NetMessage {
  public:
    virtual ~NetMessage() = default;

    int TypeId() const { return m_typeId; }

    // The class name, e.g. "MPMoveEvent".
    virtual const char* Name() const = 0;
    // Hands the message to the matching operation of `handler`.
    virtual void Execute(MessageHandler& handler) const = 0;
    // Appends the fields (not the type id); false when the stream is full.
    virtual bool Write(MessageStream& stream) const = 0;
    // Reads every field; false when the frame ends first, and then the
    // message must not be executed.
    virtual bool Read(MessageStream& stream) = 0;
    // True for the messages a client sends to the host.
    bool StampsSender() const;

    // -1 until the receiving host stamps it.
    int SenderSeat() const { return m_senderSeat; }
    void SetSenderSeat(int seat) { m_senderSeat = seat; }

  protected:
    explicit NetMessage(int typeId) : m_typeId(typeId) {}
    NetMessage(const NetMessage&) = default;
    NetMessage& operator=(const NetMessage&) = default;

  private:
    int m_typeId;
    int m_senderSeat = -1;
};

// Messages waiting for the next flush, in the order they were queued.
using MessageQueue = std::vector<std::unique_ptr<NetMessage>>;

}  // namespace hexalume::net
