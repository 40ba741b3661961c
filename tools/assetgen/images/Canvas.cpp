/*
 * Holds a cairo image and its context as one movable object, together with the colour arithmetic
 * and pixel work the picture code builds on. Drawing goes through Cr(), while Blur and Pixel reach
 * into the surface memory behind cairo's back, so they flush first, and Blur marks the surface
 * dirty afterwards. Failures are not reported call by call: cairo keeps them in the surface and
 * context, and Error reads them once drawing is done. EncodePng then turns the surface into bytes.
 */
#include "tools/assetgen/images/Canvas.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace hexalume::assets {

Rgba FromBytes(int r, int g, int b, double a) {
    return {r / 255.0, g / 255.0, b / 255.0, a};
}

Rgba Mix(const Rgba& from, const Rgba& to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// The sign picks the target and the size is the mix factor. A component of 0.2 becomes 0.2 + 0.8 *
// 0.55 = 0.64 for amount 0.55, and 0.2 - 0.2 * 0.45 = 0.11 for amount -0.45. The target takes the
// colour's own alpha, so the mix leaves alpha unchanged.
Rgba Lighten(const Rgba& colour, double amount) {
    const Rgba target = amount >= 0 ? Rgba{1, 1, 1, colour.a} : Rgba{0, 0, 0, colour.a};
    return Mix(colour, target, amount >= 0 ? amount : -amount);
}

Rgba WithAlpha(const Rgba& colour, double alpha) {
    return {colour.r, colour.g, colour.b, alpha};
}

void SetColour(cairo_t* cr, const Rgba& colour) {
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, colour.a);
}

void AddStop(cairo_pattern_t* pattern, double offset, const Rgba& colour) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, colour.r, colour.g, colour.b, colour.a);
}

Canvas::Canvas(int width, int height) : m_width(width), m_height(height) {
    // Cairo returns an object in an error state rather than null when creation fails, so nothing
    // is checked here; Error reports it later.
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    m_cr = cairo_create(m_surface);
    // Shapes meet on whole pixels in the layouts; antialiasing stays on for edges.
    cairo_set_antialias(m_cr, CAIRO_ANTIALIAS_GOOD);
}

Canvas::~Canvas() {
    Release();
}

// The source gives up both handles, so its destructor frees nothing. It keeps its width and
// height, but its Error now returns "no drawing surface".
Canvas::Canvas(Canvas&& other) noexcept
    : m_surface(std::exchange(other.m_surface, nullptr)),
      m_cr(std::exchange(other.m_cr, nullptr)),
      m_width(other.m_width),
      m_height(other.m_height) {}

Canvas& Canvas::operator=(Canvas&& other) noexcept {
    // Without this test a self-move would release the picture and then take over the nulled
    // handles.
    if (this != &other) {
        Release();
        m_surface = std::exchange(other.m_surface, nullptr);
        m_cr = std::exchange(other.m_cr, nullptr);
        m_width = other.m_width;
        m_height = other.m_height;
    }
    return *this;
}

// Drops the two references this object owns. Nulling the handles makes a second call harmless,
// which move assignment and the destructor rely on.
void Canvas::Release() {
    if (m_cr != nullptr) {
        cairo_destroy(m_cr);
    }
    if (m_surface != nullptr) {
        cairo_surface_destroy(m_surface);
    }
    m_cr = nullptr;
    m_surface = nullptr;
}

std::string Canvas::Error() const {
    if (m_surface == nullptr || m_cr == nullptr) {
        return "no drawing surface";
    }
    cairo_status_t status = cairo_surface_status(m_surface);
    if (status == CAIRO_STATUS_SUCCESS) {
        status = cairo_status(m_cr);
    }
    return status == CAIRO_STATUS_SUCCESS ? std::string() : cairo_status_to_string(status);
}

