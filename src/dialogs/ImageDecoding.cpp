/*
 * Turns a picture file into a wxImage, with a direct route for plain 24-bit BMP files and the
 * toolkit's readers for the rest. DecodeImageFile() checks the length, loads the whole file and
 * offers the bytes to DecodePlainBmp(); a refusal there is no failure but sends the same bytes on
 * to wxImage. DecodePlainBmp() compares the header's claims with the real byte count before it
 * touches a pixel.
 */
#include "dialogs/ImageDecoding.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include <wx/log.h>
#include <wx/mstream.h>

namespace hexalume {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::int32_t kLargestSide = 1 << 15;
// Far above any picture of ours, even at the largest scale: a bigger file is not read.
constexpr std::uintmax_t kLargestFile = std::uintmax_t{1} << 29;

// BMP numbers are little-endian: the bytes 10 27 00 00 (hex) give 0x2710, or 10000. Shifting makes
// the result independent of the machine's byte order and of alignment.
std::uint32_t Read32(const unsigned char* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t Read16(const unsigned char* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

}  // namespace

bool DecodePlainBmp(const unsigned char* data, std::size_t size, wxImage& image) {
    if (data == nullptr || size < kFileHeaderSize + kInfoHeaderSize || data[0] != 'B' ||
        data[1] != 'M') {
        return false;
    }
    const unsigned char* info = data + kFileHeaderSize;
    const std::uint32_t pixelsAt = Read32(data + 10);
    const std::uint32_t infoSize = Read32(info);
    const auto width = static_cast<std::int32_t>(Read32(info + 4));
    const auto height = static_cast<std::int32_t>(Read32(info + 8));
    const std::uint16_t planes = Read16(info + 12);
    const std::uint16_t bits = Read16(info + 14);
    const std::uint32_t compression = Read32(info + 16);
    if (infoSize < kInfoHeaderSize || planes != 1 || bits != 24 || compression != 0 || width <= 0 ||
        width > kLargestSide || height == 0 || height < -kLargestSide || height > kLargestSide) {
        return false;
    }
    // A negative height marks rows stored from the top down. The range check above has already
    // refused the smallest 32-bit value, which could not be negated.
    const bool topDown = height < 0;
    const std::size_t rows = static_cast<std::size_t>(topDown ? -height : height);
    const std::size_t columns = static_cast<std::size_t>(width);
    // Stored rows are padded to a multiple of 4 bytes: 5 columns need 15 bytes and take 16, 4
    // columns need 12 and take 12.
    const std::size_t stride = (columns * 3 + 3) & ~std::size_t{3};
    // Dividing avoids the overflow that rows * stride could run into.
    if (pixelsAt < kFileHeaderSize + infoSize || pixelsAt > size ||
        (size - pixelsAt) / stride < rows) {
        return false;
    }
    // The memory is left uncleared because the loop writes every pixel.
    wxImage decoded(width, static_cast<int>(rows), false);
    unsigned char* out = decoded.GetData();
    for (std::size_t row = 0; row < rows; ++row) {
        // Bottom-up files store the last row first: with 3 rows, output row 0 reads stored row 2.
        const unsigned char* in = data + pixelsAt + stride * (topDown ? row : rows - 1 - row);
        unsigned char* to = out + row * columns * 3;
        for (std::size_t column = 0; column < columns; ++column) {
            // BMP stores blue, green, red; wxImage wants red first.
            to[0] = in[2];
            to[1] = in[1];
            to[2] = in[0];
            to += 3;
            in += 3;
        }
    }
    image = decoded;
    return true;
}

wxImage DecodeImageFile(const std::string& path) {
    std::error_code error;
    // The error_code forms return a failure as a value; an exception leaving a worker thread would
    // end the program.
    const std::uintmax_t length = std::filesystem::file_size(path, error);
    if (error || length == 0 || length > kLargestFile ||
        !std::filesystem::is_regular_file(path, error)) {
        return wxImage();
    }
    std::vector<char> bytes(static_cast<std::size_t>(length));
    std::ifstream file(path, std::ios::binary);
    // A file that has shrunk since its length was taken fails here.
    if (!file.read(bytes.data(), static_cast<std::streamsize>(length))) {
        return wxImage();
    }
    wxImage image;
    if (DecodePlainBmp(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), image)) {
        return image;
    }
    // A damaged file is simply missing: the toolkit's error would open a message box on
    // the GUI thread and wait in a queue for it from a worker (wxLogNull is per thread).
    wxLogNull quiet;
    wxMemoryInputStream stream(bytes.data(), bytes.size());
    image.LoadFile(stream, wxBITMAP_TYPE_ANY);
    return image;
}

}  // namespace hexalume
