/*
 * Parses the command line, settles the seed and lets RunArena's result become the exit code; a
 * usage error ends with 2 before anything runs.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "platform/Platform.h"
#include "tools/arena/Arena.h"
#include "tools/arena/ArenaOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    hexalume::arena::ArenaOptions options;
    std::string error;
    if (!hexalume::arena::ParseArenaOptions(args, options, error)) {
        std::fprintf(stderr, "hexalume-arena: %s\n", error.c_str());
        return 2;
    }
    const std::uint32_t seed = options.seed ? *options.seed : hexalume::platform::TickCount();
    // A log on standard output moves the summary to stderr, keeping the two apart.
    std::FILE* summary = options.logPath == "-" ? stderr : stdout;
    return hexalume::arena::RunArena(options, seed, summary, stderr);
}