namespace {

// One box pass along rows or columns over every channel; pixels outside the
// image count as transparent, so shadows fade out at the edges.
void BoxPass(std::vector<std::uint32_t>& pixels, std::vector<std::uint32_t>& scratch, int width,
             int height, int radius, bool horizontal) {
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    // Radius 1 gives a window of 3, so a lone 255 spreads as 85, 85, 85. The division rounds down
    // equally for all channels, so a premultiplied colour that did not exceed its alpha still does
    // not afterwards.
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        auto value = [&](int i) -> std::uint32_t {
            if (i < 0 || i >= length) {
                return 0u;
            }
            return horizontal ? pixels[static_cast<std::size_t>(line) * width + i]
                              : pixels[static_cast<std::size_t>(i) * width + line];
        };
        // The window starts centred on pixel 0; its left half lies outside the image and adds 0.
        int sum[4] = {0, 0, 0, 0};
        for (int i = -radius; i <= radius; ++i) {
            const std::uint32_t p = value(i);
            for (int c = 0; c < 4; ++c) {
                sum[c] += static_cast<int>((p >> (8 * c)) & 0xff);
            }
        }
        for (int i = 0; i < length; ++i) {
            std::uint32_t out = 0;
            for (int c = 0; c < 4; ++c) {
                out |= static_cast<std::uint32_t>(sum[c] / window) << (8 * c);
            }
            // The result goes to scratch because the old pixel at i - radius is still needed when
            // it leaves the window. Scratch must hold at least `length` values.
            scratch[i] = out;
            // Slides the window by one instead of summing it anew, so the cost does not grow with
            // the radius. With radius 2 at i = 0, pixel 3 enters and pixel -2 leaves.
            const std::uint32_t pa = value(i + radius + 1);
            const std::uint32_t pd = value(i - radius);
            for (int c = 0; c < 4; ++c) {
                sum[c] += static_cast<int>((pa >> (8 * c)) & 0xff);
                sum[c] -= static_cast<int>((pd >> (8 * c)) & 0xff);
            }
        }
        for (int i = 0; i < length; ++i) {
            if (horizontal) {
                pixels[static_cast<std::size_t>(line) * width + i] = scratch[i];
            } else {
                pixels[static_cast<std::size_t>(i) * width + line] = scratch[i];
            }
        }
    }
}

}  // namespace

void Canvas::Blur(int radius) {
    if (radius <= 0) {
        return;
    }
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    // Rows are copied one at a time because the stride may be larger than width * 4, while BoxPass
    // expects them packed.
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(m_width) * m_height);
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(&pixels[static_cast<std::size_t>(y) * m_width], data + y * stride,
                    static_cast<std::size_t>(m_width) * 4);
    }
    std::vector<std::uint32_t> scratch(static_cast<std::size_t>(std::max(m_width, m_height)));
    // Three box passes come close to a Gaussian blur. Colour can travel up to 3 * radius pixels
    // each way, so a shape needs that much free border for its blur to fade out fully.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(pixels, scratch, m_width, m_height, radius, true);
        BoxPass(pixels, scratch, m_width, m_height, radius, false);
    }
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(data + y * stride, &pixels[static_cast<std::size_t>(y) * m_width],
                    static_cast<std::size_t>(m_width) * 4);
    }
    cairo_surface_mark_dirty(m_surface);
}

// The caller must keep x and y inside the image. In the returned value alpha is the top byte, then
// red, green and blue.
std::uint32_t Canvas::Pixel(int x, int y) const {
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    const int stride = cairo_image_surface_get_stride(m_surface);
    std::uint32_t value = 0;
    std::memcpy(&value, data + y * stride + x * 4, 4);
    return value;
}

void Canvas::Paint(const Canvas& source, double x, double y, double alpha) {
    // Save and restore keep the caller's source colour or pattern from being replaced by `source`.
    cairo_save(m_cr);
    cairo_set_source_surface(m_cr, source.Surface(), x, y);
    cairo_paint_with_alpha(m_cr, alpha);
    cairo_restore(m_cr);
}

Canvas Crop(const Canvas& source, int x, int y, int width, int height) {
    Canvas result(width, height);
    // The negative offset moves the source's point (x, y) to the origin of the new canvas. Parts
    // of the rectangle outside the source come out transparent.
    cairo_set_source_surface(result.Cr(), source.Surface(), -x, -y);
    cairo_set_operator(result.Cr(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(result.Cr());
    // The context travels with the returned canvas, so later drawing on it must find the usual
    // operator again.
    cairo_set_operator(result.Cr(), CAIRO_OPERATOR_OVER);
    return result;
}

namespace {

// Cairo calls this repeatedly with successive pieces of the PNG, so it has to append.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(closure);
    bytes->insert(bytes->end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

}  // namespace

bool EncodePng(const Canvas& canvas, std::vector<std::uint8_t>& bytes) {
    // A reused buffer starts empty. After a failure it may still hold the part written so far, so
    // callers must go by the return value.
    bytes.clear();
    cairo_surface_flush(canvas.Surface());
    return cairo_surface_write_to_png_stream(canvas.Surface(), AppendBytes, &bytes) ==
           CAIRO_STATUS_SUCCESS;
}

}  // namespace hexalume::assets
