#pragma once

#include <cstdint>
#include <string>

namespace hexalume::net {

// Where the network game stands. The numbers are those the lobby and the
// session have always used; there are no states 2 and 5.
enum class SessionState : int {
    Idle = 0,
    StartingMatch = 1,  // server, inside StartMatch only
    HostingMatch = 3,   // server in its match, and after it
    JoinedLobby = 4,    // client in a lobby
    ClientMatch = 6,    // client in its match
    HostView = 7,       // server side, nothing open
    HostingLobby = 8,   // server with its lobby open
    Connecting = 9,     // client, until the lobby takes it as joined
};

// One of the four seats of the lobby and of the network match. On a client
// these are the host's seat list as last received.
struct LobbySeat {
    bool occupied = false;
    // Last measured round trip in milliseconds.
    float ping = 0.0f;
    // Server: the network clock (seconds) when this seat's connection last
    // brought a non-empty frame, and when the connection took the seat.
    std::int64_t lastHeard = 0;
    std::int64_t seatedAt = 0;
    // 0 a person, 1..4 a computer opponent of the host at that level (on a
    // client at most 3: see AnnouncedSkillLevel).
    int skillLevel = 0;
    // Server: the connection slot of a remote person, or -1.
    int connectionIndex = -1;
    // The seat's own number while it is taken, else -1.
    int seatIndex = -1;
    // Empty until the player introduced itself.
    std::string name;

    bool Named() const { return !name.empty(); }
    bool IsRemote() const { return connectionIndex >= 0; }
};

// The computer levels a host may set up.
inline constexpr int kMostSkillLevel = 4;

// A seat's level as the host announces it to other copies, in the seat list
// and in discovery answers: the strongest level goes out as level 3. Copies
// that know three levels refuse a seat list with any other and leave, and
// computer seats are played by the host alone, so a client only ever shows
// the level and needs nothing more.
inline int AnnouncedSkillLevel(int level) {
    return level > 3 ? 3 : level;
}

}  // namespace hexalume::net
