#pragma once

#include "dialogs/ImageDialog.h"
#include "rules/Match.h"

namespace hexalume {

// The question at the end of a turn whose rack lacks the seat's weakest colour: keep
// and refill the rack ("refill", wxID_OK) or exchange it ("exchange", wxID_CANCEL).
// Named "ExchangeDialog"; opened over the game screen, so it has no backdrop.
class ExchangeDialog : public ImageDialog {
  public:
    static constexpr const char* kPicture = "dlg_exchange.png";

    explicit ExchangeDialog(wxWindow* parent);

    // Passes the answer to the match: a waiting computer seat starts its turn, else the
    // seat on turn keeps and refills (wxID_OK) or exchanges its rack (anything else).
    // (Inline: the widget library itself does not link the engine.)
    static void ApplyAnswer(Match& match, int result) {
        if (match.SeatKind(match.CurrentSeat()) > 0 && match.ComputerWaitsForClick()) {
            match.ComputerTurn();
            return;
        }
        match.AnswerExchange(result != wxID_OK);
    }
};

}  // namespace hexalume
