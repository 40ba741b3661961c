/*
 * Draws the animated pointer and packs it into Windows .ani files. For each frame AniFile has
 * CursorFrame draw a canvas, CurFile turn it into a complete cursor file, and then wraps the
 * results in RIFF chunks. The sizes in these formats stand before the data, so inner parts are
 * built in writers of their own and appended once their length is known. GenerateCursors makes
 * four files, from normal or pressed and with or without alpha.
 */
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "rules/BinaryIo.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"

namespace hexalume::assets {

namespace {

constexpr int kSize = 32;
constexpr int kFrames = 8;
constexpr int kHotX = 2;
constexpr int kHotY = 1;

// The pointer: a dark arrow with a gold rim and a small gem whose glint
// travels round it; pressed, the arrow dips and the gem burns brighter.
Canvas CursorFrame(int frame, bool pressed) {
    Canvas canvas(kSize, kSize);
    cairo_t* cr = canvas.Cr();
    // The pressed arrow moves one pixel right and down, while the hot spot in the file stays at
    // (2, 1).
    const double shift = pressed ? 1 : 0;
    const Shape arrow = [=](cairo_t* c, double inset) {
        // A larger inset shrinks the outline and pulls its tip inwards. At 2.2 the scale is 0.934
        // and the tip moves by 1.32 across and 3.08 down; at 0 it lies on the hot spot, plus the
        // shift.
        const double s = 1.0 - inset * 0.03;
        cairo_move_to(c, kHotX + shift + inset * 0.6, kHotY + shift + inset * 1.4);
        cairo_line_to(c, kHotX + shift + 17 * s, kHotY + shift + 17 * s);
        cairo_line_to(c, kHotX + shift + 10 * s, kHotY + shift + 18 * s);
        cairo_line_to(c, kHotX + shift + inset * 0.6, kHotY + shift + 25 * s);
        cairo_close_path(c);
    };
    DropShadow(canvas, arrow, 1.5, 2, 1, 0.5);
    BevelStyle style;
    style.bevel = 1.6;
    style.gloss = 0.25;
    Bevel(cr, arrow, kHotX + shift, kHotY + shift, 17, 25,
          pressed ? FromBytes(255, 214, 120) : FromBytes(232, 190, 100), style);
    // The smaller dark arrow goes over the bevelled one, so only a rim of gold stays visible.
    arrow(cr, 2.2);
    cairo_set_source_rgba(cr, 0.06, 0.07, 0.14, 1);
    cairo_fill(cr);
    // The frames divide one full turn, so the last leads smoothly back to the first. At frame 2
    // the sine is 1 and the mix towards white reaches 0.35, or 0.65 when pressed; at frame 6 it
    // falls to 0.15 or 0.45.
    const double phase = frame * 2 * 3.14159265358979 / kFrames;
    const double gx = 22 + shift;
    const double gy = 24 + shift;
    const Shape gem = PointyHex(gx - 5, gy - 6, 10, 12);
    const Rgba hue = Mix(FromBytes(90, 170, 255), FromBytes(255, 255, 255),
                         (pressed ? 0.45 : 0.15) + 0.2 * (0.5 + 0.5 * std::sin(phase)));
    Glow(canvas, gem, hue, 1, pressed ? 0.9 : 0.45, 0.5);
    BevelStyle gemStyle;
    gemStyle.bevel = 1.5;
    gemStyle.gloss = 0.4;
    Bevel(cr, gem, gx - 5, gy - 6, 10, 12, hue, gemStyle);
    cairo_arc(cr, gx + 3.2 * std::cos(phase), gy + 3.2 * std::sin(phase), 1.2, 0, 6.2832);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_fill(cr);
    return canvas;
}

// One frame as a .cur file: 32-bit BGRA with alpha, or 24-bit colour for
// systems without per-pixel alpha; both with the 1-bit AND mask.
std::vector<std::uint8_t> CurFile(const Canvas& canvas, bool withAlpha) {
    const int bits = withAlpha ? 32 : 24;
    // No row padding is needed at this size: 32 pixels take 128 or 96 bytes, both multiples of 4,
    // and a mask row takes exactly 4. Another kSize would need these sums and the mask code
    // reworked.
    const int xorBytes = kSize * kSize * bits / 8;
    const int andBytes = kSize * 4;
    ByteWriter out;
    out.Int16(0);
    // Type 2 marks a cursor. In a cursor's directory entry, the two fields after the size and
    // colour bytes hold the hot spot.
    out.Int16(2);
    out.Int16(1);
    out.Byte(kSize);
    out.Byte(kSize);
    out.Byte(0);
    out.Byte(0);
    out.Int16(kHotX);
    out.Int16(kHotY);
    // The image data is 40 + 4096 + 128 = 4264 bytes with alpha. It starts at offset 22, after the
    // 6-byte header and the 16-byte entry.
    out.Int32(40 + xorBytes + andBytes);
    out.Int32(22);
    out.Int32(40);
    out.Int32(kSize);
    // The bitmap header counts the colour rows and the mask rows together, hence twice the height.
    out.Int32(kSize * 2);
    out.Int16(1);
    out.Int16(static_cast<std::int16_t>(bits));
    out.Int32(0);
    out.Int32(xorBytes + andBytes);
    out.Int32(0);
    out.Int32(0);
    out.Int32(0);
    out.Int32(0);
    ByteWriter mask;
    // Bitmap rows are stored from the bottom up, for the colours and the mask alike.
    for (int row = kSize - 1; row >= 0; --row) {
        std::uint32_t maskBits = 0;
        for (int x = 0; x < kSize; ++x) {
            const std::uint32_t p = canvas.Pixel(x, row);
            const std::uint32_t a = p >> 24;
            std::uint32_t r = (p >> 16) & 0xff;
            std::uint32_t g = (p >> 8) & 0xff;
            std::uint32_t b = p & 0xff;
            if (withAlpha) {
                // .cur colours are not premultiplied.
                if (a > 0) {
                    // Red 64 at alpha 128 was premultiplied and becomes 64 * 255 / 128 = 127. A
                    // zero alpha is left out to avoid dividing by it.
                    r = r * 255 / a;
                    g = g * 255 / a;
                    b = b * 255 / a;
                }
                out.Byte(static_cast<std::uint8_t>(b));
                out.Byte(static_cast<std::uint8_t>(g));
                out.Byte(static_cast<std::uint8_t>(r));
                out.Byte(static_cast<std::uint8_t>(a));
            } else {
                // The same limit of 128 decides the mask bit below. Pixels under it get black with
                // the bit set, which leaves the screen behind them unchanged.
                const bool solid = a >= 128;
                out.Byte(static_cast<std::uint8_t>(solid ? b * 255 / a : 0));
                out.Byte(static_cast<std::uint8_t>(solid ? g * 255 / a : 0));
                out.Byte(static_cast<std::uint8_t>(solid ? r * 255 / a : 0));
            }
            if (a < 128) {
                // The leftmost pixel goes into the highest bit.
                maskBits |= 1u << (31 - x);
            }
        }
        // The mask is a bitmap row: its bits from the left, so big-endian.
        mask.Byte(static_cast<std::uint8_t>(maskBits >> 24));
        mask.Byte(static_cast<std::uint8_t>((maskBits >> 16) & 0xff));
        mask.Byte(static_cast<std::uint8_t>((maskBits >> 8) & 0xff));
        mask.Byte(static_cast<std::uint8_t>(maskBits & 0xff));
    }
    // The format wants the whole mask after all the colours, so it was collected separately.
    out.Append(mask.Bytes());
    return out.Bytes();
}

// RIFF "ACON": an "anih" header, then the frames as "icon" chunks in a
// "fram" list, 100 ms each.
std::vector<std::uint8_t> AniFile(bool pressed, bool withAlpha) {
    ByteWriter frames;
    frames.Chars("fram");
    for (int i = 0; i < kFrames; ++i) {
        const std::vector<std::uint8_t> cur = CurFile(CursorFrame(i, pressed), withAlpha);
        frames.Chars("icon");
        frames.Int32(static_cast<std::int32_t>(cur.size()));
        frames.Append(cur);
        // RIFF chunks start at even offsets. The padding byte is not counted in the size written
        // before the chunk.
        if (cur.size() % 2 != 0) {
            frames.Byte(0);
        }
    }
    ByteWriter body;
    body.Chars("ACON");
    body.Chars("anih");
    // The first 36 is the chunk length, the second the size field inside the header itself.
    body.Int32(36);
    body.Int32(36);
    // Frames and steps are equal, so each frame is shown once per round in stored order.
    body.Int32(kFrames);
    body.Int32(kFrames);
    body.Int32(0);
    body.Int32(0);
    body.Int32(0);
    body.Int32(0);
    // The rate counts sixtieths of a second, so 6 gives 100 ms and a round of eight frames lasts
    // 0.8 s. The 1 after it says that the frames are icon or cursor data.
    body.Int32(6);
    body.Int32(1);
    body.Chars("LIST");
    body.Int32(static_cast<std::int32_t>(frames.Size()));
    body.Append(frames.Bytes());
    ByteWriter out;
    out.Chars("RIFF");
    // Counts everything after this field, including "ACON" but not the 8 bytes of "RIFF" and the
    // size.
    out.Int32(static_cast<std::int32_t>(body.Size()));
    out.Append(body.Bytes());
    return out.Bytes();
}

}  // namespace

void GenerateCursors(ImageSet& images) {
    images.Raw("Images/Cursor/cursor1.ani", AniFile(false, true));
    images.Raw("Images/Cursor/cursor2.ani", AniFile(true, true));
    images.Raw("Images/Cursor/cursorME1.ani", AniFile(false, false));
    images.Raw("Images/Cursor/cursorME2.ani", AniFile(true, false));
}

}  // namespace hexalume::assets
