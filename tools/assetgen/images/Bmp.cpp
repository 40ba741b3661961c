/*
 * Encodes a canvas as an uncompressed 24-bit BMP in memory: two headers of 14 and 40 bytes, then
 * the pixel rows from bottom to top. Transparency is not stored.
 */
#include "tools/assetgen/images/Bmp.h"

#include "rules/BinaryIo.h"

namespace hexalume::assets {

std::vector<std::uint8_t> EncodeBmp(const Canvas& canvas) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    // Rows must fill whole groups of four bytes: a width of 89 needs 267 bytes and is rounded up
    // to 268, leaving one byte of padding.
    const int rowBytes = (width * 3 + 3) / 4 * 4;
    const int pixelBytes = rowBytes * height;
    const int headerBytes = 14 + 40;
    ByteWriter out;
    out.Chars("BM");
    out.Int32(headerBytes + pixelBytes);
    out.Int32(0);
    out.Int32(headerBytes);
    out.Int32(40);
    out.Int32(width);
    out.Int32(height);
    out.Int16(1);
    out.Int16(24);
    out.Int32(0);
    out.Int32(pixelBytes);
    out.Int32(2835);  // 72 dpi
    out.Int32(2835);
    out.Int32(0);
    out.Int32(0);
    // Finishes pending drawing, which has to happen before the pixels are read directly.
    cairo_surface_flush(canvas.Surface());
    const unsigned char* data = cairo_image_surface_get_data(canvas.Surface());
    const int stride = cairo_image_surface_get_stride(canvas.Surface());
    for (int row = 0; row < height; ++row) {
        // A positive height in the header means that the bottom row comes first.
        const int y = height - 1 - row;
        const auto* line = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            // Premultiplied ARGB already equals the colour over black.
            const std::uint32_t p = line[x];
            // Lowest byte first yields blue, green, red, the order BMP expects.
            out.Byte(static_cast<std::uint8_t>(p & 0xff));
            out.Byte(static_cast<std::uint8_t>((p >> 8) & 0xff));
            out.Byte(static_cast<std::uint8_t>((p >> 16) & 0xff));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad) {
            out.Byte(0);
        }
    }
    return out.Bytes();
}

}  // namespace hexalume::assets
