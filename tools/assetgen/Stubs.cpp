#include "tools/assetgen/Generators.h"

// Placeholders until each generator lands; each helper replaces its own line.
namespace hexalume::assets {

bool GenerateImages(const std::string&) {
    return true;
}
bool GenerateSounds(const std::string&) {
    return true;
}
bool GenerateMusic(const std::string&) {
    return true;
}
bool GenerateMovies(const std::string&) {
    return true;
}
bool GenerateData(const std::string&) {
    return true;
}

}  // namespace hexalume::assets
