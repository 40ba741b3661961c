#pragma once

#include "dialogs/ImageDialog.h"
#include "rules/Match.h"

namespace hexalume {

// The question at the end of a turn whose rack lacks the seat's weakest colour: keep
// and refill the rack ("refill", wxID_OK) or exchange it ("exchange", wxID_CANCEL).
// Escape keeps the rack. Named "ExchangeDialog"; it lies over the dimmed game screen, so
// the rack and the score tracks it asks about stay in view.
class ExchangeDialog : public ImageDialog {
  public:
    static constexpr const char* kPicture = "dlg_exchange.png";

    explicit ExchangeDialog(wxWindow* parent, const wxBitmap& backdrop = wxNullBitmap);

    // Passes the answer to the match: a waiting computer seat starts its turn, else the
    // seat on turn exchanges its rack ("exchange", wxID_CANCEL) or keeps and refills it
    // (any other end of the dialog).
    // (Inline: the widget library itself does not link the engine.)
    static void ApplyAnswer(Match& match, int result) {
        if (match.SeatKind(match.CurrentSeat()) > 0 && match.ComputerWaitsForClick()) {
            match.ComputerTurn();
            return;
        }
        match.AnswerExchange(result == wxID_CANCEL);
    }
};

}  // namespace hexalume
