/*
 * Turns image files of the game folder into rows of straight-alpha ARGB pixels, top row first.
 * LoadPicture answers from a cache shared by the whole process, or else picks a decoder by the
 * path's ending: BMPs are parsed by hand from the bytes of ReadBytes, and everything else goes
 * through cairo. Both decoders fill in the picture only after their checks have passed, so a
 * failed load leaves it as it was and sets the error text.
 */
#include "GamePictures.h"

#include <cairo.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace hexalume::assettest {

std::string GamePath(const std::string& path) {
    return std::string(HEXALUME_GAME_FOLDER) + "/" + path;
}

bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

// The top byte is widened before its shift because 128 << 24 does not fit a signed int. Nothing
// checks the index, so the caller makes sure that four bytes follow.
std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

std::uint16_t Le16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

namespace {

bool LoadPng(const std::string& path, Picture& picture, std::string& error) {
    cairo_surface_t* surface = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        error = cairo_status_to_string(cairo_surface_status(surface));
        cairo_surface_destroy(surface);
        return false;
    }
    picture.width = cairo_image_surface_get_width(surface);
    picture.height = cairo_image_surface_get_height(surface);
    picture.hasAlpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    picture.argb.resize(static_cast<std::size_t>(picture.width) * picture.height);
    for (int y = 0; y < picture.height; ++y) {
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < picture.width; ++x) {
            std::uint32_t p = line[x];
            // Without an alpha channel cairo leaves the top byte unused, so it must not be read as
            // opacity.
            const std::uint32_t a = picture.hasAlpha ? p >> 24 : 255;
            std::uint32_t r = (p >> 16) & 0xff;
            std::uint32_t g = (p >> 8) & 0xff;
            std::uint32_t b = p & 0xff;
            // Cairo stores colours multiplied by alpha. Half-transparent white arrives as 128 with
            // alpha 128, and 128 * 255 / 128 brings back 255. Alpha 0 is left out to avoid
            // dividing by zero.
            if (a > 0 && a < 255) {
                r = std::min(255u, r * 255 / a);
                g = std::min(255u, g * 255 / a);
                b = std::min(255u, b * 255 / a);
            }
            picture.argb[y * picture.width + x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    cairo_surface_destroy(surface);
    return true;
}

// Reads an uncompressed 24-bit bottom-up BMP, the only kind the manifest asks for.
bool LoadBmp(const std::string& path, Picture& picture, std::string& error) {
    std::vector<std::uint8_t> b;
    // The two headers take 14 + 40 bytes, so every fixed offset read below lies inside the data.
    if (!ReadBytes(path, b) || b.size() < 54 || b[0] != 'B' || b[1] != 'M') {
        error = "not a BMP file";
        return false;
    }
    const std::uint32_t offset = Le32(b, 10);
    const auto width = static_cast<int>(Le32(b, 18));
    const auto height = static_cast<int>(Le32(b, 22));
    if (Le16(b, 28) != 24 || Le32(b, 30) != 0) {
        error = "not an uncompressed 24-bit BMP";
        return false;
    }
    // Rows are padded to a multiple of four bytes: 3 pixels need 9 bytes and take 12.
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    // A top-down BMP stores a negative height and is turned away here too.
    if (width <= 0 || height <= 0 || b.size() < offset + rowBytes * height) {
        error = "pixel data shorter than the header says";
        return false;
    }
    picture.width = width;
    picture.height = height;
    picture.argb.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        const std::size_t line = offset + rowBytes * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const std::size_t p = line + 3 * static_cast<std::size_t>(x);
            picture.argb[y * width + x] = 0xff000000u | (b[p + 2] << 16) | (b[p + 1] << 8) | b[p];
        }
    }
    return true;
}

}  // namespace

// Decodes each file once; several checks look at the same pictures.
bool LoadPicture(const std::string& path, Picture& picture, std::string& error) {
    static std::map<std::string, Picture> cache;
    const auto found = cache.find(path);
    if (found != cache.end()) {
        picture = found->second;
        return true;
    }
    const bool bmp = path.size() > 4 && path.compare(path.size() - 4, 4, ".bmp") == 0;
    const bool ok =
        bmp ? LoadBmp(GamePath(path), picture, error) : LoadPng(GamePath(path), picture, error);
    // Failures are not cached, so the next call tries the file again.
    if (ok) {
        cache.emplace(path, picture);
    }
    return ok;
}

}  // namespace hexalume::assettest
