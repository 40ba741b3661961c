/*
 * Parses the compiled-in teaching text, draws each page onto its own canvas and hands it to an
 * ImageSet under a path in the output folder. The same set then feeds the contact sheet, so the
 * sheet shows the canvases just drawn without reading files back. A text that does not parse stops
 * the run before a page is drawn, and the sheet is made only once the set reports no failure.
 */
#include "tools/assetgen/tutorial/TutorialPages.h"

#include <cstdio>
#include <vector>

#include <hexalume/TutorialSource.h>

#include "rules/files/FileIo.h"
#include "tools/assetgen/images/ImageSet.h"
#include "tools/assetgen/images/Palette.h"
#include "tools/assetgen/images/Text.h"
#include "tools/assetgen/tutorial/TutorialPage.h"
#include "tools/assetgen/tutorial/TutorialText.h"

namespace hexalume::assets {

namespace {

constexpr int kSheetColumns = 14;
constexpr int kSheetMargin = 10;
constexpr int kSheetTop = 56;
constexpr int kCaption = 22;
// The sheet shows the column of each page, the part a player reads.
constexpr int kCropLeft = kTutorialHiddenRight - 4;
constexpr int kCropWidth = kTutorialPageWidth - kCropLeft;
// The crop runs from page x 136 to 256, so it is 120 wide, and a cell of 130 leaves 10 pixels
// between neighbours.
constexpr int kCell = kCropWidth + 10;

Canvas ContactSheet(const ImageSet& pages) {
    const int count = static_cast<int>(pages.Entries().size());
    // Rounds up, so a partly filled last row still gets its height: 42 pages need 3 rows, 43 would
    // need 4.
    const int rows = (count + kSheetColumns - 1) / kSheetColumns;
    const int width = 2 * kSheetMargin + kSheetColumns * kCell;
    const int height = kSheetTop + rows * (kTutorialPageHeight + kCaption) + kSheetMargin;
    Canvas sheet(width, height);
    cairo_t* cr = sheet.Cr();
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    TextStyle title;
    title.size = 26;
    title.bold = true;
    title.serif = true;
    title.colour = HouseStyle().title;
    DrawText(cr,
             "Hexalume \xe2\x80\x94 the tutorial pages as the game screen shows them (right "
             "edge of the screen, full size)",
             title, kSheetMargin, 12, width - 2 * kSheetMargin, Align::Left);
    TextStyle caption;
    caption.size = 12;
    caption.condensed = true;
    caption.colour = {0.9, 0.9, 0.92, 1};
    for (int i = 0; i < count; ++i) {
        const ImageSet::Entry& entry = pages.Entries()[static_cast<std::size_t>(i)];
        // The 5 is half of the cell's spare 10 pixels. Entry 15 sits in column 1 of row 1, at x =
        // 10 + 130 + 5 = 145.
        const double x = kSheetMargin + (i % kSheetColumns) * kCell + 5;
        const double y = kSheetTop + (i / kSheetColumns) * (kTutorialPageHeight + kCaption);
        cairo_save(cr);
        cairo_rectangle(cr, x, y, kCropWidth, kTutorialPageHeight);
        cairo_clip(cr);
        // Shifting the page left by kCropLeft puts its column at x. Without the clip above, the
        // cut-off left part would paint over the previous cell.
        cairo_set_source_surface(cr, entry.canvas.Surface(), x - kCropLeft, y);
        cairo_paint(cr);
        cairo_restore(cr);
        const std::string name = entry.path.substr(entry.path.rfind('/') + 1);
        DrawText(cr, name, caption, x, y + kTutorialPageHeight + 3, kCropWidth, Align::Centre);
    }
    return sheet;
}

}  // namespace

bool GenerateTutorialPages(const std::string& out, const std::string& sheetFolder) {
    std::vector<TutorialPage> text;
    std::string error;
    if (!ParseTutorialText(kTutorialSource, text, error)) {
        std::fprintf(stderr, "hexalume-assets: tutorial text: %s\n", error.c_str());
        return false;
    }
    ImageSet pages(out);
    for (const TutorialPage& page : text) {
        const std::string path = "Images/Tutorial/tutorial_" + std::to_string(page.number) + ".png";
        Canvas canvas(kTutorialPageWidth, kTutorialPageHeight);
        if (!DrawTutorialPage(page, canvas, error)) {
            // A failed page does not end the loop, so the pages after it are still drawn.
            pages.Fail(path, error);
            continue;
        }
        pages.Png(path, std::move(canvas));
    }
    if (!pages.Ok()) {
        return false;
    }
    const std::string sheetPath = sheetFolder + "/tutorial-pages.png";
    const Canvas sheet = ContactSheet(pages);
    std::vector<std::uint8_t> bytes;
    if (!sheet.Error().empty() || !EncodePng(sheet, bytes) ||
        !WriteFileAtomically(sheetPath, bytes)) {
        std::fprintf(stderr, "hexalume-assets: %s: not written\n", sheetPath.c_str());
        return false;
    }
    return true;
}

}  // namespace hexalume::assets
