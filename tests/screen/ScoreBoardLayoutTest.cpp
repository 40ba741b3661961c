#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "screen/ScoreBoardLayout.h"

namespace hexalume {
namespace {

using Kind = ScorePiece::Kind;

struct CaseName {
    template <typename Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& param) const {
        return param.param.name;
    }
};

const ScorePiece* Find(const std::vector<ScorePiece>& pieces, Kind kind, int colour,
                       int occurrence = 0) {
    for (const ScorePiece& piece : pieces) {
        if (piece.kind == kind && piece.colour == colour && occurrence-- == 0) {
            return &piece;
        }
    }
    return nullptr;
}

// One colour's pieces on a normal board: the bar (if any) and the marker.
struct NormalCase {
    const char* name;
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
    ScoreValues scores{5, 5, c.score, 5, 5, 5};
    const std::vector<ScorePiece> pieces = NormalBoardLayout(c.board, scores);
    const ScorePiece* marker = Find(pieces, Kind::Marker, 2);
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->x, c.markerX);
    EXPECT_EQ(marker->y, c.rowY);
    const ScorePiece* bar = Find(pieces, Kind::Bar, 2);
    ASSERT_EQ(bar != nullptr, c.bar);
    if (bar != nullptr) {
        EXPECT_EQ(*bar, (ScorePiece{Kind::Bar, 2, 14, c.rowY + 1, c.barWidth, 11}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, NormalBoardTest,
                         ::testing::Values(NormalCase{"ZeroOnTopBoard", 1, 0, false, 0, 2, 45},
                                           NormalCase{"OneHasNoBar", 2, 1, false, 0, 13, 45},
                                           NormalCase{"TwoOnBottomBoard", 0, 2, true, 10, 23, 226},
                                           NormalCase{"FullTrack", 3, 18, true, 170, 183, 226}),
                         CaseName());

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
    std::vector<ScorePiece> bars;
    ScorePiece marker;
};

class TeamBoardTest : public ::testing::TestWithParam<TeamCase> {};

TEST_P(TeamBoardTest, FillsTheColumnsOfTheColour) {
    const TeamCase& c = GetParam();
    ScoreValues scores{20, 20, 20, c.score, 20, 20};
    const std::vector<ScorePiece> pieces = TeamBoardLayout(c.right, scores);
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
    ScorePiece arrow;
};

class TeamArrowTest : public ::testing::TestWithParam<ArrowCase> {};

TEST_P(TeamArrowTest, PointsAtTheLowestScore) {
    const ArrowCase& c = GetParam();
    const ScoreValues scores{30, c.lowest, 30, 30, 30, 30};
    const std::vector<ScorePiece> pieces = TeamBoardLayout(c.right, scores);
    EXPECT_EQ(pieces.front(), (ScorePiece{Kind::TeamFrame, -1, 10, 0}));
    EXPECT_EQ(pieces.back(), c.arrow);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TeamArrowTest,
    ::testing::Values(ArrowCase{"LeftLow", false, 0, {Kind::ArrowLeft, -1, 193, 264}},
                      ArrowCase{"LeftEighteen", false, 18, {Kind::ArrowLeft, -1, 193, 84}},
                      ArrowCase{"LeftHigh", false, 19, {Kind::ArrowRight, -1, 0, 174}},
                      ArrowCase{"RightLow", true, 5, {Kind::ArrowRight, -1, 0, 214}},
                      ArrowCase{"RightHigh", true, 30, {Kind::ArrowLeft, -1, 194, 64}}),
    CaseName());

// The figures of a value take at most this box (two digits of the board's small font).
constexpr int kFiguresWidth = 12;
constexpr int kFiguresHeight = 9;

struct Span {
    int left;
    int right;
};

Span FiguresSpan(const ScoreLabel& label) {
    switch (label.anchor) {
        case ScoreLabel::Anchor::Left:
            return {label.x, label.x + kFiguresWidth};
        case ScoreLabel::Anchor::Right:
            return {label.x - kFiguresWidth, label.x};
        case ScoreLabel::Anchor::Centre:
            break;
    }
    return {label.x - kFiguresWidth / 2, label.x + kFiguresWidth / 2};
}

// On a normal board each value sits on its colour's row, inside the frame and clear of
// its marker, whatever the score.
TEST(ScoreValueLabels, NormalBoardFiguresStayInTheFrameAndOffTheMarker) {
    for (const int board : {0, 1}) {
        for (int score = 0; score <= 18; ++score) {
            const ScoreValues scores{score, score, score, score, score, score};
            const std::vector<ScoreLabel> labels = NormalValueLabels(board, scores);
            const std::vector<ScorePiece> pieces = NormalBoardLayout(board, scores);
            ASSERT_EQ(labels.size(), 6U);
            for (const ScoreLabel& label : labels) {
                const ScorePiece* marker = Find(pieces, Kind::Marker, label.colour);
                ASSERT_NE(marker, nullptr);
                const Span span = FiguresSpan(label);
                SCOPED_TRACE("board " + std::to_string(board) + ", score " + std::to_string(score) +
                             ", colour " + std::to_string(label.colour));
                EXPECT_EQ(label.value, score);
                EXPECT_GE(span.left, 0);
                EXPECT_LE(span.right, 198);
                EXPECT_TRUE(span.right < marker->x || span.left > marker->x + 12);
                EXPECT_EQ(label.centreY, marker->y + 6);
            }
        }
    }
}

// On a team board the columns are narrower than two digits: values of neighbouring
// colours must not share a line, and every value stays inside the frame below the columns.
TEST(ScoreValueLabels, TeamBoardFiguresNeverTouch) {
    const ScoreValues scores{36, 36, 36, 36, 36, 36};
    for (const bool right : {false, true}) {
        const std::vector<ScoreLabel> labels = TeamValueLabels(right, scores);
        ASSERT_EQ(labels.size(), 6U);
        for (size_t a = 0; a < labels.size(); ++a) {
            const Span span = FiguresSpan(labels[a]);
            EXPECT_GE(span.left, 10) << "colour " << a;
            EXPECT_LE(span.right, 192) << "colour " << a;
            // The colour signs under the second columns end at y 201.
            EXPECT_GT(labels[a].centreY - kFiguresHeight / 2, 201);
            EXPECT_LT(labels[a].centreY + kFiguresHeight / 2, 279);
            for (size_t b = a + 1; b < labels.size(); ++b) {
                const Span other = FiguresSpan(labels[b]);
                const bool apartAcross = span.right < other.left || other.right < span.left;
                const bool apartDown =
                    std::abs(labels[a].centreY - labels[b].centreY) >= kFiguresHeight;
                EXPECT_TRUE(apartAcross || apartDown) << "colours " << a << " and " << b;
            }
        }
    }
}

}  // namespace
}  // namespace hexalume
