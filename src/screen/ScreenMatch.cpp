#include "screen/ScreenMatch.h"

#include "screen/MainFrame.h"

namespace hexalume {

ScreenMatch::ScreenMatch(std::uint32_t seed, const TimeLimitTable& timeLimits)
    : Match(seed, timeLimits) {}

void ScreenMatch::AttachScreen(MainFrame* screen) {
    if (m_screen && m_screen != screen) {
        m_screen->AttachMatch(nullptr);
    }
    m_screen = screen;
    if (m_screen) {
        m_screen->AttachMatch(this);
    }
}

void ScreenMatch::NewMatch() {
    Match::NewMatch();
    if (m_screen) {
        m_screen->LayoutForMatch();
    }
}

void ScreenMatch::EndTurn(TurnEnd kind) {
    Match::EndTurn(kind);
    if (kind == TurnEnd::MatchOver && m_screen) {
        m_screen->HighlightPlayerPanel(-1);
    }
}

bool ScreenMatch::Load(const SavedGameRecord& record, bool undo) {
    if (!Match::Load(record, undo)) {
        return false;
    }
    // Loading rebuilds the seats: every view rebinds.
    if (m_screen) {
        m_screen->LayoutForMatch();
        // A game saved while a person considered the exchange asks again: no
        // counting animation will bring the question this time.
        if (LastTurnEnd() == TurnEnd::ExchangeOffered && IsLocalHumanSeat(CurrentSeat())) {
            m_screen->ShowExchangeDialog(true);
        }
    }
    return true;
}

void ScreenMatch::Poll() {
    if (m_screen && m_screen->MatchEndDialogOpen()) {
        return;
    }
    const int seat = CurrentSeat();
    const bool computerDue =
        IsSeat(seat) && SeatKind(seat) > 0 && !QuitRequest() && !ComputerWaitsForClick() &&
        !InScriptedTutorial() &&
        (LastTurnEnd() == TurnEnd::Normal || LastTurnEnd() == TurnEnd::BonusTurn) &&
        !(m_screen && m_screen->IsBoardBusy()) && !IsNetworkClient();
    const int undoBefore = UndoCounter();
    Match::Poll();
    if (!computerDue || IsMatchOver() || CurrentSeat() != seat || UndoCounter() != undoBefore) {
        return;
    }
    // The computer found nothing to place: it exchanges its rack as after an exchange
    // offer and the turn passes, rather than asking again on every idle step for ever.
    ++m_stalledTurns;
    EndTurn(TurnEnd::ExchangeOffered);
    ActivateCurrentSeat(false);
}

}  // namespace hexalume
