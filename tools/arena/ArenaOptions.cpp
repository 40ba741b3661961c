/*
 * Turns the command line into ArenaOptions, or into a one-line error at the first fault found. A
 * single pass over the arguments converts and range-checks most values on the spot and notes which
 * options appeared. Rules about combinations wait until that pass is done, because options may
 * come in any order and the role decides what else is allowed. The seat list is also parsed last,
 * since only a host may leave seats to remote players.
 */
#include "tools/arena/ArenaOptions.h"

#include <cstdint>

namespace hexalume::arena {

namespace {

// Highest level --seats and --level accept. The error messages spell the range out, so they must
// change along with it.
constexpr std::uint64_t kMostLevel = 4;

// A whole decimal number without sign, saturating above `limit` so that any
// overlong value is still recognised as out of range.
bool ParseUnsigned(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
    // Without this check an empty text would pass as 0, since the loop would find no bad
    // character.
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Clamping at every digit keeps the next multiplication far from overflowing, and a value
        // once above the limit stays above it. With limit 255, "2560" reaches 256, then 2560,
        // which is cut back to 256 and refused.
        if (value > limit) {
            value = limit + 1;
        }
    }
    return value <= limit;
}

// Four numbers 0..255 separated by dots.
bool IsDottedAddress(const std::string& text) {
    std::size_t start = 0;
    for (int part = 0; part < 4; ++part) {
        // The last part runs to the end of the text, so surplus parts land in it: "1.2.3.4.5"
        // leaves "4.5", which fails on its dot.
        const std::size_t dot = part < 3 ? text.find('.', start) : text.size();
        if (dot == std::string::npos) {
            return false;
        }
        std::uint64_t value = 0;
        const std::string item = text.substr(start, dot - start);
        // The length check refuses zero-padded parts such as "0001", which ParseUnsigned alone
        // would read as 1. Empty parts, as in "1..2.3", fail in ParseUnsigned.
        if (item.size() > 3 || !ParseUnsigned(item, 255, value)) {
            return false;
        }
        start = dot + 1;
    }
    return true;
}

// The items of --seats: levels 1..3, and with `remote` an "R" for a seat a
// remote player takes (as 0).
bool ParseSeats(const std::string& value, bool remote, std::vector<int>& levels,
                std::string& error) {
    levels.clear();
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = value.find(',', start);
        // Without a further comma the count is huge and substr cuts it at the end of the text.
        // After a trailing comma, as in "1,", start equals the length and the item is empty, so it
        // is refused as a level.
        const std::string item = value.substr(start, comma - start);
        std::uint64_t level = 0;
        if (remote && item == "R") {
            level = 0;
        } else if (!ParseUnsigned(item, kMostLevel, level) || level < 1) {
            error = remote ? "a seat must be 1, 2, 3, 4 or R: '" + item + "'"
                           : "skill level must be 1, 2, 3 or 4: '" + item + "'";
            return false;
        }
        levels.push_back(static_cast<int>(level));
        if (levels.size() > 4) {
            error = "at most four seats";
            return false;
        }
        if (comma == std::string::npos) {
            return true;
        }
        start = comma + 1;
    }
}

}  // namespace

