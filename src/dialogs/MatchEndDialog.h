#pragma once

#include <array>

#include "dialogs/ImageDialog.h"
#include "dialogs/MatchEndResult.h"

namespace hexalume {

// The result of a finished match and the offer of a new one. Named "MatchEndDialog"; it
// lies over the dimmed game screen, so the final board stays in view. Results: "new_game"
// wxID_OK, "back" wxID_CANCEL, "networklobby" kNetworkLobby.
class MatchEndDialog : public ImageDialog {
  public:
    static constexpr int kNetworkLobby = 123;

    MatchEndDialog(wxWindow* parent, const MatchEndResult& result,
                   const wxBitmap& backdrop = wxNullBitmap);
    // `localSeat` is this machine's seat in a network match, -1 otherwise.
    MatchEndDialog(wxWindow* parent, const Match& match, int localSeat = -1,
                   const wxBitmap& backdrop = wxNullBitmap)
        : MatchEndDialog(parent, ComputeMatchEndResult(MatchEndFactsOf(match, localSeat)),
                         backdrop) {}

    const MatchEndResult& Result() const { return m_result; }

  protected:
    void PaintOver(wxDC& dc) override;

  private:
    // One line's deciding scores, right-aligned in the result window and centred on a
    // line of `lineHeight`; returns where they begin.
    int DrawDeciding(wxDC& dc, const std::vector<ColourScore>& scores, int lineY,
                     int lineHeight) const;

    MatchEndResult m_result;
};

}  // namespace hexalume
