#pragma once

#include <cstdio>
#include <vector>

#include "opponent/ComputerOpponent.h"
#include "rules/Match.h"
#include "tools/arena/ArenaLog.h"
#include "tools/arena/ArenaOptions.h"

namespace hexalume::arena {

// What the summary counts per seat over the matches played.
struct SeatTally {
    int wins = 0;
    long long lowestSum = 0;
};

// The `over` line and one `result` line per seat of a finished match, and
// the seats' wins and lowest scores added to `tally`.
void LogResults(const Match& match, ArenaLog& log, std::vector<SeatTally>& tally);

// The strongest level's search limits the options ask for.
SearchLimits LevelFourLimits(const ArenaOptions& options);

// The human summary: per level its decisions (and the strongest level's
// rollouts), ending with the `decisions` line over all of them.
void PrintSummary(std::FILE* out, const std::vector<int>& levels,
                  const std::vector<SeatTally>& tally, int played,
                  const ComputerOpponent& opponent);

}  // namespace hexalume::arena
