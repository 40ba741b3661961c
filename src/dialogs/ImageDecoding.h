#pragma once

#include <cstddef>
#include <string>

#include <wx/image.h>

namespace hexalume {

// Reads a picture file whole and decodes it, detecting the format from the content. An
// invalid image when the file is missing or cannot be decoded. Safe on a worker thread:
// it touches no window and nothing shared, and logs nothing there; the image handlers
// must have been registered on the GUI thread first.
wxImage DecodeImageFile(const std::string& path);

// The uncompressed 24-bit BMP that our pictures are stored as, decoded directly: the
// toolkit's reader takes such a file three bytes at a time through a stream, some ten
// times slower. False, leaving `image` alone, for any other form of file.
bool DecodePlainBmp(const unsigned char* data, std::size_t size, wxImage& image);

}  // namespace hexalume
