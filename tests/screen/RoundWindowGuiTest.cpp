/*
 * Checks the round number as text and as drawn in the round window. RoundText is tested without a
 * window; the fixture test plays moves until the round advances and then tries the designs' text
 * colours on the same window.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"

namespace hexalume {
namespace {

using paneltest::PixelAt;
using paneltest::Snapshot;

TEST(RoundWindowText, ShowsTheRoundOneBasedWithTwoDigits) {
    const struct {
        int round;
        const char* text;
    } cases[] = {{0, "01"}, {8, "09"}, {9, "10"}, {98, "99"}, {99, "100"}};
    for (const auto& c : cases) {
        EXPECT_EQ(RoundWindow::RoundText(c.round), c.text) << c.round;
    }
}

class RoundWindowTest : public paneltest::PanelFixture {};

TEST_F(RoundWindowTest, FollowsTheMatchRoundInTheDesignsTextColour) {
    Start({0, 0});
    RoundWindow& window = *m_router.roundWindow;
    EXPECT_EQ(window.Round(), 0);
    // Two seats play, so two moves complete the round and take it from 0 to 1.
    for (int turn = 0; turn < 2; ++turn) {
        ASSERT_TRUE(paneltest::PlayLegalMove(m_match));
        m_match.Poll();
    }
    EXPECT_EQ(window.Round(), m_match.Round());
    EXPECT_EQ(window.Round(), 1);

    const struct {
        int design;
        wxColour colour;
    } designs[] = {{0, wxColour(227, 225, 226)},
                   {1, wxColour(232, 228, 220)},
                   {2, wxColour(233, 222, 221)},
                   {4, wxColour(233, 222, 221)}};
    for (const auto& d : designs) {
        window.SetDesign(d.design);
        EXPECT_EQ(window.TextColour(), d.colour) << "design " << d.design;
    }
    // The number is drawn large but within the window.
    const wxImage image = Snapshot(window);
    // Counts the pixels from row 14 down that differ from the background. More than 100 means
    // large figures; a blank window would give 0.
    int textPixels = 0;
    for (int y = 14; y < RoundWindow::kSize; ++y) {
        for (int x = 0; x < RoundWindow::kSize; ++x) {
            textPixels += PixelAt(image, x, y) != paneltest::kScreenColour ? 1 : 0;
        }
    }
    EXPECT_GT(textPixels, 100);
}

}  // namespace
}  // namespace hexalume
