#include "tools/arena/Arena.h"

#include <string>
#include <vector>

#include "opponent/ComputerOpponent.h"
#include "rules/Match.h"
#include "rules/SavedGame.h"
#include "rules/SavedGameCheck.h"
#include "rules/files/SavedGameFiles.h"
#include "tools/arena/ArenaLog.h"
#include "tools/arena/ArenaOutput.h"
#include "tools/arena/ArenaSummary.h"
#include "tools/arena/NetworkArena.h"

namespace hexalume::arena {

namespace {

// A match makes progress at every poll; this many idle polls in a row mean
// it never will.
constexpr int kIdlePollLimit = 3;
// No match has more than 81 placements, each taking a poll or two: far more
// polls than that mean a match that goes round in circles.
constexpr int kPollLimit = 10000;

enum class Outcome { Over, Stopped, Stalled };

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

// Polls until the match ends, stops after `stopAfter` placements (0: never)
// or makes no more progress.
Outcome PlayOn(Match& match, ArenaLog& log, int stopAfter) {
    log.TakeProgress();
    int idle = 0;
    for (int polls = 0; !match.IsMatchOver(); ++polls) {
        if (stopAfter > 0 && log.Placements() >= stopAfter) {
            return Outcome::Stopped;
        }
        if (idle >= kIdlePollLimit || polls >= kPollLimit) {
            return Outcome::Stalled;
        }
        match.Poll();
        idle = log.TakeProgress() ? 0 : idle + 1;
    }
    return Outcome::Over;
}

// The saved game of --load, made ready to be played by computer seats of the
// asked level; false after a one-line message when it cannot be continued.
bool ReadContinuation(const ArenaOptions& options, SavedGameRecord& record, std::FILE* errors) {
    if (!LoadGameFile(options.loadPath, record)) {
        std::fprintf(errors, "hexalume-arena: cannot load '%s': not a readable saved game\n",
                     options.loadPath.c_str());
        return false;
    }
    const std::string fault = SavedGameFault(record);
    if (!fault.empty()) {
        std::fprintf(errors, "hexalume-arena: refused '%s': %s\n", options.loadPath.c_str(),
                     fault.c_str());
        return false;
    }
    for (SavedSeat& seat : record.seats) {
        seat.kind = options.loadLevel;
    }
    record.computerWaitsForClick = 0;
    return true;
}

}  // namespace

int RunArena(const ArenaOptions& options, std::uint32_t seed, std::FILE* summary,
             std::FILE* errors) {
    if (options.role != ArenaRole::Local) {
        return RunNetworkArena(options, seed, summary, errors);
    }
    const bool continuing = !options.loadPath.empty();
    SavedGameRecord loaded;
    if (continuing && !ReadContinuation(options, loaded, errors)) {
        return 1;
    }
    AnnounceSeed(options, seed, errors);
    ArenaLogFile logFile;
    if (!logFile.Open(options.logPath, errors)) {
        return 1;
    }

    ArenaLog log(logFile.File());
    ComputerOpponent opponent;
    opponent.SetLevelFourLimits(LevelFourLimits(options));
    opponent.KeepDecisionTimes();
    // No storage: a headless run leaves no profiles, highscores or undo files.
    Match match(seed);
    match.SetObserver(&log);
    match.SetComputerPlayer(&opponent);

    const int seats = continuing ? static_cast<int>(loaded.seats.size())
                                 : static_cast<int>(options.levels.size());
    const std::vector<int> levels =
        continuing ? std::vector<int>(static_cast<std::size_t>(seats), options.loadLevel)
                   : options.levels;
    const int games = continuing ? 1 : options.games;
    std::vector<SeatTally> tally(static_cast<std::size_t>(seats));
    log.Header(seed);
    int played = 0;
    if (!continuing) {
        SetUpSeats(match, options);
    }
    for (int number = 1; number <= games; ++number) {
        const int mode = continuing ? loaded.mode : static_cast<int>(match.Mode());
        log.MatchStart(number, seats, mode, levels);
        log.ResetMatch();
        if (!continuing) {
            match.NewMatch();
        } else if (!match.Load(loaded, false)) {
            std::fprintf(errors, "hexalume-arena: refused '%s'\n", options.loadPath.c_str());
            return 1;
        }
        const Outcome outcome = PlayOn(match, log, number == games ? options.stopAfter : 0);
        if (outcome == Outcome::Stalled) {
            std::fprintf(errors,
                         "hexalume-arena: match %d stopped making progress: seat %d on turn in "
                         "round %d\n",
                         number, match.CurrentSeat(), match.Round());
            return 1;
        }
        if (outcome == Outcome::Over) {
            LogResults(match, log, tally);
            ++played;
        }
    }

    if (!logFile.Finish(log.Ok(), errors)) {
        return 1;
    }
    if (!options.savePath.empty()) {
        // Arena matches are saved as untimed; a continuation as it stands.
        for (int seat = 0; seat < seats && !continuing; ++seat) {
            match.SetRemainingTime(seat, 0);
        }
        if (!SaveMatchToPath(match, options.savePath)) {
            std::fprintf(errors, "hexalume-arena: cannot write saved game '%s'\n",
                         options.savePath.c_str());
            return 1;
        }
    }
    PrintSummary(summary, levels, tally, played, opponent);
    return 0;
}

}  // namespace hexalume::arena
