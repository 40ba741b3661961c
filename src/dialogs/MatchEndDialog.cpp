#include "dialogs/MatchEndDialog.h"

#include <wx/dc.h>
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
constexpr int kNoteY = 250;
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
    if (result.network && !solo) {
        AddButton("networklobby", kNetworkLobbyAt, kButtonSize, [this] { Finish(kNetworkLobby); });
        return;
    }
    AddButton("back", solo ? kSoloBackAt : kBackAt, kButtonSize, [this] { Finish(wxID_CANCEL); });
    AddButton("new_game", solo ? kSoloNewGameAt : kNewGameAt, kButtonSize,
              [this] { Finish(wxID_OK); });
}

void MatchEndDialog::PaintOver(wxDC& dc) {
    const wxPoint origin = Origin();
    if (m_result.variant == MatchEndVariant::Solo) {
        dc.SetFont(wxFont(wxFontInfo(kScorePoints).Family(wxFONTFAMILY_ROMAN).Light()));
        for (int colour = 0; colour < 6; ++colour) {
            dc.SetTextForeground(kColourShades[colour]);
            dc.DrawText(wxString::Format("%i", m_result.soloScores[static_cast<size_t>(colour)]),
                        origin.x + kScoresX + kScoreStep * colour, origin.y + kScoresY);
        }
        return;
    }
    dc.SetFont(wxFont(wxFontInfo(kLinePoints).Family(wxFONTFAMILY_ROMAN).Light()));
    dc.SetTextForeground(kLineColour);
    const int top = MatchEndFirstLineY(m_result.seatCount);
    const wxFont lineFont(wxFontInfo(kLinePoints).Family(wxFONTFAMILY_ROMAN).Light());
    const int lineHeight = dc.GetTextExtent("0").y;
    const wxString ellipsis = wxString::FromUTF8("\xe2\x80\xa6");
    for (size_t slot = 0; slot < m_result.lines.size(); ++slot) {
        const int y = origin.y + top + kLineStep * static_cast<int>(slot);
        const int scoresLeft = DrawDeciding(dc, m_result.deciding[slot], y, lineHeight);
        dc.SetFont(lineFont);
        dc.SetTextForeground(kLineColour);
        // A name too long to leave room for its scores is cut, visibly.
        wxString line = DrawableText(wxString::FromUTF8(m_result.lines[slot]));
        const int room = scoresLeft - kNameGap - (origin.x + kLinesX);
        if (dc.GetTextExtent(line).x > room) {
            while (!line.empty() && dc.GetTextExtent(line + ellipsis).x > room) {
                line.RemoveLast();
            }
            line += ellipsis;
        }
        dc.DrawText(line, origin.x + kLinesX, y);
    }
    if (!m_result.outOfTime.empty()) {
        wxString names;
        for (const std::string& name : m_result.outOfTime) {
            names += (names.empty() ? "" : ", ") + DrawableText(wxString::FromUTF8(name));
        }
        dc.SetFont(wxFont(wxFontInfo(kNotePoints).Bold()));
        dc.SetTextForeground(kNoteColour);
        const wxString note = "Out of time: " + names;
        const wxSize extent = dc.GetTextExtent(note);
        dc.DrawText(note, origin.x + kNoteLeft + (kNoteWidth - extent.x) / 2,
                    origin.y + kNoteY - extent.y / 2);
    }
}

int MatchEndDialog::DrawDeciding(wxDC& dc, const std::vector<ColourScore>& scores, int lineY,
                                 int lineHeight) const {
    dc.SetFont(wxFont(wxFontInfo(kDecidingPoints).Family(wxFONTFAMILY_ROMAN).Light()));
    dc.SetTextForeground(kLineColour);
    const int valueY = lineY + (lineHeight - dc.GetTextExtent("0").y) / 2;
    int x = Origin().x + kDecidingRight;
    for (auto score = scores.rbegin(); score != scores.rend(); ++score) {
        const wxString value = wxString::Format("%i", score->value);
        x -= dc.GetTextExtent(value).x;
        dc.DrawText(value, x, valueY);
        x -= kChipGap + kChipWidth;
        const wxBitmap chip = Chip(score->colour);
        if (chip.IsOk()) {
            dc.DrawBitmap(chip, x, lineY + (lineHeight - kChipHeight) / 2, true);
        }
        if (score + 1 != scores.rend()) {
            x -= kScoreGap;
        }
    }
    return x;
}

}  // namespace hexalume
