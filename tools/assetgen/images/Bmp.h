#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/images/Canvas.h"

namespace hexalume::assets {

// Encodes the canvas as an uncompressed 24-bit BMP (bottom-up rows padded to
// four bytes); transparent pixels come out over black.
std::vector<std::uint8_t> EncodeBmp(const Canvas& canvas);

}  // namespace hexalume::assets
