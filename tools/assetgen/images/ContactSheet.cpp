/*
 * Lays out the generated pictures on one overview sheet per design and writes each sheet as a PNG.
 * WriteContactSheets runs Sheet for each design number; Sheet splits the matching entries into
 * large and small ones, works out the height from their counts, and only then creates the canvas
 * and draws. Large pictures come first in wide columns, and small ones follow in a grid that ends
 * with the window icon. The height sums and the drawing positions use the same row sizes and must
 * be changed together.
 */
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "rules/files/FileIo.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/ImageParts.h"
#include "tools/assetgen/images/Text.h"

namespace hexalume::assets {

namespace {

constexpr int kSheetWidth = 1840;
constexpr int kMargin = 20;
constexpr int kColumns = 12;
// (1840 - 40) / 12 gives cells of 150 pixels and thumbnails of 138, which leaves 6 pixels free on
// either side.
constexpr int kCell = (kSheetWidth - 2 * kMargin) / kColumns;
constexpr int kThumb = kCell - 12;
constexpr int kLabel = 30;
constexpr int kLarge = 440;

void Checkerboard(cairo_t* cr, double x, double y, double width, double height) {
    cairo_save(cr);
    cairo_rectangle(cr, x, y, width, height);
    cairo_clip(cr);
    cairo_set_source_rgb(cr, 0.42, 0.42, 0.46);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.52, 0.52, 0.56);
    for (int row = 0; row * 8 < height; ++row) {
        // Odd rows start one square further right, which makes the pattern alternate. Squares that
        // stick out at the right or bottom are cut by the clip.
        for (int column = row % 2; column * 8 < width; column += 2) {
            cairo_rectangle(cr, x + column * 8, y + row * 8, 8, 8);
        }
    }
    cairo_fill(cr);
    cairo_restore(cr);
}

// Draws `picture` scaled to fit the box (never enlarged beyond 2x), centred.
void Thumbnail(cairo_t* cr, const Canvas& picture, double x, double y, double width,
               double height) {
    // A 1024 x 768 picture in a 440 x 330 box gets 0.43 and fills it; a 12 x 13 one in a 138 x 138
    // box would get 10.6 but is held at 2 and drawn 24 x 26.
    const double scale = std::min({width / picture.Width(), height / picture.Height(), 2.0});
    const double w = picture.Width() * scale;
    const double h = picture.Height() * scale;
    const double left = x + (width - w) / 2;
    const double top = y + (height - h) / 2;
    Checkerboard(cr, left, top, w, h);
    cairo_save(cr);
    cairo_translate(cr, left, top);
    cairo_scale(cr, scale, scale);
    // The source is fixed to the transformation in force at this call, so translate and scale must
    // come before it. The filter belongs to this source and has to be set after it.
    cairo_set_source_surface(cr, picture.Surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    // Drawn after the restore, so the frame stays one pixel wide whatever the scale. It runs just
    // outside the picture and hides none of it.
    cairo_rectangle(cr, left - 0.5, top - 0.5, w + 1, h + 1);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

void Caption(cairo_t* cr, const std::string& path, double x, double y, double width) {
    TextStyle style;
    style.size = 10;
    style.condensed = true;
    style.colour = {0.9, 0.9, 0.92, 1};
    // Searching backwards from position 0 can match only at the start, so this is a prefix test; 7
    // is the length of "Images/".
    const std::string name = path.rfind("Images/", 0) == 0 ? path.substr(7) : path;
    DrawText(cr, name, style, x, y, width, Align::Centre);
}

// Both sides must reach the limit: a 500 x 1000 picture counts as small.
bool IsLarge(const Canvas& picture) {
    return picture.Width() >= 1024 && picture.Height() >= 768;
}

Canvas Sheet(const ImageSet& images, int design) {
    std::vector<const ImageSet::Entry*> large;
    std::vector<const ImageSet::Entry*> small;
    for (const ImageSet::Entry& entry : images.Entries()) {
        // Entries with design 0 are shared and appear on every sheet. The lists point into
        // `images`, which must stay unchanged while the sheet is drawn.
        if (entry.design != 0 && entry.design != design) {
            continue;
        }
        (IsLarge(entry.canvas) ? large : small).push_back(&entry);
    }
    // 1800 / 460 rounds down to 3 columns. The row count rounds up, so 7 pictures take (7 + 2) / 3
    // = 3 rows and none take 0.
    const int largeColumns = (kSheetWidth - 2 * kMargin) / (kLarge + 20);
    const int largeRows = (static_cast<int>(large.size()) + largeColumns - 1) / largeColumns;
    // The extra 1 reserves a cell for the window icon: 11 small pictures fit in one row, 12 need
    // two.
    const int smallRows = (static_cast<int>(small.size()) + 1 + kColumns - 1) / kColumns;
    const int top = 70;
    const int largeHeight = largeRows * (kLarge * 3 / 4 + kLabel + 10);
    // With 4 large and 24 small pictures this is 70 + 2 * 370 + 3 * 176 + 20 = 1358.
    const int height = top + largeHeight + smallRows * (kThumb + kLabel + 8) + kMargin;
    Canvas sheet(kSheetWidth, height);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    TextStyle title;
    title.size = 30;
    title.bold = true;
    title.serif = true;
    title.colour = HouseStyle().title;
    DrawText(cr,
             "Hexalume \xe2\x80\x94 pictures of design " + std::to_string(design) + " (" +
                 DesignOf(design).name + ") and the shared pictures",
             title, kMargin, 16, kSheetWidth - 2 * kMargin, Align::Left);
    for (std::size_t i = 0; i < large.size(); ++i) {
        const double x = kMargin + static_cast<double>(i % largeColumns) * (kLarge + 20);
        const double y =
            top + static_cast<double>(i / largeColumns) * (kLarge * 3 / 4 + kLabel + 10);
        Thumbnail(cr, large[i]->canvas, x, y, kLarge, kLarge * 3 / 4);
        Caption(cr, large[i]->path, x, y + kLarge * 3 / 4 + 4, kLarge);
    }
    const double gridTop = top + largeHeight;
    std::size_t index = 0;
    auto cellOrigin = [&](std::size_t i, double& x, double& y) {
        x = kMargin + static_cast<double>(i % kColumns) * kCell;
        y = gridTop + static_cast<double>(i / kColumns) * (kThumb + kLabel + 8);
    };
    for (const ImageSet::Entry* entry : small) {
        double x = 0;
        double y = 0;
        cellOrigin(index++, x, y);
        Thumbnail(cr, entry->canvas, x + 6, y, kThumb, kThumb);
        Caption(cr, entry->path, x, y + kThumb + 2, kCell);
    }
    double x = 0;
    double y = 0;
    // After the loop, index equals the number of small pictures, which is the reserved cell.
    cellOrigin(index, x, y);
    Thumbnail(cr, DrawWindowIcon(128), x + 6, y, kThumb, kThumb);
    Caption(cr, "window icon (compiled in)", x, y + kThumb + 2, kCell);
    return sheet;
}

}  // namespace

void WriteContactSheets(ImageSet& images, const std::string& folder) {
    for (int d = 1; d <= kDesignCount; ++d) {
        const std::string path = folder + "/contact-sheet-" + std::to_string(d) + ".png";
        const Canvas sheet = Sheet(images, d);
        std::vector<std::uint8_t> bytes;
        // Encoding is tried only when drawing succeeded. A failed sheet is reported and the loop
        // goes on with the next design.
        if (!sheet.Error().empty() || !EncodePng(sheet, bytes)) {
            std::fprintf(stderr, "hexalume-assets: %s: drawing or encoding failed\n", path.c_str());
            images.Fail("../contact-sheet-" + std::to_string(d) + ".png", "not written");
            continue;
        }
        if (!WriteFileAtomically(path, bytes)) {
            std::fprintf(stderr, "hexalume-assets: %s: cannot write the file\n", path.c_str());
            images.Fail("../contact-sheet-" + std::to_string(d) + ".png", "not written");
        }
    }
}

}  // namespace hexalume::assets
