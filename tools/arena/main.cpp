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
    std::uint32_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        seed = hexalume::platform::TickCount();
        std::fprintf(stderr, "seed %u\n", static_cast<unsigned>(seed));
    }
    std::FILE* summary = options.logPath == "-" ? stderr : stdout;
    return hexalume::arena::RunArena(options, seed, summary, stderr);
}
