#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include "GuiTest.h"
#include "MainFrameFixture.h"

namespace hexalume {
namespace {

// The bonus banner says whose bonus turn it is: the name of the seat on turn under it,
// drawn while the banner is lit and gone with it.
class BonusBannerTest : public MainFrameFixture {
  protected:
    int NamePixels() const {
        wxBitmap shot(MainFrame::kWidth, MainFrame::kHeight, 24);
        {
            wxMemoryDC dc(shot);
            m_screen->RenderWithChildren(dc);
        }
        const wxImage image = shot.ConvertToImage();
        const wxRect rect = MainFrame::kBannerNameRect;
        int count = 0;
        for (int y = rect.GetTop(); y <= rect.GetBottom(); ++y) {
            for (int x = rect.GetLeft(); x <= rect.GetRight(); ++x) {
                count += image.GetRed(x, y) > 200 && image.GetGreen(x, y) > 170 &&
                                 image.GetBlue(x, y) < 170
                             ? 1
                             : 0;
            }
        }
        return count;
    }
};

TEST_F(BonusBannerTest, NamesTheSeatWhoseBonusItIs) {
    StartMatch({0, 0});
    ASSERT_TRUE(m_match->SetSeatName(m_match->CurrentSeat(), "Ann"));
    EXPECT_EQ(m_screen->BonusBannerName(), "");
    EXPECT_EQ(NamePixels(), 0);

    m_screen->ShowBonusBanner(true);
    m_screen->SetBonusFrame(2);
    guitest::PumpPending();
    EXPECT_EQ(m_screen->BonusBannerName(), "Ann");
    EXPECT_GT(NamePixels(), 20) << "the name is drawn under the banner";
    EXPECT_FALSE(MainFrame::kBannerNameRect.Intersects(MainFrame::kBoardRect));

    m_screen->ShowBonusBanner(false);
    EXPECT_EQ(m_screen->BonusBannerName(), "");
    EXPECT_EQ(NamePixels(), 0);
}

}  // namespace
}  // namespace hexalume