// On failure `options` may be partly filled and must not be used; `error` is set only then. When
// an option with a value is repeated, the last one wins.
bool ParseArenaOptions(const std::vector<std::string>& args, ArenaOptions& options,
                       std::string& error) {
    options = ArenaOptions{};
    // Optional, so that a missing --seats can be told from an empty one. The text is kept unparsed
    // because --host may still follow it.
    std::optional<std::string> seats;
    bool gamesGiven = false;
    bool levelGiven = false;
    int level = 0;
    bool nameGiven = false;
    bool networkOnly = false;  // an option of network matches was given
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--team") {
            options.team = true;
            continue;
        }
        if (arg == "--host") {
            options.role = ArenaRole::Host;
            continue;
        }
        // This list and the chain of branches below must agree: the final else takes whatever is
        // left as --bind, so a name added only here would have its value checked as an address.
        const bool takesValue = arg == "--seats" || arg == "--seed" || arg == "--games" ||
                                arg == "--log" || arg == "--save" || arg == "--data" ||
                                arg == "--load" || arg == "--level" || arg == "--stop-after" ||
                                arg == "--join" || arg == "--name" || arg == "--password" ||
                                arg == "--port" || arg == "--think" || arg == "--bind" ||
                                arg == "--rollouts" || arg == "--budget";
        if (!takesValue) {
            error = "unknown option: " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return false;
        }
        // The next argument is taken whatever it looks like: "--log --save" makes "--save" the log
        // path.
        const std::string& value = args[++i];
        if (arg == "--seats") {
            seats = value;
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseUnsigned(value, 4294967295u, seed)) {
                error = "seed must be a number from 0 to 4294967295: '" + value + "'";
                return false;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--games") {
            std::uint64_t games = 0;
            // The ceiling keeps the value within int for the cast below.
            if (!ParseUnsigned(value, 1000000000u, games) || games < 1) {
                error = "games must be a whole number of at least 1: '" + value + "'";
                return false;
            }
            options.games = static_cast<int>(games);
            gamesGiven = true;
        } else if (arg == "--level") {
            std::uint64_t parsed = 0;
            if (!ParseUnsigned(value, kMostLevel, parsed) || parsed < 1) {
                error = "skill level must be 1, 2, 3 or 4: '" + value + "'";
                return false;
            }
            level = static_cast<int>(parsed);
            levelGiven = true;
        } else if (arg == "--rollouts") {
            // Neither --rollouts nor --budget sets networkOnly, so both are accepted in every
            // role.
            std::uint64_t rollouts = 0;
            if (!ParseUnsigned(value, 10000000u, rollouts) || rollouts < 1) {
                error = "rollouts must be a whole number from 1 to 10000000: '" + value + "'";
                return false;
            }
            options.rollouts = static_cast<int>(rollouts);
        } else if (arg == "--budget") {
            std::uint64_t ms = 0;
            if (!ParseUnsigned(value, 600000u, ms) || ms < 1) {
                error = "budget must be a number of milliseconds from 1 to 600000: '" + value + "'";
                return false;
            }
            options.budgetMs = static_cast<int>(ms);
        } else if (arg == "--stop-after") {
            std::uint64_t placements = 0;
            // 0 is refused because a stopAfter of 0 means never stopping, and the check for
            // network roles below reads it as not given.
            if (!ParseUnsigned(value, 1000000000u, placements) || placements < 1) {
                error = "stop-after must be a whole number of at least 1: '" + value + "'";
                return false;
            }
            options.stopAfter = static_cast<int>(placements);
        } else if (arg == "--load") {
            // An empty loadPath means that no game is loaded, so an empty value would silently
            // start new matches instead.
            if (value.empty()) {
                error = "missing value for --load";
                return false;
            }
            options.loadPath = value;
        } else if (arg == "--log") {
            options.logPath = value;
        } else if (arg == "--save") {
            options.savePath = value;
        } else if (arg == "--data") {
            options.dataDir = value;
        } else if (arg == "--join") {
            if (value.empty()) {
                error = "missing value for --join";
                return false;
            }
            options.role = ArenaRole::Join;
            options.joinAddress = value;
        } else if (arg == "--name") {
            options.name = value;
            nameGiven = true;
            networkOnly = true;
        } else if (arg == "--password") {
            options.password = value;
            networkOnly = true;
        } else if (arg == "--port") {
            std::uint64_t port = 0;
            if (!ParseUnsigned(value, 65534, port) || port < 1) {
                error = "port must be a number from 1 to 65534: '" + value + "'";
                return false;
            }
            options.port = static_cast<std::uint16_t>(port);
            networkOnly = true;
        } else if (arg == "--think") {
            std::uint64_t ms = 0;
            // Unlike --budget, 0 is accepted here.
            if (!ParseUnsigned(value, 600000, ms)) {
                error = "think must be a number of milliseconds up to 600000: '" + value + "'";
                return false;
            }
            options.thinkMs = static_cast<int>(ms);
            networkOnly = true;
        } else {
            if (!IsDottedAddress(value)) {
                error = "bind must be a dotted IPv4 address: '" + value + "'";
                return false;
            }
            options.bindAddress = value;
            networkOnly = true;
        }
    }
    const bool local = options.role == ArenaRole::Local;
    if (local && networkOnly) {
        error = "--name, --password, --port, --think and --bind go with --host or --join";
        return false;
    }
    if (!local) {
        // One match over the network: nothing of the local runs goes with it.
        if (!options.loadPath.empty() || gamesGiven || !options.savePath.empty() ||
            options.stopAfter > 0) {
            error = "--host and --join take no --load, --games, --save or --stop-after";
            return false;
        }
    }
    if (options.role == ArenaRole::Join) {
        if (seats || options.team) {
            error = "--join takes no --seats or --team: the host decides";
            return false;
        }
        // The name must be both given and non-empty, so `--name ""` is refused as well.
        if (!nameGiven || options.name.empty() || !levelGiven) {
            error = "--join needs --name and --level";
            return false;
        }
        options.joinLevel = level;
        return true;
    }
    // Only a local run gets here with a load path: joining has returned, and hosting with --load
    // was refused above.
    if (!options.loadPath.empty()) {
        // The saved game brings its own seats and mode: one match, continued.
        if (seats || options.team || gamesGiven) {
            error = "--load takes no --seats, --team or --games";
            return false;
        }
        // Without --level, loadLevel keeps the default it got from the reset at the top.
        if (levelGiven) {
            options.loadLevel = level;
        }
        return true;
    }
    // The two uses of --level have returned by now, so here it is left over from a local run or a
    // host, whose levels come from --seats.
    if (levelGiven) {
        error = "--level only goes with --load or --join";
        return false;
    }
    if (!seats) {
        error = "missing --seats";
        return false;
    }
    const bool host = options.role == ArenaRole::Host;
    if (!ParseSeats(*seats, host, options.levels, error)) {
        return false;
    }
    // The first seat must be played by the host itself: "2,R" passes, "R,2" does not. A local run
    // may have a single seat.
    if (host && (options.levels.size() < 2 || options.levels.front() == 0)) {
        error = "--host needs two to four seats, the first a level 1, 2, 3 or 4";
        return false;
    }
    // Remote seats count too, so a host may use --team with "1,R,2,R".
    if (options.team && options.levels.size() != 4) {
        error = "--team needs exactly four seats";
        return false;
    }
    return true;
}

}  // namespace hexalume::arena
