#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {

// Plays the matches `options` asks for with computer seats only, or with
// --load continues a saved game with every seat played by the computer at
// the asked level, writing the log and the saved game it names and the
// summary to `summary`. `seed` is the generator's seed (the caller resolves
// a missing --seed; the seed is then printed on `errors` once the run
// starts). Returns the exit status: 0, or 1 after a one-line
// message on `errors` when a saved game is refused, a file cannot be written
// or a match stops making progress.
int RunArena(const ArenaOptions& options, std::uint32_t seed, std::FILE* summary,
             std::FILE* errors);

}  // namespace hexalume::arena
