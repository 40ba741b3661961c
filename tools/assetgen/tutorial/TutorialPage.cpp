#include "tools/assetgen/tutorial/TutorialPage.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "tools/assetgen/images/DialogArt.h"
#include "tools/assetgen/images/Draw.h"
#include "tools/assetgen/images/Palette.h"
#include "tools/assetgen/images/Text.h"
#include "tools/assetgen/tutorial/TutorialArt.h"

namespace hexalume::assets {

namespace {

constexpr double kPi = 3.14159265358979323846;

constexpr double kColumnLeft = 142;
constexpr double kPlateTop = 3;
constexpr double kBandTop = 698;
constexpr double kContentTop = 10;
constexpr double kContentBottom = kBandTop - 5;
// Text keeps this far from the bonus banner.
constexpr double kBannerMargin = 4;
constexpr double kParagraphGap = 7;
constexpr double kInstructionPad = 5;

TextStyle BodyStyle() {
    TextStyle style;
    style.size = 12.5;
    style.condensed = true;
    style.colour = HouseStyle().text;
    return style;
}

TextStyle TitleStyle() {
    TextStyle style;
    style.size = 15.5;
    style.bold = true;
    style.serif = true;
    style.condensed = true;
    style.colour = HouseStyle().title;
    return style;
}

TextStyle CaptionStyle() {
    TextStyle style;
    style.size = 10;
    style.condensed = true;
    style.colour = HouseStyle().muted;
    return style;
}

// The panel: a column down the right edge of the screen that turns into the band
// under the board. Its right and bottom sides run off the page, so only the rim
// towards the board shows. A concave corner joins column and band.
Shape PanelShape() {
    return [](cairo_t* cr, double inset) {
        const double left = kColumnLeft + inset;
        const double top = kPlateTop + inset;
        const double bandLeft = 1 + inset;
        const double bandTop = kBandTop + inset;
        const double right = kTutorialPageWidth + 20;
        const double bottom = kTutorialPageHeight + 20;
        const double r = std::max(1.0, 9 - inset);
        const double inner = 8 + inset;
        cairo_new_sub_path(cr);
        cairo_arc(cr, left + r, top + r, r, kPi, 1.5 * kPi);
        cairo_line_to(cr, right, top);
        cairo_line_to(cr, right, bottom);
        cairo_line_to(cr, bandLeft, bottom);
        cairo_arc(cr, bandLeft + r, bandTop + r, r, kPi, 1.5 * kPi);
        cairo_arc_negative(cr, left - inner, bandTop - inner, inner, 0.5 * kPi, 0);
        cairo_close_path(cr);
    };
}

Canvas DrawPanel() {
    Canvas canvas(kTutorialPageWidth, kTutorialPageHeight);
    const Shape outer = PanelShape();
    const double width = kTutorialPageWidth;
    const double height = kTutorialPageHeight;
    DropShadow(canvas, outer, 2, 3, 3, 0.55);
    cairo_t* cr = canvas.Cr();
    const Shape inner = [outer](cairo_t* c, double inset) { outer(c, inset + 4); };
    DialogFrame(cr, outer, inner, width, height, 4, false);
    return canvas;
}

// Every page lies on the same panel: it is drawn once.
const Canvas& Panel() {
    static const Canvas panel = DrawPanel();
    return panel;
}

// Lays blocks down the column from top to bottom. On the page shown while the match
// is played, whatever would cross the bonus banner's rows moves below them.
class Column {
  public:
    Column(Canvas& canvas, bool clearOfBanner) : m_canvas(canvas), m_clearOfBanner(clearOfBanner) {}

    double Y() const { return m_y; }
    void Skip(double pixels) { m_y += pixels; }

    // The top of a box of this height placed at the current position.
    double Place(double height) {
        if (m_clearOfBanner && m_y < kTutorialBannerBottom + kBannerMargin &&
            m_y + height > kTutorialBannerTop - kBannerMargin) {
            m_y = kTutorialBannerBottom + kBannerMargin;
        }
        const double top = m_y;
        m_y += height;
        return top;
    }

    // Draws a wrapped text line by line; false with `error` when a line is wider
    // than the column. Returns the lines' top and bottom through `top` and `bottom`.
    bool Text(const std::string& markup, const TextStyle& style, double left, double width,
              std::string& error) {
        cairo_t* cr = m_canvas.Cr();
        TextLayout layout = MakeTextLayout(cr, markup, style, width, Align::Left);
        PangoLayoutIter* iter = pango_layout_get_iter(layout.get());
        SetColour(cr, style.colour);
        bool ok = true;
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            const double lineHeight = static_cast<double>(logical.height) / PANGO_SCALE;
            const double lineWidth = static_cast<double>(logical.width) / PANGO_SCALE;
            const double baseline =
                static_cast<double>(pango_layout_iter_get_baseline(iter) - logical.y) / PANGO_SCALE;
            if (lineWidth > width + 0.5) {
                error = "a line is wider than the column";
                ok = false;
            }
            const double top = Place(lineHeight);
            cairo_move_to(cr, left + static_cast<double>(logical.x) / PANGO_SCALE, top + baseline);
            pango_cairo_show_layout_line(cr, pango_layout_iter_get_line_readonly(iter));
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        cairo_new_path(cr);
        return ok;
    }

