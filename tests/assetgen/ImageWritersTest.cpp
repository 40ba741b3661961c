/*
 * Draws tiny canvases with known pixels, then checks the bytes EncodeBmp returns and the opacity
 * Canvas::Blur leaves behind. SetPixel prepares single pixels, and Le32 reads the header fields
 * back independently of the encoder. Everything happens in memory, without files.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tools/assetgen/images/Bmp.h"
#include "tools/assetgen/images/Canvas.h"

// The generator's own encoders: the 24-bit BMP writer and the blur that every
// shadow and glow goes through.
namespace {

using hexalume::assets::Canvas;
using hexalume::assets::EncodeBmp;

std::uint32_t Le32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) |
           (static_cast<std::uint32_t>(b[at + 3]) << 24);
}

// The source operator replaces the pixel, alpha included, instead of blending with what is there.
// A 1 x 1 rectangle on whole coordinates covers exactly one pixel, so no neighbour is touched.
void SetPixel(Canvas& canvas, int x, int y, double r, double g, double b, double a) {
    cairo_rectangle(canvas.Cr(), x, y, 1, 1);
    cairo_set_source_rgba(canvas.Cr(), r, g, b, a);
    cairo_set_operator(canvas.Cr(), CAIRO_OPERATOR_SOURCE);
    cairo_fill(canvas.Cr());
}

TEST(BmpWriter, WritesBottomUpRowsPaddedToFourBytes) {
    // Three pixels a row need nine bytes plus three of padding.
    Canvas canvas(3, 2);
    SetPixel(canvas, 0, 0, 1, 0, 0, 1);
    SetPixel(canvas, 1, 0, 0, 1, 0, 1);
    SetPixel(canvas, 2, 0, 0, 0, 1, 1);
    SetPixel(canvas, 0, 1, 1, 1, 1, 1);
    SetPixel(canvas, 1, 1, 0, 0, 0, 1);
    SetPixel(canvas, 2, 1, 1, 1, 0, 1);
    const std::vector<std::uint8_t> bmp = EncodeBmp(canvas);
    ASSERT_EQ(bmp.size(), 54u + 12u * 2u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    // Header offsets: 2 file size, 10 start of the pixels, 18 width, 22 height, 28 bits per pixel,
    // 30 compression.
    EXPECT_EQ(Le32(bmp, 2), bmp.size());
    EXPECT_EQ(Le32(bmp, 10), 54u);
    EXPECT_EQ(Le32(bmp, 18), 3u);
    EXPECT_EQ(Le32(bmp, 22), 2u) << "positive height: bottom-up rows";
    EXPECT_EQ(bmp[28], 24);
    EXPECT_EQ(Le32(bmp, 30), 0u) << "uncompressed";
    // First stored row is the picture's bottom row, in blue-green-red order.
    const std::vector<std::uint8_t> bottom = {255, 255, 255, 0, 0, 0, 0, 255, 255, 0, 0, 0};
    const std::vector<std::uint8_t> top = {0, 0, 255, 0, 255, 0, 255, 0, 0, 0, 0, 0};
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 54, bmp.begin() + 66), bottom);
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 66, bmp.begin() + 78), top);
}

TEST(BmpWriter, TransparentPixelsComeOutOverBlack) {
    Canvas canvas(4, 1);
    SetPixel(canvas, 0, 0, 1, 1, 1, 0.5);
    SetPixel(canvas, 1, 0, 1, 0, 0, 0);
    const std::vector<std::uint8_t> bmp = EncodeBmp(canvas);
    ASSERT_EQ(bmp.size(), 54u + 12u);
    // White at half opacity over black is 127.5, so either rounding is accepted. Bytes 54 to 56
    // are the first pixel; 57 and 59 are blue and red of the second, whose red must vanish with
    // its alpha of 0.
    EXPECT_NEAR(bmp[54], 128, 1);
    EXPECT_NEAR(bmp[56], 128, 1);
    EXPECT_EQ(bmp[57], 0);
    EXPECT_EQ(bmp[59], 0);
}

TEST(CanvasBlur, SpreadsEvenlyWithoutShiftingAndFadesAtTheRadius) {
    // Three box passes of radius 2 reach exactly 6 pixels from the source.
    Canvas canvas(31, 31);
    SetPixel(canvas, 15, 15, 1, 1, 1, 1);
    canvas.Blur(2);
    auto alpha = [&](int x, int y) { return static_cast<int>(canvas.Pixel(x, y) >> 24); };
    EXPECT_GT(alpha(15, 15), 0);
    // Running to 8 covers two pixels beyond the reach. The source has 15 pixels on each side, so
    // the canvas edge plays no part.
    for (int d = 1; d <= 8; ++d) {
        EXPECT_EQ(alpha(15 - d, 15), alpha(15 + d, 15)) << "distance " << d;
        EXPECT_EQ(alpha(15, 15 - d), alpha(15, 15 + d)) << "distance " << d;
        EXPECT_LE(alpha(15 + d, 15), alpha(15 + d - 1, 15)) << "distance " << d;
    }
    EXPECT_EQ(alpha(15 + 7, 15), 0);
    EXPECT_EQ(alpha(0, 0), 0);
}

TEST(CanvasBlur, KeepsAFilledAreaFilledAwayFromItsEdges) {
    Canvas canvas(40, 40);
    cairo_rectangle(canvas.Cr(), 0, 0, 40, 40);
    cairo_set_source_rgba(canvas.Cr(), 0, 0, 0, 1);
    cairo_fill(canvas.Cr());
    canvas.Blur(3);
    // Three passes of radius 3 reach 9 pixels, and this pixel is at least 19 from every edge, so
    // only filled pixels are averaged into it.
    EXPECT_EQ(canvas.Pixel(20, 20) >> 24, 255u);
    EXPECT_LT(canvas.Pixel(0, 0) >> 24, 255u) << "outside the picture counts as transparent";
}

}  // namespace
