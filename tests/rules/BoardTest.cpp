/*
 * Checks the board from its layout and hex geometry to placing tokens, scoring them and restoring
 * a saved block. The board is a 15 by 15 grid stored row by row, holding a hexagon of radius 7; a
 * field is 0 off the board, 1 outside the playing area, 2 free, or 3 to 8 for a colour. Geometry
 * is static and needs no board, while states come from Reset, Place or Restore. Scoring reads the
 * colours from the board, so a token is placed first and scored afterwards. Refusals are checked
 * for leaving the state and the listener untouched.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "rules/Board.h"

namespace hexalume {
namespace {

// Row 7 times 15 plus column 7 gives 112. Adding or subtracting a few steps stays in the same row,
// which is why the tests write kCentre + 2 for two fields to the right.
constexpr int kCentre = Board::kCentreIndex;

// Independent reference for the hex distance: convert the odd-row offset
// position to cube coordinates, where the distance is the largest axis delta.
int CubeDistance(int column1, int row1, int column2, int row2) {
    // Odd rows sit half a field to the right, so x drops by one for every two rows. Field (5, 2)
    // gets x = 4, z = 2, y = -6 and the centre (7, 7) gets x = 4, z = 7, y = -11; the deltas 0, 5
    // and 5 give distance 5.
    const auto toX = [](int column, int row) { return column - (row - (row & 1)) / 2; };
    const int x1 = toX(column1, row1);
    const int x2 = toX(column2, row2);
    const int z1 = row1;
    const int z2 = row2;
    // Cube coordinates sum to zero, so y follows from the other two.
    const int y1 = -x1 - z1;
    const int y2 = -x2 - z2;
    return std::max({std::abs(x1 - x2), std::abs(y1 - y2), std::abs(z1 - z2)});
}

// A board with the given fields painted with colour values, built through
// the restore path so that any layout can be set up.
Board PaintedBoard(int seats, const std::vector<std::pair<int, int>>& painted) {
    // Reset supplies the start fields and the area for the seat count, and the painted fields go
    // on top. Restore checks the result, so painting over a start field with another colour, or
    // outside the playing area, fails the calling test.
    Board board;
    board.Reset(seats);
    BoardBlock block = board.Export();
    for (const auto& [index, colour] : painted) {
        block.fields[index] = colour;
    }
    EXPECT_TRUE(board.Restore(block));
    return board;
}

// Turns each callback into one line of text, so that a single vector comparison covers which
// events came, in what order and with which arguments.
class RecordingListener : public BoardListener {
  public:
    void OnBoardReset(std::int32_t playingRadius) override {
        calls.push_back("reset " + std::to_string(playingRadius));
    }
    void OnTokenPlaced(std::int32_t index, std::int32_t a, std::int32_t b,
                       std::int32_t direction) override {
        calls.push_back("placed " + std::to_string(index) + " " + std::to_string(a) + " " +
                        std::to_string(b) + " " + std::to_string(direction));
    }
    void OnBoardLoaded() override { calls.push_back("loaded"); }

    std::vector<std::string> calls;
};

TEST(BoardLayoutTest, FieldCountsFollowTheSeatCount) {
    struct Case {
        int seats;
        int playingRadius;
        int playable;
        int outsideArea;
    };
    // A hexagon of radius r has 3r(r + 1) + 1 fields: 91, 127 and 169 for radius 5, 6 and 7. What
    // is left of the 169 lies outside the playing area, as in 169 - 127 = 42, and the grid's other
    // 225 - 169 = 56 fields are off the board. Seat counts below 2 play like 2, those above 4 like
    // 4.
    const Case cases[] = {
        {0, 5, 91, 78},  {1, 5, 91, 78}, {2, 5, 91, 78},
        {3, 6, 127, 42}, {4, 7, 169, 0}, {9, 7, 169, 0},
    };
    for (const Case& c : cases) {
        Board board;
        board.Reset(c.seats);
        SCOPED_TRACE(c.seats);
        EXPECT_EQ(board.PlayingRadius(), c.playingRadius);
        // The six start fields carry a colour from the beginning and so are not free.
        EXPECT_EQ(board.CountState(FieldState::Free), c.playable - 6);
        int coloured = 0;
        for (int colour = 3; colour <= 8; ++colour) {
            EXPECT_EQ(board.CountState(colour), 1) << "colour " << colour;
            coloured += board.CountState(colour);
        }
        EXPECT_EQ(board.CountState(FieldState::Free) + coloured, c.playable);
        EXPECT_EQ(board.CountState(FieldState::OutsideArea), c.outsideArea);
        EXPECT_EQ(board.CountState(FieldState::OffBoard), 56);
    }
}

TEST(BoardLayoutTest, NewBoardEqualsTheTwoSeatLayout) {
    Board fresh;
    Board reset;
    // The larger area comes first, so that the second Reset has to close the two outer rings
    // again.
    reset.Reset(4);
    reset.Reset(2);
    EXPECT_EQ(fresh.Export().fields, reset.Export().fields);
    EXPECT_EQ(fresh.PlayingRadius(), 5);
    EXPECT_EQ(fresh.BoardRadius(), 7);
}

TEST(BoardLayoutTest, StartFieldsLieFiveStepsOutWithTheirColours) {
    struct Case {
        int direction;
        int index;
        int column;
        int row;
    };
    // The index is row times 15 plus column, as in 2 * 15 + 5 = 35. Directions count clockwise
    // from UpLeft = 0, and each start field has the colour direction + 3.
    const Case cases[] = {
        {Direction::UpLeft, 35, 5, 2},     {Direction::UpRight, 40, 10, 2},
        {Direction::Right, 117, 12, 7},    {Direction::DownRight, 190, 10, 12},
        {Direction::DownLeft, 185, 5, 12}, {Direction::Left, 107, 2, 7},
    };
    // Start fields stay put for all seat counts: at distance 5 they fit even the smallest playing
    // area.
    for (int seats = 1; seats <= 4; ++seats) {
        Board board;
        board.Reset(seats);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "seats " << seats << " direction " << c.direction);
            EXPECT_EQ(board.StartField(c.direction), c.index);
            EXPECT_EQ(Board::StartFieldOf(c.direction), c.index);
            EXPECT_EQ(Board::Walk(kCentre, c.direction, 5), c.index);
            EXPECT_EQ(Board::ColumnRowOf(c.index), (GridPosition{c.column, c.row}));
            EXPECT_EQ(board.StateAt(c.index), c.direction + 3);
            EXPECT_EQ(Board::DistanceFromCentre(c.index), 5);
        }
    }
    Board board;
    // A direction outside 0..5 yields -1, the same answer as for a missing field.
    EXPECT_EQ(board.StartField(-1), -1);
    EXPECT_EQ(board.StartField(6), -1);
    EXPECT_EQ(Board::StartFieldOf(-1), -1);
    EXPECT_EQ(Board::StartFieldOf(6), -1);
}

TEST(BoardLayoutTest, OffBoardIsExactlyTheGridOutsideTheHexagon) {
    Board board;
    board.Reset(4);
    // The corner is 11 steps from the centre.
    EXPECT_GT(Board::DistanceFromCentre(0), 7);
    EXPECT_EQ(board.StateAt(0), FieldState::OffBoard);
    for (int index = 0; index < Board::kFieldCount; ++index) {
        // Comparing the two truth values covers both mistakes: a field of the hexagon marked off
        // board, and a field beyond it left on the board.
        EXPECT_EQ(board.StateAt(index) == FieldState::OffBoard,
                  Board::DistanceFromCentre(index) > 7)
            << index;
    }
}

TEST(BoardGeometryTest, StepFollowsTheRowParity) {
    struct Case {
        int direction;
        GridPosition fromEven;
        GridPosition fromOdd;
    };
    // Even row 4 and odd row 7, both from column 7.
    const Case cases[] = {
        {Direction::UpLeft, {6, 3}, {7, 6}},
        {Direction::UpRight, {7, 3}, {8, 6}},
        {Direction::Right, {8, 4}, {8, 7}},
        {Direction::DownRight, {7, 5}, {8, 8}},
        {Direction::DownLeft, {6, 5}, {7, 8}},
        {Direction::Left, {6, 4}, {6, 7}},
        {-1, {7, 4}, {7, 7}},
        {6, {7, 4}, {7, 7}},
    };
    // Upward and downward steps change the column on one side only: from an even row the left ones
    // lose a column, from an odd row the right ones gain one. Step does no grid check, and an
    // unknown direction leaves the position as it was.
    for (const Case& c : cases) {
        EXPECT_EQ(Board::Step(7, 4, c.direction), c.fromEven) << c.direction;
        EXPECT_EQ(Board::Step(7, 7, c.direction), c.fromOdd) << c.direction;
    }
    // Row -1 counts as odd.
    EXPECT_EQ(Board::Step(3, -1, Direction::UpRight), (GridPosition{4, -2}));
}

TEST(BoardGeometryTest, IndicesOutsideTheGridAreNoField) {
    Board board;
    // 225 is the first index past the grid. Even a walk of 0 steps from there gives -1, so the
    // starting index is checked too and not just the fields stepped on.
    for (const int index : {-1, -100, 225, 1000}) {
        EXPECT_EQ(board.StateAt(index), FieldState::OffBoard) << index;
        EXPECT_EQ(Board::Neighbour(index, Direction::Right), -1) << index;
        EXPECT_EQ(Board::Walk(index, Direction::Right, 0), -1) << index;
        EXPECT_FALSE(board.CanPlace(index, Direction::Right)) << index;
        EXPECT_FALSE(board.HasNeighbourInState(index, FieldState::Free)) << index;
    }
    // Without a check on each coordinate, column 15 of row 0 would turn into index 15, which is
    // column 0 of row 1.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {15, 0}, {0, 15}};
    for (const auto& [column, row] : outside) {
        EXPECT_EQ(Board::IndexOf(column, row), -1);
    }
    EXPECT_EQ(Board::IndexOf(14, 14), 224);
    EXPECT_EQ(Board::IndexOf(7, 7), kCentre);
    // The right edge does not wrap into the next row.
    EXPECT_EQ(Board::Neighbour(Board::IndexOf(14, 3), Direction::Right), -1);
    // Plain index arithmetic would go from 60 to 59, the last field of row 3.
    EXPECT_EQ(Board::Neighbour(Board::IndexOf(0, 4), Direction::Left), -1);
    // A direction outside 0..5 has no neighbour, so a token cannot fold onto
    // one field.
    EXPECT_EQ(Board::Neighbour(kCentre, 6), -1);
    // The same holds below the range; CanPlace relies on there being a second field and so refuses
    // such a direction.
    EXPECT_EQ(Board::Neighbour(kCentre, -1), -1);
    EXPECT_FALSE(board.CanPlace(kCentre, 6));
}

TEST(BoardGeometryTest, DistanceMatchesCubeCoordinatesForEveryPair) {
    // Runs over all 225 * 225 pairs, off-board fields included, since distance depends on the
    // position alone. ASSERT stops at the first mismatch instead of reporting thousands.
    for (int from = 0; from < Board::kFieldCount; ++from) {
        const GridPosition p = Board::ColumnRowOf(from);
        for (int to = 0; to < Board::kFieldCount; ++to) {
            const GridPosition q = Board::ColumnRowOf(to);
            ASSERT_EQ(Board::Distance(p.column, p.row, q.column, q.row),
                      CubeDistance(p.column, p.row, q.column, q.row))
                << from << " -> " << to;
        }
    }
    EXPECT_EQ(Board::DistanceFromCentre(kCentre), 0);
}

TEST(BoardGeometryTest, NeighboursWalksAndTurnsAgree) {
    for (int index = 0; index < Board::kFieldCount; ++index) {
        for (int d = 0; d < kDirectionCount; ++d) {
            const int neighbour = Board::Neighbour(index, d);
            // Fields on the rim of the grid lack some neighbours.
            if (neighbour == -1) {
                continue;
            }
            SCOPED_TRACE(testing::Message() << index << " direction " << d);
            const GridPosition p = Board::ColumnRowOf(index);
            const GridPosition q = Board::ColumnRowOf(neighbour);
            EXPECT_EQ(Board::Distance(p.column, p.row, q.column, q.row), 1);
            // DirectionTo has to undo Neighbour.
            EXPECT_EQ(Board::DirectionTo(index, neighbour), d);
            // Three turns clockwise point back home.
            const int back = TurnClockwise(TurnClockwise(TurnClockwise(d)));
            EXPECT_EQ(back, OppositeDirection(d));
            EXPECT_EQ(Board::Neighbour(neighbour, back), index);
            // Turning once more steps round the field: the next neighbour is
            // next to this one too.
            const GridPosition r = Board::ColumnRowOf(Board::Neighbour(index, TurnClockwise(d)));
            // On the rim the turned neighbour may be missing, and then there is nothing to
            // compare.
            if (Board::Neighbour(index, TurnClockwise(d)) != -1) {
                EXPECT_EQ(Board::Distance(q.column, q.row, r.column, r.row), 1);
            }
        }
    }
    // A walk and its reverse return home; a walk of n steps ends n away.
    for (int d = 0; d < kDirectionCount; ++d) {
        // Seven steps from the centre reach the edge of the hexagon in all six directions.
        for (int steps = 0; steps <= 7; ++steps) {
            const int end = Board::Walk(kCentre, d, steps);
            ASSERT_NE(end, -1);
            EXPECT_EQ(Board::DistanceFromCentre(end), steps);
            EXPECT_EQ(Board::Walk(end, OppositeDirection(d), steps), kCentre);
        }
        // The eighth step leaves the grid, for example to column 15 or row -1. A huge count must
        // give -1 as well and not land on a field again, while a negative one counts as no step.
        EXPECT_EQ(Board::Walk(kCentre, d, 8), -1);
        EXPECT_EQ(Board::Walk(kCentre, d, 2000000000), -1);
        EXPECT_EQ(Board::Walk(kCentre, d, -3), kCentre);
    }
}

// The distance is a metric on the grid: zero exactly at the field itself,
// symmetric, and never longer than a detour through a third field.
TEST(BoardGeometryTest, DistanceIsAMetric) {
    const auto distance = [](int a, int b) {
        const GridPosition p = Board::ColumnRowOf(a);
        const GridPosition q = Board::ColumnRowOf(b);
        return Board::Distance(p.column, p.row, q.column, q.row);
    };
    for (int a = 0; a < Board::kFieldCount; ++a) {
        for (int b = 0; b < Board::kFieldCount; ++b) {
            const int ab = distance(a, b);
            ASSERT_EQ(ab == 0, a == b) << a << " " << b;
            ASSERT_EQ(ab, distance(b, a)) << a << " " << b;
            // The third loop brings this to 225³, over eleven million, checks; a failure therefore
            // ends the test at once.
            for (int c = 0; c < Board::kFieldCount; ++c) {
                ASSERT_LE(ab, distance(a, c) + distance(c, b)) << a << " " << b << " via " << c;
            }
        }
    }
}

// 0 is also the value of UpLeft, so the result names a direction only when the two fields are
// known to be adjacent.
TEST(BoardGeometryTest, DirectionToOfNonAdjacentFieldsIsZero) {
    // Covers the field itself, fields further apart, indices off the grid, and 59 with 60, which
    // follow each other as numbers but lie at opposite ends of two rows.
    const int apart[][2] = {
        {kCentre, kCentre},
        {kCentre, kCentre + 2},
        {kCentre, 35},
        {kCentre, -1},
        {-1, kCentre},
        {0, 224},
        {Board::IndexOf(14, 3), Board::IndexOf(0, 4)},  // wrapping across rows
    };
    for (const auto& pair : apart) {
        EXPECT_EQ(Board::DirectionTo(pair[0], pair[1]), 0) << pair[0] << " " << pair[1];
    }
    // One adjacent pair with a direction other than 0 shows that the zeros above are not the
    // answer to everything.
    EXPECT_EQ(Board::DirectionTo(kCentre, kCentre - 1), Direction::Left);
}

TEST(BoardGeometryTest, HasNeighbourInStateLooksAtTheSixNeighbours) {
    Board board;
    // Field 36, right beside the start field 35 with colour 3.
    const int nextToStart = Board::Neighbour(35, Direction::Right);
    EXPECT_TRUE(board.HasNeighbourInState(nextToStart, 3));
    EXPECT_FALSE(board.HasNeighbourInState(nextToStart, 4));
    EXPECT_FALSE(board.HasNeighbourInState(kCentre, FieldState::OutsideArea));
    // A corner of the grid has neighbours only inside the grid.
    EXPECT_TRUE(board.HasNeighbourInState(0, FieldState::OffBoard));
    EXPECT_FALSE(board.HasNeighbourInState(0, FieldState::Free));
}

TEST(BoardPlacementTest, CanPlaceNeedsTwoFreeFieldsOnTheGrid) {
    Board board;
    // With four seats the playing area fills the hexagon and reaches row 0, which makes the cases
    // at the grid's edge possible.
    board.Reset(4);
    const int topRow = Board::IndexOf(5, 0);  // distance 7, on the grid's edge
    ASSERT_EQ(board.StateAt(topRow), FieldState::Free);
    struct Case {
        int index;
        int direction;
        bool allowed;
        const char* what;
    };
    // The cases fail for different reasons. From (4, 0), Left leads to (3, 0), which is in the
    // grid but 8 steps from the centre; from the top row, UpLeft and UpRight would need row -1.
    const Case cases[] = {
        {kCentre, Direction::Right, true, "two free fields"},
        {topRow, Direction::Right, true, "along the edge"},
        {topRow, Direction::UpLeft, false, "second half off the grid"},
        {topRow, Direction::UpRight, false, "second half off the grid"},
        {Board::IndexOf(4, 0), Direction::Left, false, "second half off the hexagon"},
        {Board::Neighbour(35, Direction::Right), Direction::Left, false, "onto a start field"},
        {35, Direction::Right, false, "from a start field"},
        {kCentre, 6, false, "no direction"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(board.CanPlace(c.index, c.direction), c.allowed) << c.what;
    }
    // A new board has playing radius 5. Field (7, 2) lies on that outermost ring and is free, but
    // UpRight leads to (7, 1) at distance 6.
    Board small;
    EXPECT_FALSE(small.CanPlace(Board::IndexOf(7, 2), Direction::UpRight))
        << "second half outside the playing area";
}

// A start field is open while no token lies next to it. CanPlaceFirstRound asks, beyond the
// CanPlace rules, that one of the two halves touches such a field.
TEST(BoardPlacementTest, FirstRoundTokenMustTouchAnUntouchedStartField) {
    Board board;
    const int start0 = board.StartField(Direction::UpLeft);
    // Field 50, directly below start field 35; continuing in the same direction puts the other
    // half on 66.
    const int belowStart0 = Board::Neighbour(start0, Direction::DownRight);
    const int nextToStart0 = Board::Neighbour(start0, Direction::Right);
    ASSERT_TRUE(board.CanPlaceFirstRound(belowStart0, Direction::DownRight));
    ASSERT_TRUE(board.TouchesOpenStartField(belowStart0));
    // Touching through half B counts as well.
    EXPECT_TRUE(
        board.CanPlaceFirstRound(Board::Walk(start0, Direction::DownRight, 2), Direction::UpLeft));
    // Touching none: refused in round 0, allowed later.
    EXPECT_FALSE(board.CanPlaceFirstRound(kCentre, Direction::Right));
    EXPECT_FALSE(board.TouchesOpenStartField(kCentre));
    // The general rule does not ask about start fields, so a caller in round 0 has to use
    // CanPlaceFirstRound itself.
    EXPECT_TRUE(board.CanPlace(kCentre, Direction::Right));
    // Neighbours of the start field outside the playing area are never open.
    EXPECT_FALSE(board.TouchesOpenStartField(Board::Neighbour(start0, Direction::UpLeft)));

    // Half A lands on 50 and closes start field 0 for the checks that follow. Its colours, 4 and
    // 5, differ from the start field's 3: touching counts whatever the colour.
    ASSERT_TRUE(board.Place(belowStart0, 4, 5, Direction::DownRight));
    EXPECT_TRUE(board.CanPlace(nextToStart0, Direction::Right));
    EXPECT_FALSE(board.CanPlaceFirstRound(nextToStart0, Direction::Right))
        << "start field 0 is touched already";
    EXPECT_FALSE(board.TouchesOpenStartField(nextToStart0));
    // The other start fields are judged separately and stay open.
    const int start1 = board.StartField(Direction::UpRight);
    const int belowStart1 = Board::Neighbour(start1, Direction::DownLeft);
    EXPECT_TRUE(board.CanPlaceFirstRound(belowStart1, Direction::DownLeft));
    EXPECT_TRUE(board.TouchesOpenStartField(belowStart1));
}

TEST(BoardPlacementTest, PlaceWritesBothHalvesAndTellsTheListener) {
    Board board;
    RecordingListener listener;
    board.SetListener(&listener);
    board.Reset(3);
    // Place takes both colours before the direction, while CanPlace and ScorePlacement take the
    // direction right after the index. All are integers, so a swapped call would still compile.
    ASSERT_TRUE(board.Place(kCentre, 4, 7, Direction::DownLeft));
    EXPECT_EQ(board.StateAt(kCentre), 4);
    EXPECT_EQ(board.StateAt(Board::Neighbour(kCentre, Direction::DownLeft)), 7);

    // Refused placements change nothing and tell nobody.
    EXPECT_FALSE(board.Place(kCentre, 5, 5, Direction::Right)) << "occupied";
    // 2 and 9 lie just outside the colours 3 to 8.
    EXPECT_FALSE(board.Place(kCentre + 2, 2, 5, Direction::Right)) << "not a colour";
    EXPECT_FALSE(board.Place(kCentre + 2, 5, 9, Direction::Right)) << "not a colour";
    EXPECT_FALSE(board.Place(kCentre + 2, 5, 5, 7)) << "no direction";
    EXPECT_FALSE(board.Place(300, 5, 5, Direction::Right)) << "off the grid";
    // Some of the refused calls had a valid half A for this field; it must not be written before
    // half B has passed its checks.
    EXPECT_EQ(board.StateAt(kCentre + 2), FieldState::Free);

    // Three seats give playing radius 6. The second entry holds the index, the colours of both
    // halves and the direction DownLeft = 4.
    const std::vector<std::string> expected = {"reset 6", "placed 112 4 7 4"};
    EXPECT_EQ(listener.calls, expected);

    // After detaching, neither Reset nor Place may add to the list.
    board.SetListener(nullptr);
    board.Reset(2);
    EXPECT_TRUE(board.Place(kCentre, 3, 3, Direction::Right));
    EXPECT_EQ(listener.calls, expected);
}

TEST(BoardPlacementTest, CopiesNeverReachTheOriginalsListener) {
    Board board;
    RecordingListener listener;
    board.SetListener(&listener);
    // A copy starts without a listener, so moves tried out on it are not reported as real ones.
    Board snapshot = board;
    ASSERT_TRUE(snapshot.Place(kCentre, 5, 6, Direction::Right));
    snapshot.Reset(4);
    EXPECT_TRUE(listener.calls.empty());

    // Assigning a board keeps the target's own listener.
    Board other;
    ASSERT_TRUE(other.Place(kCentre, 3, 4, Direction::Left));
    // The fields come from the other board. The assignment itself is not reported, as the expected
    // list holds just the placement after it.
    board = other;
    EXPECT_EQ(board.StateAt(kCentre), 3);
    ASSERT_TRUE(board.Place(kCentre + 1, 6, 6, Direction::Right));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"placed 113 6 6 2"});
}

// One scoring situation: the fields painted beforehand, the token laid over them, and the expected
// result as colour and count of half A, then colour and count of half B.
struct ScoringCase {
    const char* name;
    std::vector<std::pair<int, int>> painted;
    int index;
    int direction;
    int a;
    int b;
    PlacementScore expected;
};

// From each half, lines run in the five directions that do not lead to its partner, and a line
// ends at the first field of another state. In the first case half A counts three fields to the
// left and two up-left, giving 5; the fourth field to the left has colour 5 and ends that line.
TEST(BoardScoringTest, CountsSameColouredLinesAwayFromEachHalf) {
    const int left1 = kCentre - 1;
    const int upLeft1 = Board::Walk(kCentre, Direction::UpLeft, 1);
    const int upLeft2 = Board::Walk(kCentre, Direction::UpLeft, 2);
    const int right2 = kCentre + 2;
    const int right3 = kCentre + 3;
    const ScoringCase cases[] = {
        {"three plus two",
         {{left1, 4}, {left1 - 1, 4}, {left1 - 2, 4}, {left1 - 3, 5}, {upLeft1, 4}, {upLeft2, 4}},
         kCentre,
         Direction::Right,
         4,
         6,
         {4, 5, 6, 0}},
        {"one-colour token never counts its partner",
         {{right2, 4}, {right3, 4}},
         kCentre,
         Direction::Right,
         4,
         4,
         {4, 0, 4, 2}},
        {"reversed orientation counts from the other field",
         {{right2, 4}, {right3, 4}},
         kCentre + 1,
         Direction::Left,
         4,
         4,
         {4, 2, 4, 0}},
        {"a different colour or a free field ends the line",
         {{left1, 6}, {left1 - 1, 6}, {left1 - 2, 5}, {left1 - 3, 6}},
         kCentre,
         Direction::Right,
         6,
         3,
         {6, 2, 3, 0}},
        {"start fields count like placed halves",
         {},
         Board::Neighbour(35, Direction::Right),
         Direction::Right,
         3,
         4,
         {3, 1, 4, 0}},
        {"both halves score",
         {{left1, 5}, {right2, 8}, {right3, 8}},
         kCentre,
         Direction::Right,
         5,
         8,
         {5, 1, 8, 2}},
    };
    for (const ScoringCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Four seats open the whole hexagon, so the painted fields need no regard for the playing
        // area.
        Board board = PaintedBoard(4, c.painted);
        ASSERT_TRUE(board.Place(c.index, c.a, c.b, c.direction));
        // The call passes no colours; they are read from the two fields, which is why Place has to
        // come before it.
        EXPECT_EQ(board.ScorePlacement(c.index, c.direction, 0), c.expected);
    }
}

// ScorePlacement also notes the counted fields under the given seat, one slot per line. Two halves
// with five directions each make at most ten lines.
TEST(BoardScoringTest, LineRecordHoldsTheCountedFieldsSlotBySlot) {
    const int left1 = kCentre - 1;
    const int upLeft1 = Board::Walk(kCentre, Direction::UpLeft, 1);
    const int upLeft2 = Board::Walk(kCentre, Direction::UpLeft, 2);
    Board board = PaintedBoard(
        4,
        {{left1, 4}, {left1 - 1, 4}, {left1 - 2, 4}, {upLeft1, 4}, {upLeft2, 4}, {kCentre + 2, 6}});
    ASSERT_TRUE(board.Place(kCentre, 4, 6, Direction::Right));
    board.ScorePlacement(kCentre, Direction::Right, 2);
    // Half A's lines in direction order (UpLeft, then Left), then half B's.
    const std::vector<std::vector<int>> slots = {
        {upLeft1, upLeft2}, {left1, left1 - 1, left1 - 2}, {kCentre + 2}};
    // Slots are packed: a direction without a line takes none, so Left follows UpLeft directly and
    // half B continues in slot 2. Unused places hold 0, which cannot be mistaken for a counted
    // field because index 0 is off the board.
    for (int slot = 0; slot < Board::kLineSlots; ++slot) {
        for (int position = 0; position < Board::kLineLength; ++position) {
            const int expected = slot < static_cast<int>(slots.size()) &&
                                         position < static_cast<int>(slots[slot].size())
                                     ? slots[slot][position]
                                     : 0;
            EXPECT_EQ(board.LineRecordAt(2, slot, position), expected) << slot << "/" << position;
        }
    }
    EXPECT_EQ(board.LineRecordAt(0, 0, 0), 0) << "other seats untouched";

    // The next placement of the seat clears its record first.
    ASSERT_TRUE(board.Place(Board::IndexOf(7, 12), 7, 7, Direction::Left));
    board.ScorePlacement(Board::IndexOf(7, 12), Direction::Left, 2);
    EXPECT_EQ(board.LineRecordAt(2, 0, 0), 185) << "start field of colour 7";
    // Held the line to the left of the first token before.
    EXPECT_EQ(board.LineRecordAt(2, 1, 0), 0);

    // Arguments out of range read as empty; a seat out of range still counts.
    for (const auto& [seat, slot, position] : std::vector<std::tuple<int, int, int>>{
             {-1, 0, 0}, {4, 0, 0}, {0, -1, 0}, {0, 10, 0}, {0, 0, -1}, {0, 0, 14}}) {
        EXPECT_EQ(board.LineRecordAt(seat, slot, position), 0);
    }
    // Seat 7 has no record to fill, yet the score comes out in full: 3 + 2 for half A and 1 for
    // half B.
    EXPECT_EQ(board.ScorePlacement(kCentre, Direction::Right, 7), (PlacementScore{4, 5, 6, 1}));
    // Without a valid direction there is no second half, and the score stays empty.
    EXPECT_EQ(board.ScorePlacement(kCentre, 9, 0), PlacementScore{});
}

TEST(BoardScoringTest, LongLineIsRecordedInOrder) {
    // East of the left start field the centre row runs to the grid's edge;
    // column 12 is the start field of colour 5 and continues the line.
    std::vector<std::pair<int, int>> row;
    for (int column = 4; column < Board::kGridWidth; ++column) {
        // Painting is skipped here because this field already has colour 5, from direction Right =
        // 2 plus 3.
        if (column != 12) {
            row.emplace_back(Board::IndexOf(column, 7), 5);
        }
    }
    // The line runs to column 14, at distance 7, which is playable with four seats.
    Board board = PaintedBoard(4, row);
    const int west = Board::IndexOf(3, 7);
    // Half B points up-left, which keeps the direction to the right free for half A's line. To the
    // left, start field 107 has colour 8 and adds nothing.
    ASSERT_TRUE(board.Place(west, 5, 6, Direction::UpLeft));
    // Columns 4 to 14 make 11 fields.
    EXPECT_EQ(board.ScorePlacement(west, Direction::UpLeft, 1), (PlacementScore{5, 11, 6, 0}));
    for (int position = 0; position < Board::kLineLength; ++position) {
        EXPECT_EQ(board.LineRecordAt(1, 0, position),
                  position < 11 ? Board::IndexOf(position + 4, 7) : 0);
    }
}

TEST(BoardRestoreTest, ExportAndRestoreRoundTrip) {
    Board played;
    played.Reset(3);
    ASSERT_TRUE(played.Place(kCentre, 4, 5, Direction::Right));
    const BoardBlock block = played.Export();
    EXPECT_EQ(block.fields.size(), 225u);
    EXPECT_EQ(block.gridWidth, 15);
    EXPECT_EQ(block.boardRadius, 7);
    EXPECT_EQ(block.playingRadius, 6);
    // Listed by direction, from UpLeft to Left.
    EXPECT_EQ(block.startFields, (std::vector<std::int32_t>{35, 40, 117, 190, 185, 107}));

    // Starts with playing radius 5, so the 6 expected below can come from the block alone.
    Board restored;
    RecordingListener listener;
    restored.SetListener(&listener);
    ASSERT_TRUE(restored.Restore(block));
    EXPECT_EQ(restored.Export().fields, block.fields);
    EXPECT_EQ(restored.PlayingRadius(), 6);
    // Restoring reports one load and no reset or placement.
    EXPECT_EQ(listener.calls, std::vector<std::string>{"loaded"});
}

TEST(BoardRestoreTest, RefusesBoardsThatCannotStand) {
    Board source;
    // Three seats leave the ring at distance 7 outside the playing area, which the edge cases
    // below need.
    source.Reset(3);
    const BoardBlock good = source.Export();
    const int edge = Board::IndexOf(5, 0);  // distance 7
    struct Case {
        const char* name;
        // A plain function pointer takes lambdas without captures. The edge index is a local value
        // and has to be passed in, while the constant kCentre can be used directly.
        void (*damage)(BoardBlock&, int edge);
    };
    // Each case breaks one thing in a good block. Some values are in range and wrong just in
    // context: playing radius 7 is possible, but the fields at distance 7 still say outside area,
    // and colour 4 is real but not that of start field 35.
    const Case cases[] = {
        {"short field list", [](BoardBlock& b, int) { b.fields.pop_back(); }},
        {"long field list", [](BoardBlock& b, int) { b.fields.push_back(0); }},
        {"grid width", [](BoardBlock& b, int) { b.gridWidth = 16; }},
        {"board radius", [](BoardBlock& b, int) { b.boardRadius = 6; }},
        {"playing radius too small", [](BoardBlock& b, int) { b.playingRadius = 4; }},
        {"playing radius too large", [](BoardBlock& b, int) { b.playingRadius = 8; }},
        {"playing radius against the fields", [](BoardBlock& b, int) { b.playingRadius = 7; }},
        {"five start fields", [](BoardBlock& b, int) { b.startFields.pop_back(); }},
        {"start field moved", [](BoardBlock& b, int) { b.startFields[0] = 36; }},
        {"start field out of range", [](BoardBlock& b, int) { b.startFields[2] = 5000; }},
        {"start field colour", [](BoardBlock& b, int) { b.fields[35] = 4; }},
        {"grid corner on the board", [](BoardBlock& b, int) { b.fields[0] = 2; }},
        {"outside area played", [](BoardBlock& b, int e) { b.fields[e] = 5; }},
        {"outside area free", [](BoardBlock& b, int e) { b.fields[e] = 2; }},
        {"off board inside", [](BoardBlock& b, int) { b.fields[kCentre] = 0; }},
        {"outside area inside", [](BoardBlock& b, int) { b.fields[kCentre] = 1; }},
        {"state above the colours", [](BoardBlock& b, int) { b.fields[kCentre] = 9; }},
        {"negative state", [](BoardBlock& b, int) { b.fields[kCentre] = -3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardBlock block = good;
        c.damage(block, edge);
        EXPECT_FALSE(Board::IsValidBlock(block));
        Board board;
        // The token and the playing radius of 5 make this board differ from a new one and from the
        // block, so a half-finished restore or a reset on failure would show.
        ASSERT_TRUE(board.Place(kCentre, 8, 8, Direction::Left));
        const BoardBlock before = board.Export();
        RecordingListener listener;
        board.SetListener(&listener);
        EXPECT_FALSE(board.Restore(block));
        EXPECT_EQ(board.Export().fields, before.fields);
        EXPECT_EQ(board.PlayingRadius(), before.playingRadius);
        // A refused block must not be announced as loaded.
        EXPECT_TRUE(listener.calls.empty());
    }
    // The undamaged block passes, so the refusals above come from the damage and not from the
    // block they share.
    EXPECT_TRUE(Board::IsValidBlock(good));
}

}  // namespace
}  // namespace hexalume