    double Measure(const std::string& markup, const TextStyle& style, double width) {
        TextLayout layout = MakeTextLayout(m_canvas.Cr(), markup, style, width, Align::Left);
        int w = 0;
        int h = 0;
        pango_layout_get_pixel_size(layout.get(), &w, &h);
        return h;
    }

  private:
    Canvas& m_canvas;
    bool m_clearOfBanner = false;
    double m_y = kContentTop;
};

// Every word must fit a line on its own: a line break inside a word would need a
// hyphen, and pages never carry one.
bool WordsFit(cairo_t* cr, const std::string& text, const TextStyle& style, double width,
              std::string& error) {
    std::istringstream words(text);
    std::string word;
    TextStyle bold = style;
    bold.bold = true;
    while (words >> word) {
        std::erase(word, '*');
        std::replace(word.begin(), word.end(), '~', ' ');
        double w = 0;
        double h = 0;
        MeasureText(cr, word, bold, w, h);
        if (w > width) {
            error = "the word \"" + word + "\" is wider than the column";
            return false;
        }
    }
    return true;
}

void InstructionBox(cairo_t* cr, double top, double height) {
    const double left = kTutorialTextLeft - 3;
    const double width = kTutorialPageWidth - 5 - left;
    RoundedRect(left, top, width, height, 4)(cr, 0);
    SetColour(cr, WithAlpha(HouseStyle().gold, 0.16));
    cairo_fill(cr);
    cairo_rectangle(cr, left, top + 2, 2.5, height - 4);
    SetColour(cr, HouseStyle().gold);
    cairo_fill(cr);
}

std::string PageLabel(int number) {
    const int pages = kLastTutorialPage - kFirstTutorialPage + 1;
    return "Tutorial \xc2\xb7 " + std::to_string(number - kFirstTutorialPage + 1) + " of " +
           std::to_string(pages);
}

}  // namespace

bool DrawTutorialPage(const TutorialPage& page, Canvas& canvas, std::string& error) {
    const std::string where = "page " + std::to_string(page.number) + ": ";
    canvas.Paint(Panel(), 0, 0);
    cairo_t* cr = canvas.Cr();
    // Bonus turns happen once the match is free: while the last page is shown.
    Column column(canvas, page.number == kLastTutorialPage);
    const double left = kTutorialTextLeft;
    const double width = kTutorialTextWidth;
    bool ok = column.Text(PageLabel(page.number), CaptionStyle(), left, width, error);
    column.Skip(2);
    std::string title;
    ok = ok && ParagraphMarkup(page.title, title) &&
         WordsFit(cr, page.title, TitleStyle(), width, error) &&
         column.Text(title, TitleStyle(), left, width, error);
    for (const TutorialBlock& block : page.blocks) {
        if (!ok) {
            break;
        }
        column.Skip(kParagraphGap);
        if (block.kind == TutorialBlock::Kind::Picture) {
            TutorialPicture picture;
            ok = MakeTutorialPicture(block.picture, width, picture, error);
            if (ok) {
                picture.draw(canvas, left, column.Place(picture.height));
            }
            continue;
        }
        const bool instruction = block.kind == TutorialBlock::Kind::Instruction;
        std::string markup;
        ok = ParagraphMarkup(block.text, markup) &&
             WordsFit(cr, block.text, BodyStyle(), instruction ? width - kInstructionPad : width,
                      error);
        if (!ok) {
            break;
        }
        if (instruction) {
            // An instruction stays in one box: the box moves below the banner's rows whole.
            TextStyle style = BodyStyle();
            style.colour = HouseStyle().title;
            const double textWidth = width - kInstructionPad;
            const double height = column.Measure(markup, style, textWidth) + 2 * kInstructionPad;
            const double top = column.Place(height);
            InstructionBox(cr, top, height);
            Column inside(canvas, false);
            inside.Skip(top + kInstructionPad - kContentTop);
            ok = inside.Text(markup, style, left + kInstructionPad, textWidth, error);
            continue;
        }
        ok = column.Text(markup, BodyStyle(), left, width, error);
    }
    if (ok && column.Y() > kContentBottom) {
        error = "the content runs " +
                std::to_string(static_cast<int>(column.Y() - kContentBottom)) +
                " pixels below the column";
        ok = false;
    }
    // Nothing of the page is left where the board window hides it.
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, kTutorialHiddenRight, kTutorialHiddenBottom);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_restore(cr);
    if (!ok) {
        error = where + error;
    }
    return ok;
}

}  // namespace hexalume::assets
