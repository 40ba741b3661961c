/*
 * Translates between the Announcement struct and the key/value set that discovery datagrams carry,
 * and defines the query that asks for it. BuildAnnouncement is the host's half and
 * ReadAnnouncement the searcher's; both spell the keys out themselves, so a key changed in one
 * must be changed in the other. Names lose their separators on the way out and are sanitised and
 * cut on the way in.
 */
#include "net/discovery/Announcement.h"

#include <cstdint>

#include "net/WireText.h"
#include "rules/TextNumber.h"

namespace hexalume::net {

namespace {

std::string Key(const char* stem, int seat) {
    return stem + std::to_string(seat);
}

int ReadNumber(const PropertySet& set, const std::string& key) {
    std::string text;
    return set.Get(key, text) ? ReadDecimal(text) : 0;
}

std::string ReadName(const PropertySet& set, const std::string& key, std::size_t length) {
    std::string text;
    set.Get(key, text);
    return ReceivedText(text, length);
}

}  // namespace

PropertySet GameQuery() {
    PropertySet query;
    // IsGameQuery compares with this same literal; hosts would stop recognising searches if only
    // one of the two changed.
    query.Set("game", "HL1");
    return query;
}

bool IsGameQuery(const PropertySet& query) {
    std::string game;
    return query.Get("game", game) && game == "HL1";
}

PropertySet BuildAnnouncement(const Announcement& announcement) {
    PropertySet set;
    for (int seat = 0; seat < 4; ++seat) {
        const Announcement::Seat& entry = announcement.seats[static_cast<std::size_t>(seat)];
        set.Set(Key("PlayerAI", seat), std::to_string(entry.skillLevel));
        set.Set(Key("PlayerIndex", seat), std::to_string(entry.seatIndex));
        set.Set(Key("PlayerName", seat), AnnouncedName(entry.name));
    }
    set.Set("maxpl", std::to_string(announcement.maxPlayers));
    set.Set("numpl", std::to_string(announcement.occupied));
    set.Set("pwd_protect", announcement.passwordProtected ? "1" : "0");
    set.Set("server_name", AnnouncedName(announcement.serverName));
    set.Set("server_port", std::to_string(announcement.serverPort));
    set.Set("teamplay", announcement.teamPlay ? "1" : "0");
    set.Set("timelimit", std::to_string(announcement.timeLimit));
    return set;
}

// Every field is assigned, so the struct's defaults do not survive a missing key: without
// "server_port" the port is 0, not kGamePort, and without "PlayerIndex1" seat 1 gets index 0, not
// -1.
Announcement ReadAnnouncement(const PropertySet& set) {
    Announcement announcement;
    for (int seat = 0; seat < 4; ++seat) {
        Announcement::Seat& entry = announcement.seats[static_cast<std::size_t>(seat)];
        entry.skillLevel = ReadNumber(set, Key("PlayerAI", seat));
        entry.seatIndex = ReadNumber(set, Key("PlayerIndex", seat));
        entry.name = ReadName(set, Key("PlayerName", seat), kPlayerNameLength);
    }
    announcement.maxPlayers = ReadNumber(set, "maxpl");
    announcement.occupied = ReadNumber(set, "numpl");
    // Any number other than 0 counts as true, though BuildAnnouncement writes only 0 or 1.
    announcement.passwordProtected = ReadNumber(set, "pwd_protect") != 0;
    announcement.serverName = ReadName(set, "server_name", kGameNameLength);
    announcement.serverPort = ReadNumber(set, "server_port");
    announcement.teamPlay = ReadNumber(set, "teamplay") != 0;
    announcement.timeLimit = ReadNumber(set, "timelimit");
    return announcement;
}

}  // namespace hexalume::net
