#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <future>
#include <string>

#include "tools/assetgen/Generators.h"

namespace {

bool MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST) {
        return true;
    }
    std::perror(path.c_str());
    return false;
}

}  // namespace

// Writes the game folder's data files into OUTDIR and creates its writable folders.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: hexalume-assets OUTDIR\n");
        return 2;
    }
    const std::string out = argv[1];
    bool ok = MakeFolder(out);
    for (const char* folder :
         {"Images", "Sfx", "Music", "Movie", "Data", "Saves", "Undo", "Highscores", "Player"}) {
        ok = MakeFolder(out + "/" + folder) && ok;
    }
    if (!ok) {
        return 1;
    }
    using namespace hexalume::assets;
    // Two cores: pictures on one, sound, movies and data on the other.
    auto pictures = std::async(std::launch::async, [&] { return GenerateImages(out); });
    bool rest = GenerateSounds(out);
    rest = GenerateMusic(out) && rest;
    rest = GenerateMovies(out) && rest;
    rest = GenerateData(out) && rest;
    ok = pictures.get() && rest;
    return ok ? 0 : 1;
}
