#pragma once

// Reading the generated game folder's pictures for the asset checks: PNGs through cairo,
// the 24-bit BMPs the manifest asks for by hand, each decoded once.

#include <cstdint>
#include <string>
#include <vector>

namespace hexalume::assettest {

// A path relative to the game folder, as the program opens it.
std::string GamePath(const std::string& path);
bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes);
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at);
std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at);

// A decoded picture with straight (not premultiplied) 8-bit channels.
struct Picture {
    int width = 0;
    int height = 0;
    bool hasAlpha = false;
    std::vector<std::uint32_t> argb;

    int Alpha(int x, int y) const { return static_cast<int>(argb[y * width + x] >> 24); }
    int Channel(int x, int y, int shift) const {
        return static_cast<int>((argb[y * width + x] >> shift) & 0xff);
    }
};

// A PNG or BMP of the game folder (path relative to it); false with the reason.
bool LoadPicture(const std::string& path, Picture& picture, std::string& error);

}  // namespace hexalume::assettest
