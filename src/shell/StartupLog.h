#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hexalume {

// What the command line asked for. Options not given keep these defaults;
// the "given" flags decide what the start-up log repeats.
struct CommandLineOptions {
    bool hostRequested = false;
    bool joinRequested = false;
    std::string serverAddress;
    bool nameGiven = false;
    std::string name;  // cut to kMaxNameLength characters
    bool playersGiven = false;
    long playerCount = 4;
    std::string password;  // accepted and kept, never logged
    bool teamRequested = false;
    bool timeLimitGiven = false;
    long timeLimit = 0;
    std::array<bool, 3> computerLevelGiven{};
    std::array<long, 3> computerLevels{};

    // Test aids, hidden from the usage text: a fixed seed for the generator,
    // no intro movies, quitting a while after the main menu is shown, and a
    // line on standard output with the start-up time.
    std::optional<std::uint32_t> seed;
    bool noIntro = false;
    long autoQuitMs = 0;
    bool reportTiming = false;
    // Network test aids: the game and discovery ports (0 = any free one),
    // the port searches go to, and play on this machine only (loopback
    // addresses for listening and searching).
    std::optional<std::uint16_t> gamePort;
    std::optional<std::uint16_t> discoveryPort;
    std::optional<std::uint16_t> searchPort;
    bool loopback = false;
    // Lines on standard output about network play (see NetworkTrace).
    bool trace = false;
};

inline constexpr std::size_t kMaxNameLength = 14;
inline constexpr const char* kStartupLogFileName = "logfile.txt";
// Stands for the password wherever the arguments are repeated.
inline constexpr const char* kPasswordMask = "********";

// The first part of the log: every argument (the program path first), each
// followed by one space, with the value of "-password" masked, then a line feed.
std::string LoggedArguments(const std::vector<std::string>& arguments);

// The whole log: the arguments, then what was understood ("host", the server
// address, the name, "players: N", "team", "timelimit: N", "aiK: N"), each
// only if given and each followed by one space; no final line feed. The
// password never appears.
std::string BuildStartupLog(const std::vector<std::string>& arguments,
                            const CommandLineOptions& options);

// Creates (or truncates) the log and writes it as plain bytes; false with
// errno's reason in `error` when the file cannot be written.
bool WriteStartupLog(const std::string& path, const std::string& content, std::string& error);

// The first `count` characters of a UTF-8 text (never splitting a character).
std::string CutToCharacters(const std::string& text, std::size_t count);

}  // namespace hexalume
