#include <gtest/gtest.h>

#include "dialogs/Glyphs.h"

namespace hexalume {
namespace {

const wxString kGrin(wxUniChar(0x1F600));
const wxString kJoiner(wxUniChar(0x200D));
const wxString kEmojiStyle(wxUniChar(0xFE0F));

// Characters a font cannot draw become a mark the player sees; the joiners and style
// selectors of a replaced emoji go with it, those of a drawn character stay.
TEST(DrawableText, ReplacesWhatNoFontDraws) {
    const auto noEmoji = [](wxUniChar c) { return c.GetValue() < 0x1F000; };
    const wxString mark(ReplacementGlyph());
    const struct {
        const char* what;
        wxString text;
        wxString shown;
    } cases[] = {
        {"plain", "Anna", "Anna"},
        {"letters beyond ASCII", wxString::FromUTF8("J\xc3\xb6rg"),
         wxString::FromUTF8("J\xc3\xb6rg")},
        {"one emoji", "Ann" + kGrin, "Ann" + mark},
        {"emoji with its style", kGrin + kEmojiStyle + "x", mark + "x"},
        {"joined emoji", kGrin + kJoiner + kGrin, mark + mark},
        {"styled drawable sign", wxString(wxUniChar(0x2764)) + kEmojiStyle,
         wxString(wxUniChar(0x2764)) + kEmojiStyle},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DrawableText(c.text, noEmoji), c.shown) << c.what;
    }
}

// Against the fonts of this machine: letters are drawn, a code point no font has is not,
// and the mark itself can always be drawn.
TEST(DrawableText, AsksTheInstalledFonts) {
    EXPECT_TRUE(HasGlyph('A'));
    EXPECT_FALSE(HasGlyph(wxUniChar(0x10FFFD))) << "private use: no font has it";
    EXPECT_TRUE(ReplacementGlyph() == '?' || HasGlyph(ReplacementGlyph()));
    EXPECT_EQ(DrawableText("Ann" + wxString(wxUniChar(0x10FFFD))),
              "Ann" + wxString(ReplacementGlyph()));
    if (!HasGlyph(wxUniChar(0x1F600))) {
        EXPECT_EQ(DrawableText("Ann" + kGrin), "Ann" + wxString(ReplacementGlyph()));
    }
}

}  // namespace
}  // namespace hexalume
