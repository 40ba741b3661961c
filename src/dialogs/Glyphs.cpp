/*
 * Swaps characters that no installed font can draw for a visible mark. The first query merges the
 * character sets of the fonts that fontconfig lists into one set, kept from then on, and later
 * queries only look into it. DrawableText() walks the text once, remembering whether the last
 * visible character was replaced.
 */
#include "dialogs/Glyphs.h"

#include <fontconfig/fontconfig.h>

namespace hexalume {

namespace {

// Zero width joiner and the variation selectors only shape their neighbour.
bool IsShaping(wxUniChar c) {
    const auto code = c.GetValue();
    return code == 0x200D || (code >= 0xFE00 && code <= 0xFE0F) ||
           (code >= 0xE0100 && code <= 0xE01EF);
}

// The characters of every installed font, gathered once: fontconfig answers from its cache.
FcCharSet* InstalledCharacters() {
    static FcCharSet* const characters = [] {
        FcCharSet* all = FcCharSetCreate();
        FcPattern* pattern = FcPatternCreate();
        FcObjectSet* objects = FcObjectSetBuild(FC_CHARSET, nullptr);
        if (FcFontSet* fonts = FcFontList(nullptr, pattern, objects)) {
            for (int i = 0; i < fonts->nfont; ++i) {
                FcCharSet* charset = nullptr;
                if (FcPatternGetCharSet(fonts->fonts[i], FC_CHARSET, 0, &charset) ==
                    FcResultMatch) {
                    // The charset belongs to the font's pattern and goes with the font set, so it
                    // is merged and not destroyed here.
                    FcCharSetMerge(all, charset, nullptr);
                }
            }
            FcFontSetDestroy(fonts);
        }
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return all;
    }();
    return characters;
}

}  // namespace

bool HasGlyph(wxUniChar c) {
    return FcCharSetHasChar(InstalledCharacters(), c.GetValue()) != FcFalse;
}

wxUniChar ReplacementGlyph() {
    static const wxUniChar glyph = HasGlyph(wxUniChar(0xFFFD)) ? wxUniChar(0xFFFD) : wxUniChar('?');
    return glyph;
}

wxString DrawableText(const wxString& text, const std::function<bool(wxUniChar)>& drawable) {
    wxString shown;
    bool replaced = false;
    for (const wxUniChar c : text) {
        if (IsShaping(c)) {
            // Shaping characters leave `replaced` as it is, so a run of them shares one fate:
            // U+2764 U+FE0F stays whole if U+2764 can be drawn, else only the replacement remains.
            if (!replaced) {
                shown += c;
            }
            continue;
        }
        replaced = !drawable(c);
        shown += replaced ? ReplacementGlyph() : c;
    }
    return shown;
}

wxString DrawableText(const wxString& text) {
    return DrawableText(text, [](wxUniChar c) { return HasGlyph(c); });
}

}  // namespace hexalume
