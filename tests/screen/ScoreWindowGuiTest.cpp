/*
 * Sets scores in a running match and checks the score boards by reading single pixels of a drawn
 * snapshot. The usual path is Start, then SetScores, then Snapshot of one board; the expected
 * marker and figure places are worked out from the score or taken from the layout functions. Which
 * track a board is bound to depends on the match mode, so board and seat numbers agree in a normal
 * match but not in a team match. The last tests step the highlight by hand, without waiting for a
 * timer.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include <wx/dcmemory.h>

#include "screen/ScoreBoardLayout.h"

#include "PanelTestSupport.h"

namespace hexalume {
namespace {

using paneltest::FrameColour;
using paneltest::kScreenColour;
using paneltest::MarkerColour;
using paneltest::PixelAt;
using paneltest::Snapshot;

class ScoreWindowTest : public paneltest::PanelFixture {
  protected:
    // Replaces all six scores of one seat and leaves the rest of the record as it is. The seat
    // must already be in the record, so Start comes first.
    void SetScores(int seat, const std::array<std::int32_t, 6>& scores) {
        Edit([&](SavedGameRecord& r) { r.seats[static_cast<size_t>(seat)].scores = scores; });
    }
};

// Normal boards: each colour's marker stands at its score on its row.
TEST_F(ScoreWindowTest, NormalBoardsShowEachSeatsScores) {
    Start({0, 0, 0, 0});
    // One row per seat and one column per colour, from 0 up to 18.
    const std::array<std::array<std::int32_t, 6>, 4> scores = {
        {{0, 1, 2, 3, 4, 5}, {18, 9, 7, 2, 1, 6}, {3, 3, 3, 3, 3, 3}, {17, 0, 5, 11, 8, 4}}};
    for (int seat = 0; seat < 4; ++seat) {
        SetScores(seat, scores[static_cast<size_t>(seat)]);
    }
    for (int board = 0; board < 4; ++board) {
        SCOPED_TRACE("board " + std::to_string(board));
        ScoreWindow& window = ScoreOf(board);
        // In a normal match board n shows seat n. The pixel checks below rest on this, so a wrong
        // binding ends the test here.
        ASSERT_EQ(window.BoundTrack(), &m_match.TrackOf(board));
        EXPECT_TRUE(window.IsShown());
        const wxImage image = Snapshot(window);
        // The frame starts at y 10 on boards 1 and 2 and at y 191 on boards 0 and 3, counted
        // within the window's own picture.
        const int y0 = board == 1 || board == 2 ? 10 : 191;
        EXPECT_EQ(PixelAt(image, 100, y0 + 5), FrameColour(0));
        for (int colour = 0; colour < 6; ++colour) {
            const int v = scores[static_cast<size_t>(board)][static_cast<size_t>(colour)];
            // A score moves its marker 10 pixels per point: 18 gives x 183. Zero has a place of
            // its own at 2, not the 3 the formula would give.
            const int x = v > 0 ? 10 * v + 3 : 2;
            EXPECT_EQ(PixelAt(image, x + 5, y0 + 11 + 12 * colour + 5), MarkerColour(colour + 1))
                << "colour " << colour << " score " << v;
        }
    }
}

TEST_F(ScoreWindowTest, TeamAndSoloMatchesUseTheTallBoardsOnly) {
    const struct {
        const char* name;
        std::vector<int> kinds;
        MatchMode mode;
        std::array<bool, 4> shown;
        // In a team match board 3 takes the track of seat 1, so here the index of the board is not
        // that of the seat.
        std::array<int, 4> trackSeat;  // -1: no track
    } cases[] = {
        {"team", {0, 1, 1, 1}, MatchMode::Team, {true, false, false, true}, {0, -1, -1, 1}},
        {"solo", {0}, MatchMode::Solo, {true, false, false, false}, {0, -1, -1, -1}},
        {"three", {0, 1, 1}, MatchMode::Normal, {true, true, true, false}, {0, 1, 2, -1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one match, so the seats of the previous case have to go before Start.
        m_match.RemoveAllSeats();
        Start(c.kinds, c.mode);
        for (int board = 0; board < 4; ++board) {
            const auto at = static_cast<size_t>(board);
            EXPECT_EQ(ScoreOf(board).IsShown(), c.shown[at]) << "board " << board;
            const ScoreTrack* expected =
                c.trackSeat[at] < 0 ? nullptr : &m_match.TrackOf(c.trackSeat[at]);
            // Compares addresses: the board has to hold the very track of the match, not one with
            // equal scores.
            EXPECT_EQ(ScoreOf(board).BoundTrack(), expected) << "board " << board;
        }
    }
}

TEST_F(ScoreWindowTest, TeamBoardsFillTheFirstColumnThenTheSecond) {
    Start({0, 1, 1, 1}, MatchMode::Team);
    // 0 and 18 are the ends of the first column, 19 and 36 those of the second.
    SetScores(0, {0, 18, 19, 36, 5, 5});
    const wxImage image = Snapshot(ScoreOf(0));
    // Left board: first column at 106 + 12c, second at 27 + 12c; marker 1 px left of it.
    const struct {
        int colour;
        int x;
        int y;
    } markers[] = {{0, 105, 265}, {1, 117, 85}, {2, 50, 175}, {3, 62, 5}, {4, 153, 215}};
    for (const auto& m : markers) {
        EXPECT_EQ(PixelAt(image, m.x + 5, m.y + 4), MarkerColour(m.colour + 1))
            << "colour " << m.colour;
    }
    // x 120 lies in the first column of colour 1, whose 18 points put the marker at y 85, so the
    // bar covers y 150.
    EXPECT_EQ(PixelAt(image, 120, 150), paneltest::BarColour(2)) << "full first column";
    // x 51 is where the second column of colour 2 begins. Its marker is at y 175, and y 150 above
    // it still shows the frame.
    EXPECT_EQ(PixelAt(image, 51, 150), FrameColour(0)) << "second column still empty";
}

// The rows of a label's box, widened by a pixel above and below (the plates of the next
// rows lie beyond) and a few to the sides, in which near-white figures show.
struct Ink {
    // -1 means that no bright row was found; Height is then 0 and matches no expected digit
    // height.
    int top = -1;
    int bottom = -1;
    int Height() const { return top < 0 ? 0 : bottom - top + 1; }
};

Ink InkAround(const wxImage& image, const ScoreLabel& label) {
    constexpr int kSide = 4;
    Ink ink;
    for (int y = std::max(0, label.y - 1);
         y < std::min(image.GetHeight(), label.y + label.height + 1); ++y) {
        for (int x = std::max(0, label.x - kSide);
             x < std::min(image.GetWidth(), label.x + label.width + kSide); ++x) {
            // All three channels have to be high, so a strongly coloured plate is not taken for a
            // figure.
            if (image.GetRed(x, y) >= 200 && image.GetGreen(x, y) >= 200 &&
                image.GetBlue(x, y) >= 200) {
                // Rows are visited downwards: the first hit fixes the top, and the last one leaves
                // the bottom.
                ink.top = ink.top < 0 ? y : ink.top;
                ink.bottom = y;
            }
        }
    }
    return ink;
}

// The average width of a digit, rounded up: an extent of 64 gives (64 + 9) / 10 = 7. It is
// measured in the window's own value font, because the expected label boxes are laid out from it.
int DigitWidth(bool team) {
    wxBitmap scratch(8, 8);
    wxMemoryDC dc(scratch);
    dc.SetFont(ScoreWindow::ValueFont(team));
    return (dc.GetTextExtent("0123456789").x + 9) / 10;
}

// The values are written as tall as their boards allow, every design alike: 12 pixels in
// the team and solo table, 10 in a normal board's rows (12 pixels apart), each inside its
// place of the layout.
TEST_F(ScoreWindowTest, ValuesAreWrittenAsTallAsTheBoardAllows) {
    const std::array<std::int32_t, 6> scores = {0, 7, 12, 15, 18, 9};
    // The same six numbers as above, here for the layout functions; both lists must stay equal or
    // the labels are sought in the wrong places.
    const ScoreValues values = {0, 7, 12, 15, 18, 9};
    const struct {
        const char* name;
        std::vector<int> kinds;
        MatchMode mode;
        int board;
        bool team;
        int digitHeight;
    } cases[] = {
        {"normal, bottom", {0, 1}, MatchMode::Normal, 0, false, scorelayout::kNormalDigitHeight},
        {"normal, top", {0, 1}, MatchMode::Normal, 1, false, scorelayout::kNormalDigitHeight},
        {"team, left", {0, 1, 1, 1}, MatchMode::Team, 0, true, scorelayout::kTeamDigitHeight},
        {"team, right", {0, 1, 1, 1}, MatchMode::Team, 3, true, scorelayout::kTeamDigitHeight},
        {"solo", {0}, MatchMode::Solo, 0, true, scorelayout::kTeamDigitHeight},
    };
    // The cases below only compare the drawing with the constant, so the constant itself is held
    // to its minimum here.
    EXPECT_GE(scorelayout::kTeamDigitHeight, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_match.RemoveAllSeats();
        Start(c.kinds, c.mode);
        // Board 3 occurs only in the team case, where it shows seat 1; the other boards used here
        // show the seat of their own number.
        const int seat = c.board == 3 ? 1 : c.board;
        SetScores(seat, scores);
        const wxImage image = Snapshot(ScoreOf(c.board));
        const std::vector<ScoreLabel> labels =
            c.team ? TeamValueLabels(c.board == 3, values, DigitWidth(true))
                   : NormalValueLabels(c.board, values, DigitWidth(false));
        for (const ScoreLabel& label : labels) {
            const Ink ink = InkAround(image, label);
            EXPECT_EQ(ink.Height(), c.digitHeight) << "colour " << label.colour;
            // InkAround also looks one row beyond the box on either side, so a figure that spills
            // over is noticed here and not cut off by the scan.
            EXPECT_GE(ink.top, label.y) << "colour " << label.colour;
            EXPECT_LT(ink.bottom, label.y + label.height) << "colour " << label.colour;
        }
    }
}

TEST_F(ScoreWindowTest, HighlightPulseRisesHoldsAndFalls) {
    Start({0, 0});
    ScoreWindow& window = ScoreOf(0);
    std::vector<int> told;
    window.SetFrameHandler([&told](int frame) { told.push_back(frame); });

    window.StartHighlight(false);
    std::vector<int> frames;
    // The limit of 20 makes a pulse that never ends fail the comparison below, where it would
    // otherwise hang the test.
    while (window.IsHighlightRunning() && frames.size() < 20) {
        window.StepHighlight();
        frames.push_back(window.HighlightFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 0}));
    EXPECT_EQ(told, frames) << "the bonus banner follows every frame";
    EXPECT_FALSE(window.IsHighlightRunning());

    window.StartHighlight(true);
    frames.clear();
    // One pulse takes six steps, so eight steps reach into the second one and end on frame 2.
    for (int step = 0; step < 8; ++step) {
        window.StepHighlight();
        frames.push_back(window.HighlightFrame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2}));
    EXPECT_TRUE(window.IsHighlightRunning()) << "a bonus turn keeps pulsing";
    EXPECT_EQ(PixelAt(Snapshot(window), 100, 196), FrameColour(2));

    window.Animate(false, false);
    EXPECT_FALSE(window.IsHighlightRunning());
    EXPECT_EQ(window.HighlightFrame(), 0);
}

TEST_F(ScoreWindowTest, APlacementPulsesTheBoardOfItsSeatWhenItScored) {
    Start({0, 0});
    const auto before = m_match.TrackOf(0).Scores();
    ASSERT_TRUE(paneltest::PlayLegalMove(m_match));
    const bool scored = m_match.TrackOf(0).Scores() != before;
    // Whether the move found scores is not fixed, so the pulse is compared with the actual change
    // of the track.
    EXPECT_EQ(ScoreOf(0).IsHighlightRunning(), scored);
    EXPECT_FALSE(ScoreOf(1).IsHighlightRunning());
}

}  // namespace
}  // namespace hexalume
