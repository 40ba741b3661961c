#pragma once

#include <cstdint>
#include <string_view>

#include "config/ConfigFiles.h"
#include "shell/StartupLog.h"

namespace hexalume {

class Match;

// Sets up a freshly created match for its first game from the settings: the
// copied switches, the time limit, the mode and the seats with their computer levels,
// computer seats named "Computer 1", "Computer 2", ... in seat order, human
// seats named by their player profiles (the last player of the seat, else
// `userName` for seat 0, else "Player <seat + 1>"). Hosting requested on the
// command line borrows that setup for network play and gives the match the
// command line's "timelimit". The caller then starts the game with
// Match::NewMatch.
void ConfigureNewMatch(Match& match, const Settings& settings, const CommandLineOptions& options,
                       std::string_view userName);

// The settings to store at exit: `settings` with the player's own setup as
// the match keeps it (Match::OwnSetup: switches, time-limit level, seats,
// team) and the ask-names switch.
Settings LiveSettings(const Settings& settings, const Match& match);

// A volume the settings dialog asks for, kept within 10..100; true when the
// stored value changed.
bool ApplyVolume(int requested, std::int32_t& stored);

}  // namespace hexalume
