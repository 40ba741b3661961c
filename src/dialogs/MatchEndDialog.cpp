#include "dialogs/MatchEndDialog.h"

#include <wx/dc.h>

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

// The normal shades of the six colours, as the board draws them.
const wxColour kColourShades[6] = {wxColour(200, 0, 0),   wxColour(0, 200, 0),
                                   wxColour(0, 0, 200),   wxColour(224, 112, 0),
                                   wxColour(220, 220, 0), wxColour(200, 0, 200)};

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
    for (size_t slot = 0; slot < m_result.lines.size(); ++slot) {
        dc.DrawText(wxString::FromUTF8(m_result.lines[slot]), origin.x + kLinesX,
                    origin.y + top + kLineStep * static_cast<int>(slot));
    }
}

}  // namespace hexalume
