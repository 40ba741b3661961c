#include "shell/MatchSetup.h"

#include <algorithm>
#include <string>

#include "rules/Match.h"

namespace hexalume {

void ConfigureNewMatch(Match& match, const Settings& settings, const CommandLineOptions& options,
                       std::string_view userName) {
    match.SetHideRacks(settings.hideRacks);
    match.SetComputerWaitsForClick(settings.computerWaitsForClick);
    match.SetAskNames(settings.askNames);

    // Reading the settings keeps the seat count in range; settings built in
    // code must still give a match the rules can play.
    const int seats = std::clamp<int>(settings.seatCount, 1, Match::kMaxSeats);
    const auto limit = [&match, seats](long level) {
        // Levels 1..3 switch the limit on; every other value leaves it off.
        match.SetTimeLimit(seats, level >= 1 && level <= 3 ? static_cast<int>(level) : 0);
    };
    limit(settings.timeLimitLevel);

    if (seats == 4 && settings.team) {
        match.SetMode(MatchMode::Team);
    } else if (seats == 1) {
        match.SetMode(MatchMode::Solo);
    } else {
        match.SetMode(MatchMode::Normal);
    }

    match.RemoveAllSeats();
    int computers = 0;
    for (int seat = 0; seat < seats; ++seat) {
        match.AddSeat();
        const int kind = seat == 0 ? 0 : settings.seatKinds[seat - 1];
        if (kind != 0 && match.SetSeatKind(seat, kind)) {
            match.SetSeatName(seat, "Computer " + std::to_string(++computers));
        } else {
            match.InitSeatProfile(seat, userName);
        }
    }
    // The command line's time limit is the network game's, not the player's.
    if (options.hostRequested) {
        match.BorrowSetup(SetupBorrower::Network);
        limit(options.timeLimit);
    }
}

Settings LiveSettings(const Settings& settings, const Match& match) {
    Settings live = settings;
    live.askNames = match.AskNames();
    // The tutorial or network play may hold the match: the player's own setup is kept.
    const LocalSetup own = match.OwnSetup();
    live.hideRacks = own.hideRacks;
    live.computerWaitsForClick = own.computerWaitsForClick;
    live.timeLimitLevel = own.timeLimitLevel;
    const int seats = static_cast<int>(own.seats.size());
    live.seatCount = seats;
    for (int seat = 1; seat <= 3; ++seat) {
        live.seatKinds[seat - 1] = seat < seats ? own.seats[seat].kind : 0;
    }
    live.team = own.mode == MatchMode::Team;
    return live;
}

bool ApplyVolume(int requested, std::int32_t& stored) {
    const std::int32_t volume = std::clamp(requested, 10, 100);
    if (volume == stored) {
        return false;
    }
    stored = volume;
    return true;
}

}  // namespace hexalume
