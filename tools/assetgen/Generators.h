#pragma once

#include <string>

namespace hexalume::assets {

// Each generator writes its share of the game folder below `out` and returns
// false after printing the failing file and the reason on standard error.
bool GenerateImages(const std::string& out);
bool GenerateSounds(const std::string& out);
bool GenerateMusic(const std::string& out);
bool GenerateMovies(const std::string& out);
bool GenerateData(const std::string& out);

}  // namespace hexalume::assets
