/*
 * Lays out and paints text with pango on cairo. Every function goes through MakeLayout, which
 * fixes the font, the rendering options, wrapping and markup, so measured and drawn text agree.
 * The drawing functions then pass the layout to Render, which paints shadow, outline and glyphs in
 * that order. MakeTextLayout instead hands the layout itself to the caller, and CheckFonts tests
 * whether the font families named here are really installed.
 */
#include "tools/assetgen/images/Text.h"

#include <pango/pangocairo.h>

#include <memory>

namespace hexalume::assets {

namespace {

const char* Family(const TextStyle& style) {
    if (style.serif) {
        return style.condensed ? "DejaVu Serif Condensed" : "DejaVu Serif";
    }
    return style.condensed ? "DejaVu Sans Condensed" : "DejaVu Sans";
}

// Fixed options so that the result never depends on fontconfig settings.
void ApplyFontOptions(PangoContext* context) {
    // Pango keeps its own copy of these options, so they are destroyed at the end.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
    pango_cairo_context_set_font_options(context, options);
    pango_cairo_context_set_resolution(context, 96);
    cairo_font_options_destroy(options);
}

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

// Builds the layout that all the public functions share. A width of 0 or less leaves the text
// unwrapped, which is what -1 stands for in the calls below.
LayoutPtr MakeLayout(cairo_t* cr, const std::string& text, const TextStyle& style, double width,
                     Align align) {
    LayoutPtr layout(pango_cairo_create_layout(cr));
    ApplyFontOptions(pango_layout_get_context(layout.get()));
    // The layout has to be told that its context was altered, or it could go on using results from
    // the old settings.
    pango_layout_context_changed(layout.get());
    PangoFontDescription* font = pango_font_description_new();
    pango_font_description_set_family(font, Family(style));
    pango_font_description_set_weight(font, style.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    // An absolute size is in pixels, scaled to pango's units, so the resolution set on the context
    // does not change it.
    pango_font_description_set_absolute_size(font, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font);
    pango_font_description_free(font);
    if (width > 0) {
        pango_layout_set_width(layout.get(), static_cast<int>(width * PANGO_SCALE));
        // Breaks fall only between words; a single word wider than the box sticks out instead of
        // being split.
        pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
    }
    pango_layout_set_alignment(layout.get(), align == Align::Left     ? PANGO_ALIGN_LEFT
                                             : align == Align::Centre ? PANGO_ALIGN_CENTER
                                                                      : PANGO_ALIGN_RIGHT);
    // Plain text where the markup does not parse (a stray "&"), never a blank label.
    if (pango_parse_markup(text.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr)) {
        // Setting markup reports no failure to the caller, hence the trial parse before it.
        pango_layout_set_markup(layout.get(), text.c_str(), -1);
    } else {
        pango_layout_set_text(layout.get(), text.c_str(), -1);
    }
    return layout;
}

// Height of the line boxes in whole pixels, not of the visible ink; shadow and outline are not
// counted.
double LayoutHeight(PangoLayout* layout) {
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    return h;
}

void Render(cairo_t* cr, PangoLayout* layout, const TextStyle& style, double x, double y) {
    if (style.shadow > 0) {
        cairo_save(cr);
        // The shadow lies further down than right: a value of 2 moves it by 1.2 and 2 pixels.
        cairo_move_to(cr, x + style.shadow * 0.6, y + style.shadow);
        pango_cairo_layout_path(cr, layout);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.35);
        cairo_set_line_width(cr, style.shadow);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // Preserving the path lets the same glyphs be filled next. The wide faint stroke shows
        // around the darker fill as a soft edge.
        cairo_stroke_preserve(cr);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_fill(cr);
        cairo_restore(cr);
    }
    if (style.outline > 0) {
        cairo_save(cr);
        cairo_move_to(cr, x, y);
        pango_cairo_layout_path(cr, layout);
        SetColour(cr, style.outlineColour);
        // A stroke is centred on the glyph's edge and the text painted later covers the inner
        // half, so the width is doubled: an outline of 1 needs a 2 pixel stroke.
        cairo_set_line_width(cr, style.outline * 2);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    cairo_move_to(cr, x, y);
    SetColour(cr, style.colour);
    pango_cairo_show_layout(cr, layout);
    // Drops the current point set for the text; otherwise a caller's next arc would be joined to
    // it by a line.
    cairo_new_path(cr);
}

}  // namespace

std::string CheckFonts() {
    // Nothing is drawn here; the tiny surface exists because a layout needs a cairo context.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 4, 4);
    cairo_t* cr = cairo_create(surface);
    std::string problem;
    for (const bool serif : {false, true}) {
        for (const bool bold : {false, true}) {
            TextStyle style;
            style.serif = serif;
            style.bold = bold;
            LayoutPtr layout = MakeLayout(cr, "Hexalume", style, -1, Align::Left);
            PangoContext* context = pango_layout_get_context(layout.get());
            const PangoFontDescription* wanted = pango_layout_get_font_description(layout.get());
            PangoFont* font = pango_context_load_font(context, wanted);
            if (font == nullptr) {
                problem =
                    std::string("no font for ") + Family(style) + " (install fonts-dejavu-core)";
                // Leaves only the inner loop, so the other family is still tried. With several
                // problems the last one found is returned.
                break;
            }
            PangoFontDescription* found = pango_font_describe(font);
            // Copied into a string because the name belongs to `found`, which is freed below. Only
            // the family is compared, not the weight.
            const std::string family = pango_font_description_get_family(found);
            if (family != Family(style)) {
                problem = std::string("font ") + Family(style) + " resolved to " + family +
                          " (install fonts-dejavu-core)";
            }
            pango_font_description_free(found);
            g_object_unref(font);
        }
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return problem;
}

double DrawText(cairo_t* cr, const std::string& text, const TextStyle& style, double x, double y,
                double width, Align align) {
    LayoutPtr layout = MakeLayout(cr, text, style, width, align);
    Render(cr, layout.get(), style, x, y);
    return LayoutHeight(layout.get());
}

double DrawTextCentred(cairo_t* cr, const std::string& text, const TextStyle& style, double x,
                       double centreY, double width, Align align) {
    LayoutPtr layout = MakeLayout(cr, text, style, width, align);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    // Centre the visible glyphs, not the line box, so labels sit optically in the middle.
    const double top = centreY - ink.y - ink.height / 2.0;
    Render(cr, layout.get(), style, x, top);
    // Returns the height of the line box although the placement went by the ink.
    return logical.height;
}

void MeasureText(cairo_t* cr, const std::string& text, const TextStyle& style, double& width,
                 double& height) {
    LayoutPtr layout = MakeLayout(cr, text, style, -1, Align::Left);
    int w = 0;
    int h = 0;
    pango_layout_get_pixel_size(layout.get(), &w, &h);
    // Whole pixels of the logical box; a caller must add its own room for shadow or outline.
    width = w;
    height = h;
}

void DrawGradientText(cairo_t* cr, const std::string& text, const TextStyle& style, double x,
                      double y, double width, Align align, const Rgba& top, const Rgba& bottom) {
    LayoutPtr layout = MakeLayout(cr, text, style, width, align);
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
    TextStyle under = style;
    // With a transparent colour Render paints just the shadow and the outline; the gradient filled
    // afterwards supplies the glyphs and covers the outline's inner half.
    under.colour = {0, 0, 0, 0};
    Render(cr, layout.get(), under, x, y);
    cairo_save(cr);
    cairo_move_to(cr, x, y);
    pango_cairo_layout_path(cr, layout.get());
    // The gradient spans the visible ink, not the line box, so both end colours are reached on the
    // glyphs. With y 10, ink.y 4 and an ink height of 20 it runs from 14 to 34.
    cairo_pattern_t* fill = cairo_pattern_create_linear(0, y + ink.y, 0, y + ink.y + ink.height);
    AddStop(fill, 0, top);
    AddStop(fill, 1, bottom);
    cairo_set_source(cr, fill);
    cairo_fill(cr);
    cairo_pattern_destroy(fill);
    cairo_restore(cr);
}

TextLayout MakeTextLayout(cairo_t* cr, const std::string& text, const TextStyle& style,
                          double width, Align align) {
    // Ownership moves from the internal pointer type to the public one; both release the layout in
    // the same way.
    TextLayout layout(MakeLayout(cr, text, style, width, align).release());
    PangoAttrList* attributes = pango_layout_get_attributes(layout.get());
    // The list belongs to the layout and may be missing. Working on a copy keeps the attributes
    // that came from the markup.
    attributes = attributes != nullptr ? pango_attr_list_copy(attributes) : pango_attr_list_new();
    pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
    pango_layout_set_attributes(layout.get(), attributes);
    // The layout holds its own reference by now, so this gives up only the local one.
    pango_attr_list_unref(attributes);
    return layout;
}

}  // namespace hexalume::assets
