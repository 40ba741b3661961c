/*
 * Lets a seat's time run out in a match on the main screen and follows what comes after: the
 * notice, the held clock of the next seat, the waiting computer and the waiting result dialog.
 * StartTimed sets up names and running clocks, and the tests then set the remaining time or call
 * the expiry directly, so no real turn time has to pass. What is drawn is judged by counting red
 * pixels in a picture of the whole screen.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "screen/PlayerWindow.h"
#include "screen/RackWindow.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using guitest::PumpPending;
using guitest::PumpUntil;

// A seat running out of time, as the players see it: its clock in the last seconds, the
// notice that names it, and play going on only after that.
class TimeOutTest : public MainFrameFixture {
  protected:
    // Gives the persons, kind 0, fixed names, which the notice text is compared with. The clocks
    // are reset and the budget is read after the match has started; the final check makes sure
    // that a clock runs before a test lets it expire.
    void StartTimed(const std::vector<int>& kinds) {
        UseBackground();
        StartMatch(kinds, 1);
        const char* names[] = {"Ann", "Ben", "Cid", "Dee"};
        for (int seat = 0; seat < m_match->SeatCount(); ++seat) {
            if (kinds[static_cast<size_t>(seat)] == 0) {
                m_match->SetSeatName(seat, names[seat]);
            }
        }
        m_match->ResetTurnClocks();
        ReadTimeBudget();
        ASSERT_TRUE(m_screen->ClockRunning());
    }

    // The whole screen as it is drawn now.
    wxImage Screen() const {
        wxBitmap shot(MainFrame::kWidth, MainFrame::kHeight, 24);
        {
            // The inner block ends the drawing context before the bitmap is converted, since a
            // bitmap should not be read while it is still selected into one.
            wxMemoryDC dc(shot);
            m_screen->RenderWithChildren(dc);
        }
        return shot.ConvertToImage();
    }

    // Pixels of `rect` that are clearly red (urgent digits, the notice's rim).
    static int RedPixels(const wxImage& image, const wxRect& rect) {
        int count = 0;
        // GetBottom and GetRight name the last row and column inside the rectangle, hence <= in
        // both loops.
        for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y) {
            for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) {
                count += image.GetRed(x, y) > 200 && image.GetGreen(x, y) < 90 &&
                                 image.GetBlue(x, y) < 90
                             ? 1
                             : 0;
            }
        }
        return count;
    }
};

TEST_F(TimeOutTest, TheLastTenSecondsOfAClockLookUrgent) {
    StartTimed({0, 0});
    const wxRect counter = m_screen->CounterRect(0);
    // 11 seconds is the last calm value; 10 is the first urgent one.
    m_match->SetRemainingTime(0, 11);
    EXPECT_FALSE(m_screen->CounterUrgent(0));
    EXPECT_EQ(RedPixels(Screen(), counter), 0);
    for (const int seconds : {10, 9}) {
        m_match->SetRemainingTime(0, seconds);
        EXPECT_TRUE(m_screen->CounterUrgent(0));
        EXPECT_GT(RedPixels(Screen(), counter), 40) << seconds << " seconds left";
    }
    EXPECT_EQ(RedPixels(Screen(), m_screen->CounterRect(1)), 0) << "the other clock is calm";
}

TEST_F(TimeOutTest, TheSeatOutOfTimeIsNamedBeforeTheNextSeatsClockStarts) {
    StartTimed({0, 0, 0});
    m_match->OnTurnClockExpired();

    EXPECT_EQ(m_screen->Notice().Current(), ScreenNotice::Kind::OutOfTime);
    EXPECT_EQ(m_screen->Notice().Text().ToStdString(), "Ann is out of time");
    EXPECT_GT(RedPixels(Screen(), m_screen->Notice().Rect()), 100) << "the notice is drawn";
    // The match has already passed the turn to seat 1 and its panel is lit; only the clock is held
    // back until the notice is gone.
    EXPECT_EQ(m_match->CurrentSeat(), 1);
    EXPECT_TRUE(m_screen->PlayerWindowOf(1)->IsActive());
    EXPECT_TRUE(m_screen->ClockDeferred());
    EXPECT_FALSE(m_screen->ClockRunning()) << "Ben's time does not run while the notice shows";
    EXPECT_TRUE(m_screen->IsBoardBusy());

    // A click on the board: the notice has been read and Ben's clock runs.
    m_pointer.ClickAt(*m_screen->BoardWindowOf(), wxPoint(390, 320));
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->Notice().IsShown(); }));
    EXPECT_TRUE(m_screen->ClockRunning());
    EXPECT_EQ(m_screen->ClockSeat(), 1);
    EXPECT_EQ(RedPixels(Screen(), wxRect(300, 300, 430, 90)), 0) << "the notice is gone";
}

TEST_F(TimeOutTest, AComputerMovesOnlyAfterTheNoticeEndsByItself) {
    StartTimed({0, 1, 0});
    m_match->OnTurnClockExpired();
    ASSERT_EQ(m_match->CurrentSeat(), 1);
    // The undo counter serves as the sign of a move: it must stay the same while the notice shows
    // and grow afterwards.
    const int undo = m_match->UndoCounter();
    // Polled by hand, so the computer has had its chance to move and still holds back.
    m_match->Poll();
    EXPECT_EQ(m_match->UndoCounter(), undo) << "the computer waits for the notice";
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->Notice().IsShown(); }));
    ASSERT_TRUE(PumpUntil([this, undo] { return m_match->UndoCounter() > undo; }));
}

TEST_F(TimeOutTest, AMatchEndedByTimeShowsTheNoticeBeforeTheResult) {
    StartTimed({0, 1});
    // Set up first: a result that came too early is answered rather than left open.
    bool noticeGoneAtResult = false;
    // The lambda below writes the flag by reference, so the flag is declared before the driver and
    // outlives it.
    ModalDriver driver;
    // This step only notes whether the notice was gone when the dialog opened; the next one closes
    // the dialog.
    driver.Add([this, &noticeGoneAtResult](wxDialog&) {
        noticeGoneAtResult = !m_screen->Notice().IsShown();
        return true;
    });
    driver.Add(guitest::steps::ClickButton("back"));
    m_match->OnTurnClockExpired();
    EXPECT_TRUE(m_match->IsMatchOver());
    EXPECT_EQ(m_screen->Notice().Current(), ScreenNotice::Kind::OutOfTime);
    EXPECT_TRUE(m_screen->DialogWaiting());
    EXPECT_TRUE(driver.Seen().empty()) << "the result waits for the notice";

    ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }));
    EXPECT_TRUE(noticeGoneAtResult);
    // Two steps were given but one dialog is expected, as both act on the same one.
    ASSERT_EQ(driver.Seen().size(), 1u);
    EXPECT_EQ(driver.Seen()[0], "MatchEndDialog");
    EXPECT_FALSE(m_screen->Notice().IsShown());
}

}  // namespace
}  // namespace hexalume
