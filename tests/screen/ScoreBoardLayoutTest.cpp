/*
 * Checks the geometry of the score boards without any window: the layout functions turn a board
 * and six scores into lists of pieces and labels, and the tests compare their coordinates.
 * Parameterized cases pin exact positions of bars, markers and arrows. The label tests at the end
 * instead run many score sets and digit widths through general rules, using Box, Overlap and
 * Inside to show that values stay in their area and clear of other pieces. A colour is an index
 * into the scores, and pieces that belong to no colour carry -1.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screen/ScoreBoardLayout.h"

namespace hexalume {
namespace {

using Kind = ScorePiece::Kind;

// Names each parameterized case after its name field and works for any case struct that has one.
// The test framework needs these names to be unique within a suite and made of letters, digits or
// underscores.
struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

// Returns the piece of this kind and colour after skipping as many matches as occurrence says, so
// 0 gives the first and 1 the second; null if there are too few. The pointer leads into the vector
// passed in and is valid as long as that vector is unchanged.
const ScorePiece* Find(const std::vector<ScorePiece>& pieces, Kind kind, int colour,
                       int occurrence = 0) {
    for (const ScorePiece& piece : pieces) {
        // The counter goes down on a full match alone, because the comparisons before it stop the
        // evaluation for other pieces.
        if (piece.kind == kind && piece.colour == colour && occurrence-- == 0) {
            return &piece;
        }
    }
    return nullptr;
}

// One colour's pieces on a normal board: the bar (if any) and the marker.
struct NormalCase {
    const char* name;
    // Boards 1 and 2 are at the top and 0 and 3 at the bottom, which decides rowY.
    int board;
    int score;
    bool bar;
    int barWidth;
    int markerX;
    int rowY;  // top of colour 2's row
};

class NormalBoardTest : public ::testing::TestWithParam<NormalCase> {};

TEST_P(NormalBoardTest, PlacesBarAndMarkerOfTheColour) {
    const NormalCase& c = GetParam();
    // Colour 2 takes the case's score while the others stay at 5, so a mix-up of colours would
    // move the wrong marker.
    ScoreValues scores{5, 5, c.score, 5, 5, 5};
    const std::vector<ScorePiece> pieces = NormalBoardLayout(c.board, scores);
    const ScorePiece* marker = Find(pieces, Kind::Marker, 2);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->x, c.markerX);
    EXPECT_EQ(marker->y, c.rowY);
    const ScorePiece* bar = Find(pieces, Kind::Bar, 2);
    // Checks both ways: a bar that is missing and a bar that should not be there. The test ends
    // here on a mismatch, before the pointer is used.
    ASSERT_EQ(bar != nullptr, c.bar);
    if (bar != nullptr) {
        EXPECT_EQ(*bar, (ScorePiece{Kind::Bar, 2, 14, c.rowY + 1, c.barWidth, 11}));
    }
}

// From score 1 on the marker stands at 3 + 10 * score, so 2 gives 23 and 18 gives 183; score 0
// stands at 2. The bar starts at x 14 and is 10 * (score - 1) wide, which leaves none for 0 and 1
// and gives 170 for 18. The row of colour 2 lies at frame top + 11 + 2 * 12, which is 45 for a
// frame at 10 and 226 for one at 191.
INSTANTIATE_TEST_SUITE_P(Cases, NormalBoardTest,
                         ::testing::Values(NormalCase{"ZeroOnTopBoard", 1, 0, false, 0, 2, 45},
                                           NormalCase{"OneHasNoBar", 2, 1, false, 0, 13, 45},
                                           NormalCase{"TwoOnBottomBoard", 0, 2, true, 10, 23, 226},
                                           NormalCase{"FullTrack", 3, 18, true, 170, 183, 226}),
                         CaseName());

// The order of the list matters, so the frame must be first and the arrow last. The lowest score
// is 3, whose marker is at x 33; the arrow stands one pixel further right, at 34, and 10 pixels
// above the frame top: 0 for the frame at 10, 181 for the one at 191.
TEST(NormalBoardLayout, DrawsTheFrameFirstAndTheArrowAboveTheLowestScore) {
    const ScoreValues scores{7, 3, 9, 4, 18, 6};
    const std::vector<ScorePiece> top = NormalBoardLayout(1, scores);
    EXPECT_EQ(top.front(), (ScorePiece{Kind::Frame, -1, 0, 10}));
    EXPECT_EQ(top.back(), (ScorePiece{Kind::ArrowDown, -1, 34, 0}));
    const std::vector<ScorePiece> bottom = NormalBoardLayout(0, scores);
    EXPECT_EQ(bottom.front(), (ScorePiece{Kind::Frame, -1, 0, 191}));
    EXPECT_EQ(bottom.back(), (ScorePiece{Kind::ArrowDown, -1, 34, 181}));
}

// One colour's pieces on a team board: the first column fills to 18, then the second.
struct TeamCase {
    const char* name;
    bool right;
    int score;
    // Expected bars in the order of the list, first column before second; empty for scores 0 and
    // 1.
    std::vector<ScorePiece> bars;
    ScorePiece marker;
};

class TeamBoardTest : public ::testing::TestWithParam<TeamCase> {};

TEST_P(TeamBoardTest, FillsTheColumnsOfTheColour) {
    const TeamCase& c = GetParam();
    ScoreValues scores{20, 20, 20, c.score, 20, 20};
    const std::vector<ScorePiece> pieces = TeamBoardLayout(c.right, scores);
    // Collects all bars of colour 3, so that a surplus bar or a wrong order fails the comparison
    // as well as a wrong size.
    std::vector<ScorePiece> bars;
    for (const ScorePiece& piece : pieces) {
        if (piece.kind == Kind::TeamBar && piece.colour == 3) {
            bars.push_back(piece);
        }
    }
    EXPECT_EQ(bars, c.bars);
    const ScorePiece* marker = Find(pieces, Kind::TeamMarker, 3);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(*marker, c.marker);
}

// Colour 3: left board first column x 142, second 63; right board mirrored.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamBoardTest,
    ::testing::Values(TeamCase{"ZeroLeft", false, 0, {}, {Kind::TeamMarker, 3, 141, 265}},
                      TeamCase{"OneLeft", false, 1, {}, {Kind::TeamMarker, 3, 141, 255}},
                      TeamCase{"EighteenTopsTheFirstColumn",
                               false,
                               18,
                               {{Kind::TeamBar, 3, 142, 95, 10, 169}},
                               {Kind::TeamMarker, 3, 141, 85}},
                      TeamCase{"NineteenStartsTheSecondColumn",
                               false,
                               19,
                               {{Kind::TeamBar, 3, 142, 85, 10, 179}},
                               {Kind::TeamMarker, 3, 62, 175}},
                      TeamCase{"ThirtySixRight",
                               true,
                               36,
                               {{Kind::TeamBar, 3, 63, 85, 10, 179},
                                {Kind::TeamBar, 3, 142, 15, 10, 169}},
                               {Kind::TeamMarker, 3, 141, 5}},
                      TeamCase{"ZeroRight", true, 0, {}, {Kind::TeamMarker, 3, 62, 265}}),
    CaseName());

// The arrow at the lowest score: which image and where, on each board.
struct ArrowCase {
    const char* name;
    bool right;
    int lowest;
    // The lowest score sits in the first columns up to 18 and in the second from 19 on, and the
    // arrow changes sides with it.
    ScorePiece arrow;
};

class TeamArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(TeamArrowTest, PointsAtTheLowestScore) {
    const ArrowCase& c = GetParam();
    // Colour 1 holds the lowest score. In the case with 30 all six are equal, and there must still
    // be an arrow.
    const ScoreValues scores{30, c.lowest, 30, 30, 30, 30};
    const std::vector<ScorePiece> pieces = TeamBoardLayout(c.right, scores);
    EXPECT_EQ(pieces.front(), (ScorePiece{Kind::TeamFrame, -1, 10, 0}));
    EXPECT_EQ(pieces.back(), c.arrow);
}

// The arrow's y is one less than that of the marker it points at. In the first column the marker
// is at 265 - 10 * score, so 5 gives 215 and the arrow 214. In the second it is at 365 - 10 *
// score, so 30 gives 65 and the arrow 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, TeamArrowTest,
    ::testing::Values(ArrowCase{"LeftLow", false, 0, {Kind::ArrowLeft, -1, 193, 264}},
                      ArrowCase{"LeftEighteen", false, 18, {Kind::ArrowLeft, -1, 193, 84}},
                      ArrowCase{"LeftHigh", false, 19, {Kind::ArrowRight, -1, 0, 174}},
                      ArrowCase{"RightLow", true, 5, {Kind::ArrowRight, -1, 0, 214}},
                      ArrowCase{"RightHigh", true, 30, {Kind::ArrowLeft, -1, 194, 64}}),
    CaseName());

struct Box {
    int x;
    int y;
    int width;
    int height;
};

// Boxes that merely touch do not overlap: one from x 0 with width 10 and one starting at x 10
// share no pixel, as 10 < 10 is false.
bool Overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Shared edges count as inside, so a plate may fill its row to the last pixel.
bool Inside(const Box& inner, const Box& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

Box BoxOf(const ScoreLabel& label) {
    return {label.x, label.y, label.width, label.height};
}

// Builds the trace text that tells which of the many looped combinations failed.
std::string Describe(const ScoreValues& scores, int digitWidth) {
    std::string text = "digits " + std::to_string(digitWidth) + " wide, scores";
    for (const int v : scores) {
        text += ' ';
        text += std::to_string(v);
    }
    return text;
}

// Markers as the images are: 12 x 13 on normal boards, 12 x 10 on team boards; arrows
// 10 x 10 (down) and 9 x 12 (sideways).
Box BoxOf(const ScorePiece& piece) {
    switch (piece.kind) {
        case Kind::Marker:
            return {piece.x, piece.y, 12, 13};
        case Kind::TeamMarker:
            return {piece.x, piece.y, 12, 10};
        case Kind::ArrowDown:
            return {piece.x, piece.y, 10, 10};
        case Kind::ArrowLeft:
        case Kind::ArrowRight:
            return {piece.x, piece.y, 9, 12};
        default:
            // Bars carry their own size. Frames also end up here, but the tests below leave them
            // out before asking for a box.
            return {piece.x, piece.y, piece.width, piece.height};
    }
}

// Scores that put the values everywhere: at either end of the track, on either side of the
// marker, neighbours equal or one apart, alike and far apart.
const ScoreValues kNormalScoreSets[] = {
    {0, 0, 0, 0, 0, 0},    {18, 18, 18, 18, 18, 18}, {14, 15, 14, 15, 14, 15},
    {0, 3, 6, 9, 12, 15},  {18, 17, 16, 15, 14, 13}, {0, 18, 0, 18, 0, 18},
    {9, 10, 9, 10, 9, 10}, {1, 2, 3, 4, 5, 6},
};

// On a normal board each value stands on a plate in its colour's row, tall enough for the
// figures, inside the frame, clear of every marker and of every other value.
TEST(ScoreValueLabels, NormalBoardFiguresStayInTheFrameAndOffTheMarker) {
    using namespace scorelayout;
    // Two boards, two digit widths and eight score sets make 32 combinations.
    for (const int board : {0, 1}) {
        const int y0 = board == 1 ? kTopBoardY : kBottomBoardY;
        for (const int digitWidth : {8, 10}) {
            for (const ScoreValues& scores : kNormalScoreSets) {
                SCOPED_TRACE("board " + std::to_string(board) + ", " +
                             Describe(scores, digitWidth));
                const std::vector<ScoreLabel> labels = NormalValueLabels(board, scores, digitWidth);
                const std::vector<ScorePiece> pieces = NormalBoardLayout(board, scores);
                // Six labels are needed before the rules mean anything; with an empty list the
                // loops below would pass without checking.
                ASSERT_EQ(labels.size(), 6U);
                for (const ScoreLabel& label : labels) {
                    const Box box = BoxOf(label);
                    // Rows are 12 pixels apart and start 11 below the frame top, so colour 2 on
                    // the board at 10 has its row at 45.
                    const int rowY = y0 + 11 + 12 * label.colour;
                    EXPECT_EQ(label.value, scores[static_cast<size_t>(label.colour)]);
                    EXPECT_GE(box.height, kNormalDigitHeight) << "colour " << label.colour;
                    // The plate must hold all figures: 18 drawn with digits 10 wide needs at least
                    // 20 pixels.
                    EXPECT_GE(box.width, Digits(label.value) * digitWidth);
                    EXPECT_TRUE(Inside(box, {0, y0, 198, 88})) << "colour " << label.colour;
                    // Between the markers of the rows above and below, which reach one pixel
                    // into the next row.
                    EXPECT_TRUE(Inside(box, {0, rowY + 1, 198, 11})) << "colour " << label.colour;
                    for (const ScorePiece& piece : pieces) {
                        // Bars are not checked, so a value may stand on its own colour's bar.
                        if (piece.kind == Kind::Marker || piece.kind == Kind::ArrowDown) {
                            EXPECT_FALSE(Overlap(box, BoxOf(piece)))
                                << "colour " << label.colour << " and piece of colour "
                                << piece.colour;
                        }
                    }
                    for (const ScoreLabel& other : labels) {
                        // A label would overlap itself, so it is skipped.
                        if (other.colour != label.colour) {
                            EXPECT_FALSE(Overlap(box, BoxOf(other)))
                                << "colours " << label.colour << " and " << other.colour;
                        }
                    }
                }
            }
        }
    }
}

// On a team or solo board the values stand in a table below the second columns: three
// rows of two in colour order, each after its colour's sign, every value and sign clear of
// the others and of every bar, marker and arrow, inside the frame below the colour signs.
TEST(ScoreValueLabels, TeamBoardFiguresNeverTouch) {
    using namespace scorelayout;
    const ScoreValues scoreSets[] = {
        {0, 0, 0, 0, 0, 0},      {36, 36, 36, 36, 36, 36}, {0, 18, 19, 36, 5, 30},
        {9, 10, 11, 12, 13, 14}, {18, 19, 18, 19, 18, 19},
    };
    for (const bool right : {false, true}) {
        for (const int digitWidth : {10, 12}) {
            for (const ScoreValues& scores : scoreSets) {
                SCOPED_TRACE(std::string(right ? "right, " : "left, ") +
                             Describe(scores, digitWidth));
                const std::vector<ScoreLabel> labels = TeamValueLabels(right, scores, digitWidth);
                const std::vector<ScorePiece> pieces = TeamBoardLayout(right, scores);
                // Six labels are required here because the checks below index the list by colour.
                ASSERT_EQ(labels.size(), 6U);
                std::vector<Box> placed;
                for (const ScoreLabel& label : labels) {
                    EXPECT_EQ(label.value, scores[static_cast<size_t>(label.colour)]);
                    EXPECT_GE(label.height, kTeamDigitHeight);
                    EXPECT_GE(label.width, Digits(label.value) * digitWidth);
                    // Whole-number division finds the left label of the row: colour 5 gives 5 / 2
                    // * 2 = 4, so colours 4 and 5 share a row.
                    const ScoreLabel& first = labels[static_cast<size_t>(label.colour / 2 * 2)];
                    EXPECT_EQ(label.y, first.y)
                        << "colours " << first.colour << " and " << label.colour << " share a row";
                    // Each row must lie below the one before; colours 0 and 1 have no row above
                    // and are compared with 0.
                    EXPECT_GT(label.y, label.colour < 2 ? 0 : labels[label.colour - 2].y);
                    // The sign is 12 wide, and at least one free pixel must follow it before the
                    // value begins.
                    EXPECT_LT(label.signX + 12, label.x) << "the sign comes first";
                    // The value and its sign go through the same checks as two separate boxes.
                    for (const Box& box : {BoxOf(label), Box{label.signX, label.signY, 12, 10}}) {
                        // Below the colour signs, which end at y 201, inside the frame.
                        EXPECT_TRUE(Inside(box, {10, 202, 182, 74})) << "colour " << label.colour;
                        for (const ScorePiece& piece : pieces) {
                            // The frame surrounds the whole table, so an overlap with it says
                            // nothing.
                            if (piece.kind != Kind::TeamFrame) {
                                EXPECT_FALSE(Overlap(box, BoxOf(piece)))
                                    << "colour " << label.colour << " and piece of colour "
                                    << piece.colour;
                            }
                        }
                        for (const Box& other : placed) {
                            EXPECT_FALSE(Overlap(box, other)) << "colour " << label.colour;
                        }
                        // Added after its own check, so each box is compared with all earlier
                        // ones, including a sign with its own value, and never with itself.
                        placed.push_back(box);
                    }
                }
                EXPECT_LT(labels[0].x, labels[1].x) << "two to a row, in colour order";
            }
        }
    }
}

}  // namespace
}  // namespace hexalume
