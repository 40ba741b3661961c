#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace hexalume::assets {

// A colour with components 0..1; alpha 1 is opaque.
struct Rgba {
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 1;
};

// 8-bit colour as the colour tables give it.
Rgba FromBytes(int r, int g, int b, double a = 1.0);
// Linear mix: t = 0 gives `from`, t = 1 gives `to`.
Rgba Mix(const Rgba& from, const Rgba& to, double t);
// Towards white (amount > 0) or black (amount < 0), keeping alpha.
Rgba Lighten(const Rgba& colour, double amount);
Rgba WithAlpha(const Rgba& colour, double alpha);

void SetColour(cairo_t* cr, const Rgba& colour);
void AddStop(cairo_pattern_t* pattern, double offset, const Rgba& colour);

// An ARGB32 cairo image with its drawing context; starts fully transparent.
class Canvas {
  public:
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    Canvas(Canvas&& other) noexcept;
    Canvas& operator=(Canvas&& other) noexcept;

    cairo_t* Cr() const { return m_cr; }
    cairo_surface_t* Surface() const { return m_surface; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The first drawing error, or an empty text when every call succeeded.
    std::string Error() const;

    // Blurs every channel with three box passes of the given radius.
    void Blur(int radius);
    // Pixel access after cairo_surface_flush (premultiplied ARGB, native order).
    std::uint32_t Pixel(int x, int y) const;
    // Draws `source` at (x, y) with the given opacity.
    void Paint(const Canvas& source, double x, double y, double alpha = 1.0);

  private:
    void Release();

    cairo_surface_t* m_surface = nullptr;
    cairo_t* m_cr = nullptr;
    int m_width = 0;
    int m_height = 0;
};

// Copies a rectangle of `source` into a new canvas of that size.
Canvas Crop(const Canvas& source, int x, int y, int width, int height);

// Encodes the canvas as PNG into `bytes`; false on an encoder error.
bool EncodePng(const Canvas& canvas, std::vector<std::uint8_t>& bytes);

}  // namespace hexalume::assets
