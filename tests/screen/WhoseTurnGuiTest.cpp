#include <vector>

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"
#include "screen/PlayerWindow.h"

namespace hexalume {
namespace {

using guitest::ModalDriver;
using guitest::PumpUntil;

// Whose turn it is, as the screen tells it: the lit panel, the rack in view and its look.
class WhoseTurnTest : public MainFrameFixture {
  protected:
    // The seats whose panels are lit, and those whose racks are in view.
    std::vector<int> LitPanels() const {
        std::vector<int> lit;
        for (int seat = 0; seat < MainFrame::kSeats; ++seat) {
            if (m_screen->PlayerWindowOf(seat)->IsActive()) {
                lit.push_back(seat);
            }
        }
        return lit;
    }
    std::vector<int> RacksInView() const {
        std::vector<int> shown;
        for (int seat = 0; seat < MainFrame::kSeats; ++seat) {
            if (m_screen->RackWindowOf(seat)->IsShown()) {
                shown.push_back(seat);
            }
        }
        return shown;
    }

    // The rack as it paints itself now.
    static wxImage Snapshot(const RackWindow& rack) {
        wxBitmap bitmap(RackWindow::kWidth, RackWindow::kHeight, 24);
        {
            wxMemoryDC dc(bitmap);
            rack.Compose(dc);
        }
        return bitmap.ConvertToImage();
    }

    // The brightest channel sum over the rack's first token: its halves' pictures are
    // missing here, so a grey box is drawn, which the off-turn veil darkens.
    static int FirstTokenBrightness(const wxImage& image) {
        return image.GetRed(18, 15) + image.GetGreen(18, 15) + image.GetBlue(18, 15);
    }
};

TEST_F(WhoseTurnTest, TheLitPanelAndTheRackInViewBelongToTheSameSeat) {
    m_screen->SetAnimationSpeed(130);
    StartMatch({0, 0});
    EXPECT_EQ(LitPanels(), std::vector<int>{0});
    EXPECT_EQ(RacksInView(), std::vector<int>{0});

    PlaceByMatch();
    // The turn has passed in the match, but seat 0's move is still being counted: its
    // panel stays lit and so its rack stays in view.
    ASSERT_EQ(m_match->CurrentSeat(), 1);
    ASSERT_TRUE(m_screen->IsBoardBusy());
    EXPECT_EQ(LitPanels(), std::vector<int>{0});
    EXPECT_EQ(RacksInView(), std::vector<int>{0});
    EXPECT_TRUE(m_screen->RackWindowOf(0)->CurrentLook().onTurn);

    ASSERT_TRUE(PumpUntil([this] { return !m_screen->IsBoardBusy(); }, 10000));
    EXPECT_EQ(LitPanels(), std::vector<int>{1});
    EXPECT_EQ(RacksInView(), std::vector<int>{1});
    EXPECT_TRUE(m_screen->RackWindowOf(1)->IsAccepting());
}

TEST_F(WhoseTurnTest, DuringAComputerTurnThePersonsRackLooksOffTurn) {
    StartMatch({0, 1});
    const RackWindow& rack = *m_screen->RackWindowOf(0);
    const int onTurn = FirstTokenBrightness(Snapshot(rack));
    EXPECT_TRUE(rack.CurrentLook().onTurn);

    m_screen->SetAnimationSpeed(130);
    PlaceByMatch();
    ASSERT_TRUE(PumpUntil([this] { return m_match->Round() == 1; }, 10000))
        << "the computer has moved";
    // The computer's move is being counted: its panel is lit, the person's rack stays in
    // view beside it but dimmed and not taking clicks.
    ASSERT_TRUE(m_screen->IsBoardBusy());
    EXPECT_EQ(LitPanels(), std::vector<int>{1});
    EXPECT_EQ(RacksInView(), std::vector<int>{0});
    EXPECT_FALSE(rack.CurrentLook().onTurn);
    EXPECT_FALSE(rack.IsAccepting());
    EXPECT_LT(FirstTokenBrightness(Snapshot(rack)), onTurn / 2) << "the rack is dimmed";

    ASSERT_TRUE(PumpUntil([this] { return !m_screen->IsBoardBusy(); }, 10000));
    EXPECT_EQ(LitPanels(), std::vector<int>{0});
    EXPECT_TRUE(rack.CurrentLook().onTurn);
    EXPECT_EQ(FirstTokenBrightness(Snapshot(rack)), onTurn);
}

TEST_F(WhoseTurnTest, AComputerThatWaitsShowsItsOwnButton) {
    m_computerWaits = true;
    StartMatch({0, 1});
    PlaceByMatch();
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->IsBoardBusy(); }, 10000));
    EXPECT_EQ(LitPanels(), std::vector<int>{1});
    EXPECT_EQ(RacksInView(), std::vector<int>{1});
    RackWindow& rack = *m_screen->RackWindowOf(1);
    ASSERT_TRUE(rack.ComputerMoveButton()->IsShown());
    EXPECT_FALSE(rack.NextPlayerButton()->IsShown());
    ButtonWindow& button = *rack.ComputerMoveButton();
    ASSERT_TRUE(PumpUntil([&button] { return !button.IsInputLocked(); }));
    m_pointer.ClickAt(button, wxPoint(85, 25));
    ASSERT_TRUE(PumpUntil([this] { return m_match->Round() == 1; }));
}

TEST_F(WhoseTurnTest, AtTheEndOfTheMatchNoPanelStaysLit) {
    UseBackground();
    StartMatch({0, 1}, 1);
    m_match->SetSeatName(0, "Ann");
    ModalDriver driver;
    std::vector<int> litAtResult{-1};
    driver.Add([this, &litAtResult](wxDialog&) {
        litAtResult = LitPanels();
        return true;
    });
    driver.Add(guitest::steps::ClickButton("back"));
    m_match->OnTurnClockExpired();
    ASSERT_TRUE(m_match->IsMatchOver());
    EXPECT_TRUE(LitPanels().empty());
    m_screen->EndNotice();
    ASSERT_TRUE(PumpUntil([&driver] { return driver.Finished(); }));
    EXPECT_TRUE(litAtResult.empty()) << "none lit under the result";
    ASSERT_TRUE(PumpUntil([this] { return !m_screen->IsBoardBusy(); }));
    EXPECT_TRUE(LitPanels().empty()) << "none lit after the result either";
    const RackWindow& rack = *m_screen->RackWindowOf(0);
    EXPECT_TRUE(rack.IsShown());
    EXPECT_FALSE(rack.CurrentLook().onTurn);
    EXPECT_FALSE(rack.IsAccepting());
}

}  // namespace
}  // namespace hexalume
