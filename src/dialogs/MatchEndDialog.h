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
    // How each result line is drawn: its text and which deciding scores beside it.
    const std::array<ResultLineFit, MatchEndResult::kSlots>& LineFits();

  protected:
    void PaintOver(wxDC& dc) override;

  private:
    // The line under the title that says why the match ended.
    void DrawReason(wxDC& dc) const;
    // One line's deciding scores as fitted, right-aligned in the result window and
    // centred on a line of `lineHeight`.
    void DrawDeciding(wxDC& dc, const std::vector<ColourScore>& scores,
                      const std::vector<int>& shown, int lineY, int lineHeight) const;

    MatchEndResult m_result;
    std::array<ResultLineFit, MatchEndResult::kSlots> m_fits;
    bool m_fitted = false;
};

}  // namespace hexalume
