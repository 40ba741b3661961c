// The game screen's notices over the board and the urgency of its time counters.

#include <wx/dcmemory.h>

#include "dialogs/Glyphs.h"
#include "dialogs/TimeBudget.h"
#include "rules/Match.h"
#include "screen/MainFrame.h"
#include "screen/TimeCounter.h"

namespace hexalume {

namespace {

const wxPoint kCounterLabelOffset{21, 7};
const char* const kCounterLabel = "Time left";
constexpr int kCounterLabelMargin = 5;
const wxPoint kCounterTimeOffset{9, 34};

// How a clock in its last seconds looks: red digits, and a red rim around the plate on
// every other second, so that it pulses with the count. Without time left the digits
// stay a dull red and nothing pulses.
struct CounterUrgency {
    wxColour digits;
    wxColour rim;  // invalid: no rim this second
};

CounterUrgency UrgencyOf(int seconds) {
    if (seconds <= 0) {
        return {wxColour(150, 50, 45), wxColour()};
    }
    if (seconds % 2 == 0) {
        return {wxColour(255, 70, 55), wxColour(255, 60, 45)};
    }
    return {wxColour(235, 45, 35), wxColour()};
}

}  // namespace

void MainFrame::ShowOutOfTime(int seat) {
    const wxRect before = m_notice.Rect();
    const wxString name =
        m_match ? DrawableText(wxString::FromUTF8(m_match->SeatName(seat))) : wxString();
    m_notice.Show(ScreenNotice::Kind::OutOfTime, name + " is out of time");
    m_noticeWaitingMs = kOutOfTimeNoticeMs;
    // The notice holds play until it ends; a network match cannot wait for this
    // machine's player to come back and read it.
    if (IsShown() || (m_match && m_match->IsNetworkMatch())) {
        StartNoticeTimer();
    }
    RefreshNotice(before.Union(m_notice.Rect()));
}

void MainFrame::ShowLoadedNote() {
    const wxRect before = m_notice.Rect();
    m_notice.Show(ScreenNotice::Kind::Loaded, "Game loaded");
    m_noticeWaitingMs = kLoadedNoticeMs;
    if (IsShown()) {
        StartNoticeTimer();
    }
    RefreshNotice(before.Union(m_notice.Rect()));
}

void MainFrame::MatchStarted() {
    if (!m_match) {
        return;
    }
    const wxRect before = m_notice.Rect();
    m_noticeTimer.Stop();
    m_noticeWaitingMs = 0;
    const int people = m_match->CountHumanSeats();
    if (m_match->HasTimeLimit() && people > 0) {
        m_notice.Show(ScreenNotice::Kind::TimeBudget,
                      wxString::FromUTF8(TimeBudgetWords(m_match->AllowanceMs(), people)));
        m_noticeWaitingMs = kTimeBudgetNoticeMs;
        if (IsShown()) {
            StartNoticeTimer();
        }
    } else {
        // Nothing of the match before is news any more.
        m_notice.Hide();
    }
    RefreshNotice(before.Union(m_notice.Rect()));
}

void MainFrame::StartNoticeTimer() {
    m_noticeTimer.StartOnce(m_noticeWaitingMs);
    m_noticeWaitingMs = 0;
}

bool MainFrame::HoldsPlay() const {
    switch (m_notice.Current()) {
        case ScreenNotice::Kind::OutOfTime:
            return true;
        case ScreenNotice::Kind::TimeBudget:
            return !(m_match && m_match->IsNetworkMatch());
        case ScreenNotice::Kind::None:
        case ScreenNotice::Kind::Loaded:
            break;
    }
    return false;
}

void MainFrame::EndNotice() {
    if (!m_notice.IsShown()) {
        return;
    }
    const wxRect rect = m_notice.Rect();
    m_noticeTimer.Stop();
    m_noticeWaitingMs = 0;
    m_notice.Hide();
    RefreshNotice(rect);
    // Play goes on: the clock of the seat now on turn, or the result of the match.
    if (m_deferredClockSeat >= 0) {
        Start(m_deferredClockSeat, m_deferredClockSeconds);
    }
    if (DialogWaiting() && IsShown()) {
        CallAfter([this] { RunWaitingDialog(); });
    }
}

void MainFrame::RefreshNotice(const wxRect& rect) {
    if (rect.IsEmpty()) {
        return;
    }
    RefreshRect(rect, false);
    const wxRect board = m_board->GetRect();
    m_board->RefreshRect(wxRect(rect.GetPosition() - board.GetPosition(), rect.GetSize()), false);
}

bool MainFrame::CounterUrgent(int seat) const {
    return ShowsCounter(seat) && m_match->RemainingTime(seat) <= kUrgentSeconds;
}

void MainFrame::DrawCounter(wxDC& dc, int seat, const wxPoint& origin) const {
    const wxRect rect = CounterRect(seat);
    wxBitmap piece = m_background.GetSubBitmap(rect.Intersect(wxRect(0, 0, kWidth, kHeight)));
    {
        wxMemoryDC memory(piece);
        const wxBitmap& plate = seat == m_match->CurrentSeat() ? m_activeCounter : m_counter;
        if (plate.IsOk()) {
            memory.DrawBitmap(plate, 0, 0, true);
        }
        memory.SetTextForeground(TextColour());
        // What is left of the seat's budget for the match, not the time of one turn.
        FitCounterLabel(memory, kCounterLabel,
                        m_counterSize.GetWidth() - kCounterLabelOffset.x - kCounterLabelMargin);
        memory.DrawText(kCounterLabel, kCounterLabelOffset);
        const int seconds = m_match->RemainingTime(seat);
        const wxString time = FormatRemainingTime(seconds);
        // The digits keep the same margin on the right as on the left: inside the plate's
        // display window.
        FitCounterFont(memory, time, m_counterSize.GetWidth() - 2 * kCounterTimeOffset.x);
        if (CounterUrgent(seat)) {
            const CounterUrgency urgency = UrgencyOf(seconds);
            if (urgency.rim.IsOk()) {
                memory.SetBrush(*wxTRANSPARENT_BRUSH);
                memory.SetPen(wxPen(urgency.rim, 3));
                memory.DrawRoundedRectangle(1, 1, m_counterSize.GetWidth() - 2,
                                            m_counterSize.GetHeight() - 4, 10);
            }
            memory.SetTextForeground(urgency.digits);
        }
        memory.DrawText(time, kCounterTimeOffset);
    }
    dc.DrawBitmap(piece, origin + rect.GetPosition(), false);
}

}  // namespace hexalume
