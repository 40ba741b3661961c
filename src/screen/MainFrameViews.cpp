// The game screen's dialogs and the views the match reaches through it.

#include <wx/dialog.h>
#include <wx/display.h>

#include "dialogs/ExchangeDialog.h"
#include "dialogs/MatchEndDialog.h"
#include "dialogs/MessageDialog.h"
#include "rules/Match.h"
#include "screen/MainFrame.h"
#include "screen/PlayerWindow.h"
#include "screen/RackWindow.h"
#include "screen/RoundWindow.h"
#include "screen/ScoreWindow.h"

namespace hexalume {

// --- Dialogs ----------------------------------------------------------------------

void MainFrame::ShowExchangeDialog(bool show) {
    // Set before the dialog is up, so ExchangeDialogOpen() already answers true while the question
    // waits for a hidden screen or a notice.
    m_exchangeOpen = show;
    if (!show) {
        return;
    }
    if (m_openDialog) {
        return;
    }
    // There is one waiting slot, not a queue: a later request for the match end replaces an
    // exchange question that still waits.
    m_waitingDialog = WaitingDialog::Exchange;
    if (IsShown()) {
        RunWaitingDialog();
    }
}

void MainFrame::ShowMatchEndDialog() {
    if (m_openDialog) {
        return;
    }
    m_waitingDialog = WaitingDialog::MatchEnd;
    // After a time-out the notice is read first; its end opens the dialog.
    if (IsShown() && !HoldsPlay()) {
        RunWaitingDialog();
    }
}

void MainFrame::ForgetMatchEnd() {
    if (m_waitingDialog == WaitingDialog::MatchEnd) {
        m_waitingDialog = WaitingDialog::None;
    }
    // m_matchEndOpen tells that m_openDialog is the match end dialog; an open exchange question is
    // left alone.
    if (m_matchEndOpen && m_openDialog) {
        // Ends with the answer that does nothing further: the new match is on the screen.
        static_cast<ImageDialog*>(m_openDialog)->Finish(wxID_CANCEL);
    }
}

// Returning early keeps m_waitingDialog set, so a later call can still open the dialog.
void MainFrame::RunWaitingDialog() {
    if (!IsShown() || m_openDialog || HoldsPlay()) {
        return;
    }
    // Taken and cleared before the modal loop starts: events handled in there must not find the
    // same request again, and a new request made meanwhile must not be wiped afterwards.
    const WaitingDialog due = m_waitingDialog;
    m_waitingDialog = WaitingDialog::None;
    if (due == WaitingDialog::Exchange) {
        RunExchangeDialog();
    } else if (due == WaitingDialog::MatchEnd) {
        RunMatchEndDialog();
    }
}

void MainFrame::RunExchangeDialog() {
    m_exchangeOpen = true;
    for (RackWindow* rack : m_racks) {
        rack->SetExchangeDialogOpen(true);
    }
    int answer = wxID_OK;
    {
        ExchangeDialog dialog(this, MakeDarkBackdrop(*this, wxGetDisplaySize()));
        m_openDialog = &dialog;
        answer = dialog.ShowModal();
        // The dialog lives on the stack, so the pointer has to go before this block ends.
        m_openDialog = nullptr;
    }
    for (RackWindow* rack : m_racks) {
        rack->SetExchangeDialogOpen(false);
    }
    // The match can change or be detached during the modal loop; the answer counts only while the
    // last turn still ended with an exchange offer.
    if (m_match && m_match->LastTurnEnd() == TurnEnd::ExchangeOffered) {
        ExchangeDialog::ApplyAnswer(*m_match, answer);
    }
    m_exchangeOpen = false;
}

void MainFrame::RunMatchEndDialog() {
    if (!m_match) {
        return;
    }
    m_matchEndOpen = true;
    int answer = wxID_CANCEL;
    {
        // In a network match the picture is this machine's player's: the winner's is the
        // win picture.
        MatchEndDialog dialog(this, *m_match, m_match->LocalNetworkSeat(),
                              MakeDarkBackdrop(*this, wxGetDisplaySize()));
        m_openDialog = &dialog;
        answer = dialog.ShowModal();
        m_openDialog = nullptr;
    }
    // Cleared before the answer is acted on, so the new match starts with no match end dialog
    // marked as open.
    m_matchEndOpen = false;
    if (answer == wxID_OK) {
        // A finished tutorial gives the player's own setup back with its new match.
        if (!m_match->LeaveTutorial()) {
            m_match->NewMatch();
        }
        // Asked only after the new match is set up, because a restored setup can have another time
        // limit than the finished one.
        if (m_match->HasTimeLimit()) {
            m_match->ResetTurnClocks();
        }
    } else if (answer == MatchEndDialog::kNetworkLobby && m_networkLobby) {
        m_networkLobby();
    }
}

bool MainFrame::Ask(MessageKind kind) {
    // Read before HaltTurnClock(), which stops the very timer that ClockRunning() asks. After a
    // yes the clock stays stopped; after a no it restarts only if it ran before.
    const bool clockRan = ClockRunning();
    const int seat = m_clockSeat;
    HaltTurnClock();
    const bool yes = AskMessage(this, kind, "MainMenuMessageDialog", this);
    if (!yes && clockRan) {
        StartTurnClock(seat);
    }
    return yes;
}

RackWindow* MainFrame::RackWindowOf(int seat) const {
    // Seats outside 0..3, such as -1 for nobody, give nullptr, so callers have to check.
    return seat >= 0 && seat < kSeats ? m_racks[seat] : nullptr;
}

ScoreWindow* MainFrame::ScoreWindowOf(int seat) const {
    return seat >= 0 && seat < kSeats ? m_scores[seat] : nullptr;
}

PlayerWindow* MainFrame::PlayerWindowOf(int seat) const {
    return seat >= 0 && seat < kSeats ? m_panels[seat] : nullptr;
}

// --- Views the match reaches through the screen ---------------------------------

void MainFrame::AnimateScoreBoard(int board, bool scored, bool bonus) {
    if (board >= 0 && board < kSeats) {
        m_scores[board]->Animate(scored, bonus);
    }
}

void MainFrame::RedrawScoreBoard(int board) {
    if (board >= 0 && board < kSeats) {
        m_scores[board]->Redraw();
    }
}

void MainFrame::ClearScoreBoardHighlights() {
    for (ScoreWindow* score : m_scores) {
        score->StopHighlight();
    }
}

void MainFrame::RedrawRack(int seat) {
    if (seat >= 0 && seat < kSeats) {
        m_racks[seat]->Redraw();
    }
    ShowCurrentRack();
}

void MainFrame::EnableRack(int seat, bool accepting) {
    if (seat >= 0 && seat < kSeats) {
        m_racks[seat]->SetAccepting(accepting);
        // Redrawn after the state is set, so that the rack is painted with the new one.
        m_racks[seat]->Redraw();
    }
    ShowCurrentRack();
}

void MainFrame::SetRackCovered(int seat, bool covered) {
    if (seat >= 0 && seat < kSeats) {
        m_racks[seat]->SetCovered(covered);
    }
}

void MainFrame::HighlightPlayerPanel(int seat) {
    // At the end of a match no panel stays lit as if on turn.
    const int lit = m_match && m_match->IsMatchOver() ? -1 : seat;
    // With seat 2 on turn only panel 2 lights up; once the match is over lit is -1, which equals
    // no index, so all four go dark. The racks all get the same seat number and not a flag of
    // their own.
    for (int each = 0; each < kSeats; ++each) {
        m_panels[each]->SetActive(each == lit);
        m_racks[each]->SetSeatOnTurn(lit);
    }
    ShowCurrentRack();
    // DrawCounter() picks the active plate by the seat on turn, so the counters have to follow the
    // panels.
    RefreshCounters();
}

void MainFrame::RedrawPlayerPanel(int seat) {
    if (seat >= 0 && seat < kSeats) {
        m_panels[seat]->NameFromProfile();
    }
}

void MainFrame::ShowRound(int round) {
    m_round->SetRound(round);
}

const wxColour& MainFrame::TextColour() const {
    // A reference into the round window, which therefore has to exist before a counter is drawn.
    return m_round->TextColour();
}

}  // namespace hexalume
