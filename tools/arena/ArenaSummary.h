#pragma once

#include <cstdio>
#include <vector>

#include "opponent/ComputerOpponent.h"
#include "rules/Match.h"
#include "tools/arena/ArenaLog.h"

namespace hexalume::arena {

// What the summary counts per seat over the matches played.
struct SeatTally {
    int wins = 0;
    long long lowestSum = 0;
};

// The `over` line and one `result` line per seat of a finished match, and
// the seats' wins and lowest scores added to `tally`.
void LogResults(const Match& match, ArenaLog& log, std::vector<SeatTally>& tally);

// The human summary, ending with the `decisions` line.
void PrintSummary(std::FILE* out, const std::vector<int>& levels,
                  const std::vector<SeatTally>& tally, int played, const DecisionStats& stats);

}  // namespace hexalume::arena
