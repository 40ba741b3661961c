#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hexalume::arena {

// What the arena was asked to do.
struct ArenaOptions {
    std::vector<int> levels;  // skill level 1..3 of each seat, 1 to 4 seats
    bool team = false;
    std::optional<std::uint32_t> seed;  // none: seeded from the tick count
    int games = 1;
    std::string logPath;   // empty: no log; "-": standard output
    std::string savePath;  // empty: no saved game
    std::string dataDir = ".";
    // --load: continue this saved game instead of starting matches; every
    // seat is then played at `loadLevel`.
    std::string loadPath;
    int loadLevel = 2;
    // --stop-after: the last match (or the continuation) stops after this many
    // placements, still in progress; 0 plays it to its end.
    int stopAfter = 0;
};

// Parses the arguments after the program name. On a usage error returns
// false and sets `error` to a one-line message.
bool ParseArenaOptions(const std::vector<std::string>& args, ArenaOptions& options,
                       std::string& error);

}  // namespace hexalume::arena
