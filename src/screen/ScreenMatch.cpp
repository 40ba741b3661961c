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
        m_screen->ForgetMatchEnd();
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
    Match::Poll();
}

}  // namespace hexalume
