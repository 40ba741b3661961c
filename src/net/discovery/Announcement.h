#pragma once

#include <array>
#include <string>

#include "net/Protocol.h"
#include "net/discovery/PropertySet.h"

namespace hexalume::net {

// What a hosting lobby tells searchers about its game; the session fills it
// from its seats and settings.
struct Announcement {
    struct Seat {
        int skillLevel = 0;  // 0 human, 1..3 computer
        int seatIndex = -1;  // -1 for an empty seat
        std::string name;    // empty: not introduced yet
        bool operator==(const Seat&) const = default;
    };
    std::array<Seat, 4> seats{};
    int maxPlayers = 4;
    int occupied = 0;
    bool passwordProtected = false;
    std::string serverName;
    int serverPort = kGamePort;
    bool teamPlay = false;
    int timeLimit = 0;  // 0 none, 1..3 easy, medium, difficult

    bool operator==(const Announcement&) const = default;
};

// The query every search sends: {"game" -> "HL1"}.
PropertySet GameQuery();
// A query this game answers: its "game" value is exactly "HL1"; other keys
// do not matter.
bool IsGameQuery(const PropertySet& query);

// The keys "PlayerAI%i", "PlayerIndex%i", "PlayerName%i" (absent for a seat
// without a name), "maxpl", "numpl", "pwd_protect", "server_name",
// "server_port", "teamplay", "timelimit". ";" and "=" in names become
// spaces, so a host stays readable for every searcher.
PropertySet BuildAnnouncement(const Announcement& announcement);

// Reads an announcement as a searcher: numbers as the C library's atoi reads
// them (missing or unreadable: 0; out of range: clamped), texts sanitised and
// cut to the lobby's lengths (missing: empty).
Announcement ReadAnnouncement(const PropertySet& set);

}  // namespace hexalume::net
