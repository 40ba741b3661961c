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
};

// Parses the arguments after the program name. On a usage error returns
// false and sets `error` to a one-line message.
bool ParseArenaOptions(const std::vector<std::string>& args, ArenaOptions& options,
                       std::string& error);

}  // namespace hexalume::arena
