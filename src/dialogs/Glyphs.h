#pragma once

#include <functional>

#include <wx/string.h>

namespace hexalume {

// The character drawn in place of one that no installed font has (an emoji, say), so that
// the player sees a mark instead of an empty box: U+FFFD where a font has it, else "?".
wxUniChar ReplacementGlyph();

// `text` with every character that `drawable` refuses replaced by ReplacementGlyph().
// Characters that are never drawn on their own (joiners, variation selectors) go with the
// character they belong to.
wxString DrawableText(const wxString& text, const std::function<bool(wxUniChar)>& drawable);
// The same against the fonts installed on this machine.
wxString DrawableText(const wxString& text);

// Whether some installed font has a glyph for `c`.
bool HasGlyph(wxUniChar c);

}  // namespace hexalume
