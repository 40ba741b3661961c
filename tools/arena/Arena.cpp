#include "tools/arena/Arena.h"

#include <memory>
#include <vector>

#include "opponent/ComputerOpponent.h"
#include "rules/Match.h"
#include "tools/arena/ArenaLog.h"

namespace hexalume::arena {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// A match makes progress at every poll; this many idle polls in a row mean
// it never will.
constexpr int kIdlePollLimit = 3;

struct SeatTally {
    int wins = 0;
    long long lowestSum = 0;
};

void SetUpSeats(Match& match, const ArenaOptions& options) {
    const int seats = static_cast<int>(options.levels.size());
    match.RemoveAllSeats();
    match.SetMode(options.team ? MatchMode::Team
                               : (seats == 1 ? MatchMode::Solo : MatchMode::Normal));
    for (int seat = 0; seat < seats; ++seat) {
        match.AddSeat();
        match.SetSeatKind(seat, options.levels[static_cast<std::size_t>(seat)]);
        match.SetSeatName(seat, "Computer " + std::to_string(seat + 1));
    }
    match.SetTimeLimit(seats, 0);
    match.SetHideRacks(false);
    match.SetComputerWaitsForClick(false);
}

void PrintSummary(std::FILE* out, const ArenaOptions& options, const std::vector<SeatTally>& tally,
                  int played, const DecisionStats& stats) {
    std::fprintf(out, "matches %d\n", played);
    for (std::size_t seat = 0; seat < tally.size(); ++seat) {
        const double meanLowest =
            played > 0 ? static_cast<double>(tally[seat].lowestSum) / played : 0.0;
        std::fprintf(out, "seat %zu level %d wins %d mean_lowest %.2f\n", seat,
                     options.levels[seat], tally[seat].wins, meanLowest);
    }
    const double mean =
        stats.decisions > 0 ? stats.totalMs / static_cast<double>(stats.decisions) : 0.0;
    const double cpuMean =
        stats.decisions > 0 ? stats.totalCpuMs / static_cast<double>(stats.decisions) : 0.0;
    std::fprintf(out, "processor time per decision: mean_ms %.3f max_ms %.3f\n", cpuMean,
                 stats.maxCpuMs);
    std::fprintf(out, "decisions %llu mean_ms %.3f max_ms %.3f\n",
                 static_cast<unsigned long long>(stats.decisions), mean, stats.maxMs);
}

}  // namespace

int RunArena(const ArenaOptions& options, std::uint32_t seed, std::FILE* summary,
             std::FILE* errors) {
    FilePtr ownedLog;
    std::FILE* logFile = nullptr;
    if (options.logPath == "-") {
        logFile = stdout;
    } else if (!options.logPath.empty()) {
        ownedLog.reset(std::fopen(options.logPath.c_str(), "wb"));
        if (!ownedLog) {
            std::fprintf(errors, "hexalume-arena: cannot write log '%s'\n",
                         options.logPath.c_str());
            return 1;
        }
        logFile = ownedLog.get();
    }

    ArenaLog log(logFile);
    ComputerOpponent opponent;
    Match match(seed);
    // A headless run leaves no settings, profiles, highscores or undo files.
    match.SetFileWriting(false);
    match.SetObserver(&log);
    match.SetComputerPlayer(&opponent);
    SetUpSeats(match, options);

    const int seats = static_cast<int>(options.levels.size());
    std::vector<SeatTally> tally(static_cast<std::size_t>(seats));
    log.Header(seed);
    int played = 0;
    for (int number = 1; number <= options.games; ++number) {
        log.MatchStart(number, seats, static_cast<int>(match.Mode()), options.levels);
        log.ResetMatch();
        match.NewMatch();
        log.TakeProgress();
        int idle = 0;
        while (!match.IsMatchOver() && idle < kIdlePollLimit) {
            match.Poll();
            idle = log.TakeProgress() ? 0 : idle + 1;
        }
        if (!match.IsMatchOver()) {
            std::fprintf(errors, "hexalume-arena: match %d stopped making progress\n", number);
            return 1;
        }
        log.Over(log.OverRound() >= 0 ? log.OverRound() : match.Round());
        for (int seat = 0; seat < seats; ++seat) {
            const ScoreTrack& track = match.TrackOf(seat);
            const int rank = match.RankOf(seat);
            log.Result(seat, track.Scores(), rank);
            tally[static_cast<std::size_t>(seat)].wins += rank == 1 ? 1 : 0;
            tally[static_cast<std::size_t>(seat)].lowestSum += track.Lowest();
        }
        ++played;
    }

    if (logFile != nullptr && std::fflush(logFile) != 0) {
        std::fprintf(errors, "hexalume-arena: cannot write log '%s'\n", options.logPath.c_str());
        return 1;
    }
    if (!log.Ok() || (ownedLog && std::fclose(ownedLog.release()) != 0)) {
        std::fprintf(errors, "hexalume-arena: cannot write log '%s'\n", options.logPath.c_str());
        return 1;
    }
    if (!options.savePath.empty()) {
        for (int seat = 0; seat < seats; ++seat) {
            match.SetRemainingTime(seat, 0);
        }
        if (!match.SaveToPath(options.savePath)) {
            std::fprintf(errors, "hexalume-arena: cannot write saved game '%s'\n",
                         options.savePath.c_str());
            return 1;
        }
    }
    PrintSummary(summary, options, tally, played, opponent.Stats());
    return 0;
}

}  // namespace hexalume::arena
