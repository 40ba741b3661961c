/*
 * Loads and stores player profiles and the last player name of a seat. Each function builds its
 * path first and gives up when that is empty; a read then goes through a byte buffer into a
 * parser, and a write serializes straight into the player folder.
 */
#include "rules/files/ProfileFiles.h"

#include <cstdint>
#include <vector>

#include "rules/files/FileIo.h"
#include "rules/files/FileNames.h"

namespace hexalume {

bool ReadProfileFile(std::string_view name, PlayerProfile& out) {
    const std::string path = ProfilePath(name);
    std::vector<std::uint8_t> bytes;
    // The chain stops at the first failure, so `out` is handed only to ParseProfile, after the
    // bytes have been read.
    return !path.empty() && ReadSmallFile(path, kProfileFileSize, bytes) &&
           ParseProfile(bytes, out);
}

bool WriteProfileFile(std::string_view name, const PlayerProfile& profile) {
    const std::string path = ProfilePath(name);
    return !path.empty() && WriteFileInFolder(kPlayerFolder, path, SerializeProfile(profile));
}

bool ReadLastPlayerFile(int seat, std::string& name) {
    const std::string path = LastPlayerPath(seat);
    std::vector<std::uint8_t> bytes;
    return !path.empty() && ReadSmallFile(path, kLastPlayerFileSize, bytes) &&
           ParseLastPlayer(bytes, name);
}

bool WriteLastPlayerFile(int seat, std::string_view name) {
    const std::string path = LastPlayerPath(seat);
    return !path.empty() && WriteFileInFolder(kPlayerFolder, path, SerializeLastPlayer(name));
}

}  // namespace hexalume
