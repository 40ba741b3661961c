// A client's network session in its match, fed whatever a hostile host might
// send: every value reaches the match only checked, nothing crashes, and as
// long as the client has not left, its match stays one the rules allow
// (tokens or empty slots in the racks, the seat on turn among the seats).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "net/messages/MessageCodec.h"
#include "net/messages/Messages.h"
#include "net/session/NetworkSession.h"
#include "rules/Match.h"

namespace hexalume::net {
namespace {

void Require(bool condition) {
    if (!condition) {
        std::abort();
    }
}

// Seat 1 of a three-seat match with the host in seat 0 and a computer of the
// host in seat 2, dealt as a host would deal it.
BitStream StartOfMatch() {
    MessageQueue queue;
    queue.push_back(std::make_unique<MPSetClientIdEvent>(1));
    auto list = std::make_unique<MPPlayerInfoEvent>();
    list->occupied = 3;
    list->maxPlayers = 3;
    list->seats[0] = {"Host", 0, 0};
    list->seats[1] = {"Me", 1, 0};
    list->seats[2] = {"Computer 1", 2, 2};
    queue.push_back(std::move(list));
    queue.push_back(std::make_unique<MPStartMatchEvent>());
    for (int seat = 0; seat < 3; ++seat) {
        for (int slot = 0; slot < 6; ++slot) {
            queue.push_back(std::make_unique<MPFillRackEvent>(seat, slot, 3 + (seat + slot) % 6,
                                                              3 + (seat * 2 + slot) % 6));
        }
    }
    queue.push_back(std::make_unique<MPEnableNextPlayerEvent>());
    MessageStream stream;
    PackMessages(queue, stream);
    return stream.Bits();
}

}  // namespace
}  // namespace hexalume::net

// The input is a sequence of frames, each a 32-bit little-endian bit count
// (taken modulo the bytes left) followed by its bytes.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hexalume;
    using namespace hexalume::net;
    static const BitStream start = StartOfMatch();
    Match match(1);
    match.SetNetworkMode(true);
    NetworkSession session(match, SessionPorts{0, 0, "127.0.0.1"});
    session.SetReseedOnDiscovery(false);
    session.SetState(SessionState::JoinedLobby);
    session.ReceiveFromHost(start);
    Require(session.State() == SessionState::ClientMatch && match.SeatCount() == 3);

    std::size_t at = 0;
    while (at + 4 <= size) {
        std::uint32_t bits = 0;
        std::memcpy(&bits, data + at, 4);
        at += 4;
        const std::size_t left = size - at;
        bits = left == 0 ? 0 : bits % static_cast<std::uint32_t>(left * 8 + 1);
        const std::size_t bytes = (bits + 7) / 8;
        session.ReceiveFromHost(
            BitStream::FromBytes(std::vector<std::uint8_t>(data + at, data + at + bytes), bits));
        at += bytes;
        if (session.State() != SessionState::ClientMatch) {
            break;
        }
        for (int seat = 0; seat < match.SeatCount(); ++seat) {
            for (const Token& token : match.RackOf(seat).Slots()) {
                Require(token.IsToken() || token.IsEmpty());
            }
        }
        Require(match.IsSeat(match.CurrentSeat()));
        Require(match.Round() >= 0);
    }
    return 0;
}
