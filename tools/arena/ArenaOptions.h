#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hexalume::arena {

// Computer seats only in this process, or one side of a network match.
enum class ArenaRole { Local, Host, Join };

// What the arena was asked to do.
struct ArenaOptions {
    // Skill level 1..4 of each seat, 1 to 4 seats. With --host: 2 to 4
    // seats, the first the host's own player (decided at that level), a 0
    // for every seat a remote player takes.
    std::vector<int> levels;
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

    // Network matches: --host or --join ADDRESS.
    ArenaRole role = ArenaRole::Local;
    std::string joinAddress;
    // --host: the game's name (empty: "Hexalume"); --join: the player's.
    std::string name;
    // Kept in memory only, never printed.
    std::string password;
    // --join: the level of the computer opponent deciding for this seat.
    int joinLevel = 2;
    // The game port; discovery uses the next one.
    std::uint16_t port = 29000;
    // Every decision of this process waits this long first.
    int thinkMs = 0;
    // The local address the sockets bind to (all addresses by default).
    std::string bindAddress = "0.0.0.0";
    // Level 4: --rollouts plays exactly this many rollouts a decision, so
    // that the match depends on its seed alone; else --budget milliseconds
    // of searching a decision (0: the opponent's default).
    int rollouts = 0;
    int budgetMs = 0;
};

// Parses the arguments after the program name. On a usage error returns
// false and sets `error` to a one-line message.
bool ParseArenaOptions(const std::vector<std::string>& args, ArenaOptions& options,
                       std::string& error);

}  // namespace hexalume::arena
