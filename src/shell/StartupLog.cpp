/*
 * Builds the text of the start-up log, writes it to disk, and cuts UTF-8 text to a number of
 * characters. BuildStartupLog begins with the arguments as LoggedArguments returns them, password
 * masked, and appends the parsed options that were given. WriteStartupLog saves whatever text it
 * is handed. Nothing here keeps state between calls.
 */
#include "shell/StartupLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace hexalume {

namespace {

constexpr std::string_view kPasswordSwitch = "-password";

void AppendWithSpace(std::string& out, const std::string& text) {
    out += text;
    out += ' ';
}

std::string Numbered(const char* label, long value) {
    return std::string(label) + ": " + std::to_string(value);
}

}  // namespace

std::string LoggedArguments(const std::vector<std::string>& arguments) {
    std::string out;
    bool maskNext = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Tested before anything else, so the argument after a bare switch is masked whatever it
        // looks like, even a second "-password".
        if (maskNext) {
            AppendWithSpace(out, kPasswordMask);
            maskNext = false;
            continue;
        }
        // Index 0 is the program path and is never read as a switch.
        if (i > 0 && argument == kPasswordSwitch) {
            maskNext = true;
            AppendWithSpace(out, argument);
            continue;
        }
        // The value may also be attached: "-password=x", "-password:x", "-passwordx".
        if (i > 0 && argument.size() > kPasswordSwitch.size() &&
            std::string_view(argument).substr(0, kPasswordSwitch.size()) == kPasswordSwitch) {
            std::string masked(kPasswordSwitch);
            // A separator is repeated, but any other character already belongs to the value:
            // "-password=x" gives "-password=********" and "-passwordx" gives "-password********".
            const char separator = argument[kPasswordSwitch.size()];
            if (separator == '=' || separator == ':') {
                masked += separator;
            }
            AppendWithSpace(out, masked + kPasswordMask);
            continue;
        }
        AppendWithSpace(out, argument);
    }
    out += '\n';
    return out;
}

std::string BuildStartupLog(const std::vector<std::string>& arguments,
                            const CommandLineOptions& options) {
    std::string out = LoggedArguments(arguments);
    if (options.hostRequested) {
        AppendWithSpace(out, "host");
    }
    if (options.joinRequested) {
        AppendWithSpace(out, options.serverAddress);
    }
    if (options.nameGiven) {
        AppendWithSpace(out, options.name);
    }
    if (options.playersGiven) {
        AppendWithSpace(out, Numbered("players", options.playerCount));
    }
    if (options.teamRequested) {
        AppendWithSpace(out, "team");
    }
    if (options.timeLimitGiven) {
        AppendWithSpace(out, Numbered("timelimit", options.timeLimit));
    }
    static constexpr const char* kComputerLabels[3] = {"ai1", "ai2", "ai3"};
    for (std::size_t i = 0; i < 3; ++i) {
        if (options.computerLevelGiven[i]) {
            AppendWithSpace(out, Numbered(kComputerLabels[i], options.computerLevels[i]));
        }
    }
    return out;
}

bool WriteStartupLog(const std::string& path, const std::string& content, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(content.data(), 1, content.size(), file) == content.size();
    // fclose may change errno, so the reason for a failed write is saved first.
    const int writeErrno = errno;
    // Buffered bytes may reach the disk only here, so a full disk can show up as a failed close
    // after a good fwrite.
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        error = std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}

std::string CutToCharacters(const std::string& text, std::size_t count) {
    std::size_t characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character; any other byte starts one. With count
        // 2, "aéb" (4 bytes) is cut at index 3, where the third character starts, which leaves
        // "aé".
        if ((byte & 0xC0u) != 0x80u) {
            if (characters == count) {
                return text.substr(0, i);
            }
            ++characters;
        }
    }
    return text;
}

}  // namespace hexalume
