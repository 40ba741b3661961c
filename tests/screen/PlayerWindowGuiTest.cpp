/*
 * Checks the panel of a seat through both its state and its rendered pixels. A test starts a match
 * through the base fixture, changes turns or names on m_match, and then asks the panel for its
 * values or draws it to an image with Snapshot. Colours are read at fixed points of that image, so
 * a change to the position of the plate, name or emblem also shifts what these points hit.
 */
#include <gtest/gtest.h>

#include "PanelTestSupport.h"
#include "dialogs/Glyphs.h"

namespace hexalume {
namespace {

using paneltest::kActivePlate;
using paneltest::kInactivePlate;
using paneltest::PixelAt;
using paneltest::Snapshot;

class PlayerWindowTest : public paneltest::PanelFixture {
  protected:
    // The brightest pixel of the name row tells the name's colour.
    static wxColour NameColour(const wxImage& image) {
        // Glyph edges blend with the darker plate, so the pixel with the largest channel sum is
        // taken as the pure text colour. With black as the start, an area with nothing brighter
        // yields black.
        wxColour brightest(0, 0, 0);
        for (int y = 6; y < 24; ++y) {
            for (int x = 40; x < 160; ++x) {
                const wxColour c = PixelAt(image, x, y);
                if (c.Red() + c.Green() + c.Blue() >
                    brightest.Red() + brightest.Green() + brightest.Blue()) {
                    brightest = c;
                }
            }
        }
        return brightest;
    }
};

TEST_F(PlayerWindowTest, ShowsTheSeatNamesAndLightsTheSeatOnTurn) {
    Start({0, 1, 0});
    EXPECT_EQ(PanelOf(0).PlayerName(), "Player 1");
    EXPECT_EQ(PanelOf(1).PlayerName(), wxString::FromUTF8(m_match.SeatName(1)));
    EXPECT_EQ(PanelOf(2).PlayerName(), "Player 3");
    EXPECT_TRUE(PanelOf(0).IsActive());
    EXPECT_FALSE(PanelOf(1).IsActive());

    const wxImage lit = Snapshot(PanelOf(0));
    EXPECT_EQ(PixelAt(lit, 2, 2), kActivePlate);
    EXPECT_EQ(NameColour(lit), wxColour(243, 243, 243));
    const wxImage dark = Snapshot(PanelOf(2));
    EXPECT_EQ(PixelAt(dark, 2, 2), kInactivePlate);
    EXPECT_EQ(NameColour(dark), wxColour(173, 173, 173));

    ASSERT_TRUE(paneltest::PlayLegalMove(m_match));
    m_match.Poll();
    EXPECT_FALSE(PanelOf(0).IsActive());
    EXPECT_TRUE(PanelOf(1).IsActive());

    m_match.SetSeatName(2, "Zoe");
    PanelOf(2).NameFromProfile();
    EXPECT_EQ(PanelOf(2).PlayerName(), "Zoe");

    // A character no font draws shows as a mark, not as an empty box.
    m_match.SetSeatName(2, "Zoe\xf4\x8f\xbf\xbd");
    PanelOf(2).NameFromProfile();
    EXPECT_EQ(PanelOf(2).PlayerName(), "Zoe" + wxString(ReplacementGlyph()));
}

// The screen's buttons find their owners by these names.
TEST_F(PlayerWindowTest, EveryWindowCarriesItsWindowName) {
    Start({0, 0});
    // Two seats play here, yet the windows of all four seats must exist and carry their names.
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(RackOf(seat).GetName(), "RackWindow");
        EXPECT_EQ(ScoreOf(seat).GetName(), "ScoreWindow");
        EXPECT_EQ(PanelOf(seat).GetName(), "PlayerWindow");
    }
    EXPECT_EQ(m_router.roundWindow->GetName(), "RoundWindow");
}

TEST_F(PlayerWindowTest, TeamMatchesShowTheTeamEmblemOfEachSeat) {
    Start({0, 1, 1, 1}, MatchMode::Team);
    for (int seat = 0; seat < 4; ++seat) {
        const wxImage image = Snapshot(PanelOf(seat));
        EXPECT_EQ(PixelAt(image, 12, 10),
                  seat % 2 == 0 ? paneltest::kTeamEven : paneltest::kTeamOdd)
            << "seat " << seat;
    }
    // The seats are removed so that the fixture can start a second match. Seat 0 is on turn there,
    // so seat 1 shows the bare inactive plate at the emblem's point.
    m_match.RemoveAllSeats();
    Start({0, 1});
    EXPECT_EQ(PixelAt(Snapshot(PanelOf(1)), 12, 10), kInactivePlate) << "no emblem";
}

}  // namespace
}  // namespace hexalume
