/*
 * Turns finished matches into log lines and running totals, then into the closing report.
 * LogResults adds each match to the caller's tally, and PrintSummary later divides those sums by
 * the number of matches played. Decision timings come from the opponent's own statistics instead,
 * so they are averaged per decision and not per match.
 */
#include "tools/arena/ArenaSummary.h"

namespace hexalume::arena {

void LogResults(const Match& match, ArenaLog& log, std::vector<SeatTally>& tally) {
    // A negative OverRound means the log holds no round for the end, so the match's current round
    // is used.
    log.Over(log.OverRound() >= 0 ? log.OverRound() : match.Round());
    for (int seat = 0; seat < match.SeatCount(); ++seat) {
        const ScoreTrack& track = match.TrackOf(seat);
        const int rank = match.RankOf(seat);
        log.Result(seat, track.Scores(), rank);
        // The tally is indexed without growing, so it must already have an entry for every seat of
        // the match.
        tally[static_cast<std::size_t>(seat)].wins += rank == 1 ? 1 : 0;
        tally[static_cast<std::size_t>(seat)].lowestSum += track.Lowest();
    }
}

SearchLimits LevelFourLimits(const ArenaOptions& options) {
    SearchLimits limits;
    limits.rollouts = options.rollouts;
    // A budget of 0 leaves the default that SearchLimits starts with.
    if (options.budgetMs > 0) {
        limits.budgetMs = options.budgetMs;
    }
    return limits;
}

void PrintSummary(std::FILE* out, const std::vector<int>& levels,
                  const std::vector<SeatTally>& tally, int played,
                  const ComputerOpponent& opponent) {
    const DecisionStats& stats = opponent.Stats();
    std::fprintf(out, "matches %d\n", played);
    for (std::size_t seat = 0; seat < tally.size(); ++seat) {
        // A lowestSum of 37 over 2 matches prints 18.50; with no matches it prints 0.00 instead of
        // dividing by zero.
        const double meanLowest =
            played > 0 ? static_cast<double>(tally[seat].lowestSum) / played : 0.0;
        std::fprintf(out, "seat %zu level %d wins %d mean_lowest %.2f\n", seat, levels[seat],
                     tally[seat].wins, meanLowest);
    }
    const double mean =
        stats.decisions > 0 ? stats.totalMs / static_cast<double>(stats.decisions) : 0.0;
    const double cpuMean =
        stats.decisions > 0 ? stats.totalCpuMs / static_cast<double>(stats.decisions) : 0.0;
    std::fprintf(out, "processor time per decision: mean_ms %.3f max_ms %.3f\n", cpuMean,
                 stats.maxCpuMs);
    for (int level = 1; level <= 4; ++level) {
        const DecisionStats& each = opponent.LevelStats(level);
        // Skipping a level without decisions also protects the division for its mean below.
        if (each.decisions == 0) {
            continue;
        }
        std::fprintf(out, "level %d decisions %llu mean_ms %.3f max_ms %.3f p95_ms %.3f\n", level,
                     static_cast<unsigned long long>(each.decisions),
                     each.totalMs / static_cast<double>(each.decisions), each.maxMs,
                     each.Percentile(0.95));
        if (each.rollouts > 0) {
            // Milliseconds become seconds: 2000 rollouts in 500 ms give 4000 per second.
            const double seconds = each.rolloutMs / 1000.0;
            std::fprintf(out, "level %d rollouts %llu per_second %.0f\n", level,
                         static_cast<unsigned long long>(each.rollouts),
                         seconds > 0 ? static_cast<double>(each.rollouts) / seconds : 0.0);
        }
    }
    std::fprintf(out, "decisions %llu mean_ms %.3f max_ms %.3f p95_ms %.3f\n",
                 static_cast<unsigned long long>(stats.decisions), mean, stats.maxMs,
                 stats.Percentile(0.95));
}

}  // namespace hexalume::arena
