#include "tools/arena/ArenaOptions.h"

#include <cstdint>

namespace hexalume::arena {

namespace {

// A whole decimal number without sign, saturating above `limit` so that any
// overlong value is still recognised as out of range.
bool ParseUnsigned(const std::string& text, std::uint64_t limit, std::uint64_t& value) {
    if (text.empty()) {
        return false;
    }
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit) {
            value = limit + 1;
        }
    }
    return value <= limit;
}

}  // namespace

bool ParseArenaOptions(const std::vector<std::string>& args, ArenaOptions& options,
                       std::string& error) {
    options = ArenaOptions{};
    bool seatsGiven = false;
    bool gamesGiven = false;
    bool levelGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--team") {
            options.team = true;
            continue;
        }
        const bool takesValue = arg == "--seats" || arg == "--seed" || arg == "--games" ||
                                arg == "--log" || arg == "--save" || arg == "--data" ||
                                arg == "--load" || arg == "--level" || arg == "--stop-after";
        if (!takesValue) {
            error = "unknown option: " + arg;
            return false;
        }
        if (i + 1 >= args.size()) {
            error = "missing value for " + arg;
            return false;
        }
        const std::string& value = args[++i];
        if (arg == "--seats") {
            seatsGiven = true;
            options.levels.clear();
            std::size_t start = 0;
            for (;;) {
                const std::size_t comma = value.find(',', start);
                const std::string item = value.substr(start, comma - start);
                std::uint64_t level = 0;
                if (!ParseUnsigned(item, 3, level) || level < 1) {
                    error = "skill level must be 1, 2 or 3: '" + item + "'";
                    return false;
                }
                options.levels.push_back(static_cast<int>(level));
                if (options.levels.size() > 4) {
                    error = "at most four seats";
                    return false;
                }
                if (comma == std::string::npos) {
                    break;
                }
                start = comma + 1;
            }
        } else if (arg == "--seed") {
            std::uint64_t seed = 0;
            if (!ParseUnsigned(value, 4294967295u, seed)) {
                error = "seed must be a number from 0 to 4294967295: '" + value + "'";
                return false;
            }
            options.seed = static_cast<std::uint32_t>(seed);
        } else if (arg == "--games") {
            std::uint64_t games = 0;
            if (!ParseUnsigned(value, 1000000000u, games) || games < 1) {
                error = "games must be a whole number of at least 1: '" + value + "'";
                return false;
            }
            options.games = static_cast<int>(games);
            gamesGiven = true;
        } else if (arg == "--level") {
            std::uint64_t level = 0;
            if (!ParseUnsigned(value, 3, level) || level < 1) {
                error = "skill level must be 1, 2 or 3: '" + value + "'";
                return false;
            }
            options.loadLevel = static_cast<int>(level);
            levelGiven = true;
        } else if (arg == "--stop-after") {
            std::uint64_t placements = 0;
            if (!ParseUnsigned(value, 1000000000u, placements) || placements < 1) {
                error = "stop-after must be a whole number of at least 1: '" + value + "'";
                return false;
            }
            options.stopAfter = static_cast<int>(placements);
        } else if (arg == "--load") {
            if (value.empty()) {
                error = "missing value for --load";
                return false;
            }
            options.loadPath = value;
        } else if (arg == "--log") {
            options.logPath = value;
        } else if (arg == "--save") {
            options.savePath = value;
        } else {
            options.dataDir = value;
        }
    }
    if (!options.loadPath.empty()) {
        // The saved game brings its own seats and mode: one match, continued.
        if (seatsGiven || options.team || gamesGiven) {
            error = "--load takes no --seats, --team or --games";
            return false;
        }
        return true;
    }
    if (levelGiven) {
        error = "--level only goes with --load";
        return false;
    }
    if (!seatsGiven) {
        error = "missing --seats";
        return false;
    }
    if (options.team && options.levels.size() != 4) {
        error = "--team needs exactly four seats";
        return false;
    }
    return true;
}

}  // namespace hexalume::arena
