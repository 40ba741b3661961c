#pragma once

#include <cstdint>
#include <cstdio>

#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {

// One side of a network match, without a window: --host opens the lobby with
// its computer seats and starts the match once every remote seat holds an
// introduced player; --join asks the host at the address about its game,
// joins and plays its own seat. The computer opponent decides for this
// process's own seat through the path a person's clicks take. Writes the log
// of the match as this process saw it; the `fill`, `move`, `over` and
// `result` lines are the same on every side. Returns 0 when the match was
// played to its end, 1 after one line on `errors` when this process was
// refused, could not host or connect, or the match was lost.
int RunNetworkArena(const ArenaOptions& options, std::uint32_t seed, std::FILE* summary,
                    std::FILE* errors);

}  // namespace hexalume::arena
