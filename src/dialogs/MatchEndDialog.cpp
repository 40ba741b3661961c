/*
 * Shows how a match ended: the six colour scores on the solo picture, otherwise one line of text
 * per result slot with its deciding scores at the right. The constructor adds the buttons, whose
 * results tell the caller where to go next, and PaintOver() draws the texts on every paint.
 * Fitting the lines needs text measured in the fonts used for drawing, so LineFits() does it on
 * first use and keeps the outcome. DrawDeciding() follows that outcome when it picks the scores to
 * draw.
 */
#include "dialogs/MatchEndDialog.h"

#include <wx/dc.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "dialogs/Glyphs.h"
#include "dialogs/ImageProvider.h"

namespace hexalume {

namespace {

const wxSize kButtonSize(160, 50);
const wxPoint kNetworkLobbyAt(117, 275);
const wxPoint kBackAt(26, 275);
const wxPoint kNewGameAt(223, 275);
const wxPoint kSoloBackAt(10, 122);
const wxPoint kSoloNewGameAt(200, 122);
// Like the button places, these are offsets from the picture's corner; the height of the first
// line comes from MatchEndFirstLineY().
constexpr int kLinesX = 140;
constexpr int kLineStep = 25;
constexpr int kLinePoints = 14;
constexpr int kScorePoints = 17;
constexpr int kScoresX = 76;
constexpr int kScoreStep = 40;
constexpr int kScoresY = 63;
const wxColour kLineColour(206, 197, 197);
// The deciding scores end at the right edge of the result window; each is the colour's
// token with the value beside it.
constexpr int kDecidingRight = 382;
constexpr int kDecidingPoints = 12;
constexpr int kChipWidth = 14;
constexpr int kChipHeight = 12;
constexpr int kChipGap = 2;
constexpr int kScoreGap = 7;
constexpr int kNameGap = 8;
// The deciding scores left out of a line are marked by an ellipsis.
const char* const kLeftOutMark = "\u2026";
// The reason line: under the title (in the solo result between the scores and the
// buttons), shrunk until it fits the picture.
constexpr int kReasonY = 72;
constexpr int kSoloReasonY = 106;
constexpr int kReasonMargin = 14;
constexpr int kReasonPoints = 13;
constexpr int kSoloReasonPoints = 11;
constexpr int kReasonSmallestPoints = 8;
const wxColour kReasonColour(248, 226, 170);
const wxColour kReasonShadow(10, 10, 18);
constexpr int kNoteY = 250;
// The note is centred in the band from 128 to 128 + 262 = 390.
constexpr int kNoteLeft = 128;
constexpr int kNoteWidth = 262;
constexpr int kNotePoints = 11;
const wxColour kNoteColour(240, 128, 108);

// The normal shades of the six colours, as the board draws them.
const wxColour kColourShades[6] = {wxColour(200, 0, 0),   wxColour(0, 200, 0),
                                   wxColour(0, 0, 200),   wxColour(224, 112, 0),
                                   wxColour(220, 220, 0), wxColour(200, 0, 200)};

// The rack's half of colour index `colour`, small: the symbol tells the colour too.
wxBitmap Chip(int colour) {
    // Kept for the whole run and shared by the dialogs, so each symbol is scaled once. The index
    // must lie between 0 and 5; the files count from one, so colour 0 reads 1.png.
    static std::array<wxBitmap, 6> chips;
    wxBitmap& chip = chips[static_cast<size_t>(colour)];
    if (!chip.IsOk()) {
        const wxImage half = ImageProvider::Get().Image(ImageFolder::HexFieldsRack,
                                                        wxString::Format("%i.png", colour + 1));
        if (half.IsOk()) {
            chip = wxBitmap(half.Scale(kChipWidth, kChipHeight, wxIMAGE_QUALITY_HIGH));
        }
    }
    return chip;
}

}  // namespace

MatchEndDialog::MatchEndDialog(wxWindow* parent, const MatchEndResult& result,
                               const wxBitmap& backdrop)
    : ImageDialog(parent, "MatchEndDialog", MatchEndPicture(result.variant), backdrop),
      m_result(result) {
    const bool solo = result.variant == MatchEndVariant::Solo;
    // A network match offers only the way to the lobby. A solo result keeps the two usual buttons
    // even when the network flag is set.
    if (result.network && !solo) {
        AddButton("networklobby", kNetworkLobbyAt, kButtonSize, [this] { Finish(kNetworkLobby); });
        return;
    }
    AddButton("back", solo ? kSoloBackAt : kBackAt, kButtonSize, [this] { Finish(wxID_CANCEL); });
    AddButton("new_game", solo ? kSoloNewGameAt : kNewGameAt, kButtonSize,
              [this] { Finish(wxID_OK); });
}

namespace {

wxFont LineFont() {
    return wxFont(wxFontInfo(kLinePoints).Family(wxFONTFAMILY_ROMAN).Light());
}

wxFont DecidingFont() {
    return wxFont(wxFontInfo(kDecidingPoints).Family(wxFONTFAMILY_ROMAN).Light());
}

}  // namespace

const std::array<ResultLineFit, MatchEndResult::kSlots>& MatchEndDialog::LineFits() {
    // The kept fit holds only while m_result and the two fonts stay as they were at the first
    // call.
    if (m_fitted) {
        return m_fits;
    }
    // Nothing is drawn into this bitmap: the device context needs one selected to measure text.
    wxBitmap scratch(8, 8);
    wxMemoryDC dc(scratch);
    dc.SetFont(DecidingFont());
    ResultLineMetrics metrics;
    // 382 - 140 = 242 pixels, shared by the text and the deciding scores of a line.
    metrics.room = kDecidingRight - kLinesX;
    metrics.nameGap = kNameGap;
    metrics.scoreGap = kScoreGap;
    metrics.leftOutWidth = dc.GetTextExtent(wxString::FromUTF8(kLeftOutMark)).x;
    for (size_t slot = 0; slot < m_result.lines.size(); ++slot) {
        std::vector<int> widths;
        // Set in each round, because the previous one left the line font selected.
        dc.SetFont(DecidingFont());
        for (const ColourScore& score : m_result.deciding[slot]) {
            // Must match what DrawDeciding() steps over: a value 20 pixels wide counts as 14 + 2 +
            // 20 = 36.
            widths.push_back(kChipWidth + kChipGap +
                             dc.GetTextExtent(wxString::Format("%i", score.value)).x);
        }
        // The measuring function passed below uses whatever font is selected, and the text will be
        // drawn in this one.
        dc.SetFont(LineFont());
        m_fits[slot] =
            FitResultLine(m_result.lines[slot], m_result.nameStart[slot], widths, metrics,
                          [&dc](const std::string& text) {
                              return dc.GetTextExtent(DrawableText(wxString::FromUTF8(text))).x;
                          });
    }
    m_fitted = true;
    return m_fits;
}

void MatchEndDialog::PaintOver(wxDC& dc) {
    const wxPoint origin = Origin();
    DrawReason(dc);
    if (m_result.variant == MatchEndVariant::Solo) {
        dc.SetFont(wxFont(wxFontInfo(kScorePoints).Family(wxFONTFAMILY_ROMAN).Light()));
        // The scores stand 40 pixels apart, each in its colour: colour 2 starts at 76 + 80 = 156
        // from the picture's left edge.
        for (int colour = 0; colour < 6; ++colour) {
            dc.SetTextForeground(kColourShades[colour]);
            dc.DrawText(wxString::Format("%i", m_result.soloScores[static_cast<size_t>(colour)]),
                        origin.x + kScoresX + kScoreStep * colour, origin.y + kScoresY);
        }
        return;
    }
    const int top = MatchEndFirstLineY(m_result.seatCount);
    dc.SetFont(LineFont());
    // The height of a digit in the line font, by which DrawDeciding() centres its smaller digits
    // and the symbols.
    const int lineHeight = dc.GetTextExtent("0").y;
    const std::array<ResultLineFit, MatchEndResult::kSlots>& fits = LineFits();
    for (size_t slot = 0; slot < m_result.lines.size(); ++slot) {
        const int y = origin.y + top + kLineStep * static_cast<int>(slot);
        DrawDeciding(dc, m_result.deciding[slot], fits[slot].scores, y, lineHeight);
        // DrawDeciding() leaves its own font selected, so the line font is set again for each
        // slot.
        dc.SetFont(LineFont());
        dc.SetTextForeground(kLineColour);
        dc.DrawText(DrawableText(wxString::FromUTF8(fits[slot].text)), origin.x + kLinesX, y);
    }
    if (!m_result.outOfTime.empty()) {
        wxString names;
        for (const std::string& name : m_result.outOfTime) {
            // The comma goes before each name but the first, so "A" and "B" give "A, B".
            names += (names.empty() ? "" : ", ") + DrawableText(wxString::FromUTF8(name));
        }
        dc.SetFont(wxFont(wxFontInfo(kNotePoints).Bold()));
        dc.SetTextForeground(kNoteColour);
        const wxString note = "Out of time: " + names;
        const wxSize extent = dc.GetTextExtent(note);
        // A note 100 pixels wide starts at 128 + (262 - 100) / 2 = 209, with its middle at height
        // 250.
        dc.DrawText(note, origin.x + kNoteLeft + (kNoteWidth - extent.x) / 2,
                    origin.y + kNoteY - extent.y / 2);
    }
}

void MatchEndDialog::DrawReason(wxDC& dc) const {
    // Without a picture there is nothing to fit into: the width below would come out as 0 - 28.
    if (m_result.reason.empty() || !HasPicture()) {
        return;
    }
    const bool solo = m_result.variant == MatchEndVariant::Solo;
    const wxString text = DrawableText(wxString::FromUTF8(m_result.reason));
    const int width = PictureSize().x - 2 * kReasonMargin;
    wxFont font(wxFontInfo(solo ? kSoloReasonPoints : kReasonPoints).Bold());
    dc.SetFont(font);
    // Goes down a point at a time from 13, or 11 in the solo result. At 8 it stops, and the text
    // is drawn even if it is still too wide.
    while (dc.GetTextExtent(text).x > width && font.GetPointSize() > kReasonSmallestPoints) {
        font.SetPointSize(font.GetPointSize() - 1);
        dc.SetFont(font);
    }
    const wxSize extent = dc.GetTextExtent(text);
    const wxPoint at = Origin() + wxPoint((PictureSize().x - extent.x) / 2,
                                          (solo ? kSoloReasonY : kReasonY) - extent.y / 2);
    // The shadow goes first, one pixel right and down, so that the bright text lies over it.
    dc.SetTextForeground(kReasonShadow);
    dc.DrawText(text, at + wxPoint(1, 1));
    dc.SetTextForeground(kReasonColour);
    dc.DrawText(text, at);
}

void MatchEndDialog::DrawDeciding(wxDC& dc, const std::vector<ColourScore>& scores,
                                  const std::vector<int>& shown, int lineY, int lineHeight) const {
    dc.SetFont(DecidingFont());
    dc.SetTextForeground(kLineColour);
    const int valueY = lineY + (lineHeight - dc.GetTextExtent("0").y) / 2;
    int x = Origin().x + kDecidingRight;
    // Runs from the last score to the first, because the right edge is what is fixed. After each
    // step x is the left edge of what has been drawn so far.
    for (auto item = shown.rbegin(); item != shown.rend(); ++item) {
        if (item != shown.rbegin()) {
            x -= kScoreGap;
        }
        // An index beyond the scores is drawn as the ellipsis too, so the access below stays in
        // range.
        if (*item == ResultLineFit::kLeftOut || static_cast<size_t>(*item) >= scores.size()) {
            const wxString mark = wxString::FromUTF8(kLeftOutMark);
            x -= dc.GetTextExtent(mark).x;
            dc.DrawText(mark, x, valueY);
            continue;
        }
        const ColourScore& score = scores[static_cast<size_t>(*item)];
        const wxString value = wxString::Format("%i", score.value);
        x -= dc.GetTextExtent(value).x;
        dc.DrawText(value, x, valueY);
        // Moves on even when the symbol cannot be drawn, which keeps the spacing LineFits()
        // counted on. From 382, a value 20 wide starts at 362, its symbol at 346, and the next
        // value ends at 339.
        x -= kChipGap + kChipWidth;
        const wxBitmap chip = Chip(score.colour);
        if (chip.IsOk()) {
            dc.DrawBitmap(chip, x, lineY + (lineHeight - kChipHeight) / 2, true);
        }
    }
}

}  // namespace hexalume
