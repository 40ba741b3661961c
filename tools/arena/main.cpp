#include <cstdio>
#include <string>
#include <vector>

#include "tools/arena/ArenaOptions.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    hexalume::arena::ArenaOptions options;
    std::string error;
    if (!hexalume::arena::ParseArenaOptions(args, options, error)) {
        std::fprintf(stderr, "hexalume-arena: %s\n", error.c_str());
        return 2;
    }
    return 0;
}
