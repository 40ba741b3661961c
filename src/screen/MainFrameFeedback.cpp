// The game screen's notices over the board and the urgency of its time counters.

#include "rules/Match.h"
#include "screen/MainFrame.h"

namespace hexalume {

void MainFrame::ShowOutOfTime(int seat) {
    const wxRect before = m_notice.Rect();
    const wxString name = m_match ? wxString::FromUTF8(m_match->SeatName(seat)) : wxString();
    m_notice.Show(ScreenNotice::Kind::OutOfTime, name + " is out of time");
    m_noticeWaitingMs = kOutOfTimeNoticeMs;
    if (IsShown()) {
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

void MainFrame::StartNoticeTimer() {
    m_noticeTimer.StartOnce(m_noticeWaitingMs);
    m_noticeWaitingMs = 0;
}

bool MainFrame::HoldsPlay() const {
    return m_notice.Current() == ScreenNotice::Kind::OutOfTime;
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

}  // namespace hexalume
