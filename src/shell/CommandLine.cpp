/*
 * Defines the options the program accepts and turns a parsed command line into CommandLineOptions.
 * DescribeCommandLine has to run before the parser does, ReadCommandLine after it. The two are
 * tied by name and type: a name looked up in the second must stand in the table of the first, with
 * a wxString read for a string entry and a long for a number entry.
 */
#include "shell/CommandLine.h"

namespace hexalume {

void DescribeCommandLine(wxCmdLineParser& parser) {
    // Each name is both the short and the long form, so -host and --host both work. No entry is
    // mandatory and none takes plain parameters, so a stray word makes parsing fail. Hidden
    // entries parse like the others but stay out of the usage text.
    static const wxCmdLineEntryDesc kEntries[] = {
        {wxCMD_LINE_SWITCH, "host", "host", "Host of the game", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_OPTION, "name", "name", "player name", wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "players", "players", "number of players", wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_SWITCH, "team", "team", "team match", wxCMD_LINE_VAL_NONE, 0},
        {wxCMD_LINE_OPTION, "password", "password", "password for the game", wxCMD_LINE_VAL_STRING,
         0},
        {wxCMD_LINE_OPTION, "join", "join", "join server with given ip", wxCMD_LINE_VAL_STRING, 0},
        {wxCMD_LINE_OPTION, "timelimit", "timelimit", "timelimit option (0 - 4)",
         wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_OPTION, "ai1", "ai1", "difficulty for ai player 1", wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_OPTION, "ai2", "ai2", "difficulty for ai player 2", wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_OPTION, "ai3", "ai3", "difficulty for ai player 3", wxCMD_LINE_VAL_NUMBER, 0},
        {wxCMD_LINE_OPTION, "seed", "seed", "fixed seed of the generator (tests)",
         wxCMD_LINE_VAL_NUMBER, wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_SWITCH, "nointro", "nointro", "no intro movies (tests)", wxCMD_LINE_VAL_NONE,
         wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_OPTION, "autoquit", "autoquit", "quit this many ms after the menu (tests)",
         wxCMD_LINE_VAL_NUMBER, wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_SWITCH, "timing", "timing", "print the start-up time (measurements)",
         wxCMD_LINE_VAL_NONE, wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_OPTION, "gameport", "gameport", "game port (tests)", wxCMD_LINE_VAL_NUMBER,
         wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_OPTION, "discoveryport", "discoveryport", "discovery port (tests)",
         wxCMD_LINE_VAL_NUMBER, wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_OPTION, "searchport", "searchport", "port searches go to (tests)",
         wxCMD_LINE_VAL_NUMBER, wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_SWITCH, "loopback", "loopback", "network play on this machine only (tests)",
         wxCMD_LINE_VAL_NONE, wxCMD_LINE_HIDDEN},
        {wxCMD_LINE_SWITCH, "trace", "trace", "network play on standard output (tests)",
         wxCMD_LINE_VAL_NONE, wxCMD_LINE_HIDDEN},
        wxCMD_LINE_DESC_END};
    parser.SetDesc(kEntries);
    // On Windows the toolkit would otherwise accept "/" as a switch character too.
    parser.SetSwitchChars("-");
}

CommandLineOptions ReadCommandLine(const wxCmdLineParser& parser) {
    CommandLineOptions options;
    options.hostRequested = parser.Found("host");
    wxString text;
    if (parser.Found("join", &text)) {
        options.joinRequested = true;
        options.serverAddress = text.utf8_string();
    }
    if (parser.Found("name", &text)) {
        options.nameGiven = true;
        options.name = CutToCharacters(text.utf8_string(), kMaxNameLength);
    }
    // Found writes the number only when the option is present, so the flag tells a typed value
    // from the default.
    options.playersGiven = parser.Found("players", &options.playerCount);
    options.teamRequested = parser.Found("team");
    if (parser.Found("password", &text)) {
        options.password = text.utf8_string();
    }
    options.timeLimitGiven = parser.Found("timelimit", &options.timeLimit);
    static constexpr const char* kComputerNames[3] = {"ai1", "ai2", "ai3"};
    for (std::size_t i = 0; i < 3; ++i) {
        options.computerLevelGiven[i] = parser.Found(kComputerNames[i], &options.computerLevels[i]);
    }
    long seed = 0;
    if (parser.Found("seed", &seed)) {
        // The cast wraps modulo 2^32, so -1 becomes 4294967295. A given 0 still counts as a seed,
        // because the field is tested for presence.
        options.seed = static_cast<std::uint32_t>(seed);
    }
    options.noIntro = parser.Found("nointro");
    // The result is not needed: without the option the field keeps its default, and the quit timer
    // starts only for a value above 0.
    parser.Found("autoquit", &options.autoQuitMs);
    options.reportTiming = parser.Found("timing");
    const auto port = [&parser](const char* name, std::optional<std::uint16_t>& value) {
        long number = 0;
        // The range is tested before the cast, which would turn 65536 into 0. A number outside it
        // leaves the optional as it was, as if the option were missing.
        if (parser.Found(name, &number) && number >= 0 && number <= 65535) {
            value = static_cast<std::uint16_t>(number);
        }
    };
    port("gameport", options.gamePort);
    port("discoveryport", options.discoveryPort);
    port("searchport", options.searchPort);
    options.loopback = parser.Found("loopback");
    options.trace = parser.Found("trace");
    return options;
}

}  // namespace hexalume
