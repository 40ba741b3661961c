#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {

// Plays the matches `options` asks for with computer seats only, writing the
// log and the saved game it names and the summary to `summary`. `seed` is
// the generator's seed (the caller resolves a missing --seed). Returns the
// exit status: 0, or 1 after a one-line message on `errors` when a file
// cannot be written or a match stops making progress.
int RunArena(const ArenaOptions& options, std::uint32_t seed, std::FILE* summary,
             std::FILE* errors);

}  // namespace hexalume::arena
